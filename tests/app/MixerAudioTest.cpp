// Sound through SDL2_mixer (on SDL's dummy audio driver in tests: real mixing, no speaker).
#include "WindowRun.h"

#include "app/MixerAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace app::test {
namespace {

// Joins a mixer to an engine's audio system, with one speaker holding the Beep clip. Tests act on
// the source, tick the engine and then ask the mixer what its channels do.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when audio starts, so it must be set before open. The final 1
        // replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::AssetRegistry::instance().setRoot(fixtureAssets());
        std::string error;
        ASSERT_TRUE(mixer.open(error)) << error;
        engine.subsystem<engine::AudioSystem>().setOutput(&mixer);
        source = engine.createObject("Speaker")->addComponent<engine::AudioSource>();
        source->clip = engine::AssetRegistry::instance().find<engine::AudioClip>("Beep");
        ASSERT_TRUE(source->clip);
    }
    MixerAudio mixer;  // declared first: the engine's voices end before it closes
    engine::Engine engine;
    engine::AudioSource* source = nullptr;
};

TEST_F(MixerAudioTest, VoicesPlayStopAndPauseOnMixerChannels) {
    source->Play();
    engine.tick(1 / 60.0f);
    EXPECT_EQ(mixer.playingChannels(), 1);
    source->Pause();
    engine.tick(1 / 60.0f);
    EXPECT_EQ(mixer.playingChannels(), 0);
    source->UnPause();
    engine.tick(1 / 60.0f);
    EXPECT_EQ(mixer.playingChannels(), 1);
    // The one-shot takes a channel of its own beside the playing clip, and does so without a tick
    // in between: 1 + 1 = 2.
    source->PlayOneShot(source->clip.get(), 0.5f);
    EXPECT_EQ(mixer.playingChannels(), 2);
    source->Stop();
    engine.tick(1 / 60.0f);
    // The mixer follows the engine's voice table, whatever Stop ends.
    EXPECT_EQ(mixer.playingChannels(), static_cast<int>(engine.subsystem<engine::AudioSystem>().voiceCount()));
    engine.Destroy(&source->gameObject());
    engine.tick(1 / 60.0f);
    EXPECT_EQ(mixer.playingChannels(), 0) << "a destroyed source falls silent";
}

TEST_F(MixerAudioTest, VolumeAndMuteReachTheChannel) {
    source->volume = 0.5f;
    source->Play();
    engine.tick(1 / 60.0f);
    uint32_t voice = 0;
    // The source does not tell its voice number, so the loop tries 1 to 15 and keeps the first
    // that has a channel. Zero stands for none found.
    for (uint32_t v = 1; v < 16 && !voice; ++v)
        if (mixer.channelOf(v) >= 0) voice = v;
    ASSERT_NE(voice, 0u);
    const int ch = mixer.channelOf(voice);
    // A volume of -1 makes Mix_Volume read without changing anything. MIX_MAX_VOLUME is 128, so
    // half volume must read 64.
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    source->mute = true;
    engine.tick(1 / 60.0f);
    EXPECT_EQ(Mix_Volume(ch, -1), 0);
}

TEST(MixerAudio, VoicesStartedBeforeTheDeviceOpensPlayWhenItDoes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::AssetRegistry::instance().setRoot(fixtureAssets());
    MixerAudio mixer;
    engine::Engine engine;
    // Called before the engine gets this output, so that the voices started below are kept waiting
    // while no device is open.
    mixer.hold();
    engine.subsystem<engine::AudioSystem>().setOutput(&mixer);
    auto speaker = [&](const char* name) {
        auto* s = engine.createObject(name)->addComponent<engine::AudioSource>();
        s->clip = engine::AssetRegistry::instance().find<engine::AudioClip>("Beep");
        // Looping keeps the voices from running out, so the counts below change only through the
        // calls made here.
        s->loop = true;
        s->Play();
        return s;
    };
    speaker("Music");
    engine::AudioSource* paused = speaker("Paused");
    engine::AudioSource* stopped = speaker("Stopped");
    engine.tick(1 / 60.0f);
    paused->Pause();
    stopped->Stop();
    engine.tick(1 / 60.0f);
    // Three voices started and one stopped, which leaves two; the paused one still counts as
    // waiting.
    EXPECT_EQ(mixer.waitingVoices(), 2u) << "a voice that ended while waiting is forgotten";
    EXPECT_EQ(mixer.playingChannels(), 0);

    std::string error;
    ASSERT_TRUE(mixer.open(error)) << error;
    EXPECT_EQ(mixer.waitingVoices(), 0u);
    EXPECT_EQ(mixer.playingChannels(), 1) << "the music plays, the paused voice waits paused";
    paused->UnPause();
    engine.tick(1 / 60.0f);
    EXPECT_EQ(mixer.playingChannels(), 2);
    engine.Destroy(&paused->gameObject());
    engine.tick(1 / 60.0f);
    EXPECT_EQ(mixer.playingChannels(), 1);
    // Closes with the music still playing and the engine alive. At the end of the scope the order
    // is the other way round: the engine, declared later, goes first.
    mixer.close();
}

TEST(MixerAudio, WithoutADeviceItSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MixerAudio mixer;
    mixer.hold();
    engine::VoiceInfo voice;
    engine::AudioClip clip(1.0f);
    voice.voice = 7;
    voice.clip = &clip;
    // There is no engine in this test, so the voice is handed over directly, as an audio system
    // would report it.
    mixer.voiceStarted(voice);
    std::string error;
    EXPECT_FALSE(mixer.open(error));
    EXPECT_EQ(mixer.waitingVoices(), 0u) << "what waited is dropped with the device";
    EXPECT_FALSE(mixer.isOpen());
    EXPECT_NE(error.find("no audio device"), std::string::npos) << error;
    EXPECT_NE(error.find("running silent"), std::string::npos) << error;
    // The environment belongs to the whole process, so the dummy driver is put back for tests that
    // run later in it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace app::test
