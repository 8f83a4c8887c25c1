// Audio: the voice time line as the recorder hears it (play, one-shot, loop, stop, pause,
// end of clip), distance fades, the one-shot helper, WAV headers and scene-file checks.
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace engine;
namespace fs = std::filesystem;

/// A clip of `seconds` registered in code under `name` (kept for the process).
const AudioClip* clip(const std::string& name, float seconds) {
    // The registry takes the clip over through the unique_ptr, so callers never delete the result.
    // The cast holds because the object is made as an AudioClip right here.
    return static_cast<const AudioClip*>(
        AssetRegistry::instance().add(*AudioClip::assetKind(), name, std::make_unique<AudioClip>(seconds)));
}

/// An engine with one source "Speaker" holding a 0.5 s clip, and a 0.1 s clip at hand.
struct Rig {
    // Must stay the first member: the initializer of the source below already uses the engine, and
    // members are built in order of declaration.
    Engine e;
    const AudioClip* half = clip("test_half", 0.5f);
    const AudioClip* tick = clip("test_tick", 0.1f);
    AudioSource* src = e.createObject("Speaker")->addComponent<AudioSource>();

    // Only assigns the clip. Nothing sounds until a test calls Play, so the recorder starts
    // without events from this source.
    Rig() { src->clip = half; }
    // Steps at 60 frames a second, which makes the 0.5 s clip 30 frames long and the 0.1 s clip 6
    // frames. The frame counts in the tests rest on these two numbers.
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.tick(1.0f / 60);
    }
    /// The recorder's events as "kind clip" lines.
    std::vector<std::string> heard() {
        // The order of events is kept, so comparing whole lists checks sequence and number as well
        // as content.
        std::vector<std::string> out;
        for (const AudioEvent& ev : e.subsystem<AudioSystem>().recorder().events())
            out.push_back(std::string(audioEventKindName(ev.kind)) + " " + ev.clip);
        return out;
    }
};

// Inheriting the rig lets test bodies use the engine and source directly, while the table test can
// still make a separate rig for each case.
class Audio : public ::testing::Test, public Rig {};

TEST_F(Audio, AClipPlaysForItsLengthThenFinishes) {
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // 29 frames are about 0.483 s, just short of the clip's 0.5 s. The next frame reaches the end.
    frames(29);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 29 / 60.0f, 1e-4f);  // started between frames: each frame since counts
    frames(1);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(heard(), (std::vector<std::string>{"play test_half", "finish test_half"}));
    const auto& events = e.subsystem<AudioSystem>().recorder().events();
    EXPECT_EQ(events[0].source, "Speaker");
    // The play event carries the frame number current when Play was called, so the distance to the
    // finish is the full 30 frames.
    EXPECT_EQ(events[1].frame - events[0].frame, 30u);
}

TEST_F(Audio, RecorderHearsEveryKindOfStartAndEnd) {
    // Each case lists the exact events and the final playing state. In "restart", the second Play
    // first stops the running sound and begins again at zero: 25 frames later it still plays,
    // whereas 10 + 25 frames without a restart would have passed the 30 of the clip. Where Stop
    // ends several sounds, the one-shots are reported before the main clip.
    struct Case {
        const char* name;
        std::function<void(Rig&)> act;
        std::vector<std::string> heard;
        bool playingAfter;
    } cases[] = {
        {"stop", [](Rig& t) { t.src->Play(); t.frames(3); t.src->Stop(); },
         {"play test_half", "stop test_half"}, false},
        {"loop", [](Rig& t) { t.src->loop = true; t.src->Play(); t.frames(100); },
         {"play test_half"}, true},
        {"restart", [](Rig& t) { t.src->Play(); t.frames(10); t.src->Play(); t.frames(25); },
         {"play test_half", "stop test_half", "play test_half"}, true},
        {"one-shots overlap and Stop ends all",
         [](Rig& t) { t.src->Play(); t.src->PlayOneShot(t.tick); t.src->PlayOneShot(t.tick, 0.5f); t.src->Stop(); },
         {"play test_half", "one-shot test_tick", "one-shot test_tick", "stop test_tick", "stop test_tick",
          "stop test_half"}, false},
        {"one-shot keeps isPlaying until it ends",
         [](Rig& t) { t.src->PlayOneShot(t.tick); t.frames(5); EXPECT_TRUE(t.src->isPlaying()); t.frames(1); },
         {"one-shot test_tick", "finish test_tick"}, false},
        {"pause holds, unpause resumes",
         [](Rig& t) {
             // The 60 paused frames must not move the time, which stays at 10 frames. With 19 more
             // after UnPause the clip has played 29 of its 30 frames, so it is still playing when
             // the case ends.
             t.src->Play(); t.frames(10); t.src->Pause(); t.frames(60);
             EXPECT_NEAR(t.src->time(), 10 / 60.0f, 1e-4f); t.src->UnPause(); t.frames(19);
         },
         {"play test_half", "pause test_half", "unpause test_half"}, true},
        {"no clip, nothing", [](Rig& t) { t.src->clip = {}; t.src->Play(); }, {}, false},
        {"disabled source is silent", [](Rig& t) { t.src->setEnabled(false); t.src->Play(); t.src->PlayOneShot(t.tick); },
         {}, false},
        {"deactivating stops", [](Rig& t) { t.src->Play(); t.src->gameObject().SetActive(false); },
         {"play test_half", "stop test_half"}, false},
        {"a paused game keeps playing", [](Rig& t) { Time::setTimeScale(0); t.src->Play(); t.frames(30); },
         {"play test_half", "finish test_half"}, false},
        {"pitch 2 halves the length", [](Rig& t) { t.src->pitch = 2; t.src->Play(); t.frames(15); },
         {"play test_half", "finish test_half"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case gives an empty recorder and default source fields, so a loop or
        // pitch set by one case does not carry over to the next.
        Rig t;
        c.act(t);
        EXPECT_EQ(t.heard(), c.heard);
        EXPECT_EQ(t.src->isPlaying(), c.playingAfter);
    }
}

TEST_F(Audio, RecorderQueries) {
    src->Play();
    // The one-shot overlaps the main clip on the same source, and the queries below find both by
    // clip name.
    src->PlayOneShot(tick);
    auto& rec = e.subsystem<AudioSystem>().recorder();
    EXPECT_TRUE(rec.wasPlayed("test_half"));
    EXPECT_TRUE(rec.wasPlayed("test_tick"));
    EXPECT_FALSE(rec.wasPlayed("test_other"));
    EXPECT_TRUE(e.subsystem<AudioSystem>().isClipPlaying("test_tick"));
    // Six frames are the whole 0.1 s of the tick. Its start stays in the record after it ends,
    // which is what separates playCount and wasPlayed from isClipPlaying.
    frames(6);
    EXPECT_FALSE(e.subsystem<AudioSystem>().isClipPlaying("test_tick"));
    EXPECT_EQ(rec.playCount("test_tick"), 1u);
    EXPECT_EQ(rec.count(AudioEventKind::Finish, "test_tick"), 1u);
    // Each start is a line of the debug log too; ends are not.
    EXPECT_TRUE(e.log().contains("sound: test_half"));
    EXPECT_TRUE(e.log().contains("sound: test_tick"));
    EXPECT_FALSE(e.log().contains("sound: test_other"));
}

TEST_F(Audio, PlayerVolumesScaleMusicAndSoundApart) {
    AudioSource* music = e.createObject("Music")->addComponent<AudioSource>();
    music->clip = half;
    // The mixer group alone makes this source count as music. The other source leaves its group at
    // the default and takes the sound volume.
    music->outputAudioMixerGroup = std::string(AudioSystem::kMusicGroup);
    src->volume = 0.8f;
    auto& audio = e.subsystem<AudioSystem>();
    // The sound volume comes first, the music volume second; the clamping check below relies on
    // the same order.
    audio.setVolumes(0.5f, 0.25f);
    src->Play();
    music->Play();
    // The events follow the order of the Play calls: entry 0 is the speaker, entry 1 the music.
    const auto& events = audio.recorder().events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FLOAT_EQ(events[0].volume, 0.4f);   // 0.8 x sound 0.5
    EXPECT_FLOAT_EQ(events[1].volume, 0.25f);  // 1 x music 0.25
    audio.setVolumes(7, -1);  // out of range: clamped
    EXPECT_EQ(audio.soundVolume(), 1);
    EXPECT_EQ(audio.musicVolume(), 0);
}

TEST(AudioRolloff, FadeWithDistanceByMode) {
    struct Case {
        AudioRolloffMode mode;
        float distance, expected;
    } cases[] = {
        {AudioRolloffMode::Linear, 0.5f, 1},  {AudioRolloffMode::Linear, 1, 1},     {AudioRolloffMode::Linear, 5.5f, 0.5f},
        {AudioRolloffMode::Linear, 10, 0},    {AudioRolloffMode::Linear, 50, 0},    {AudioRolloffMode::Logarithmic, 1, 1},
        {AudioRolloffMode::Logarithmic, 4, 0.25f}, {AudioRolloffMode::Logarithmic, 20, 0.1f},  // held beyond max
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioSource::rolloff(c.mode, 1, 10, c.distance), c.expected, 1e-6f)
            << static_cast<int>(c.mode) << " at " << c.distance;
}

TEST_F(Audio, AudibleVolumeBlendsDistanceMuteAndListener) {
    src->volume = 0.8f;
    src->spatialBlend = 1;
    src->rolloffMode = AudioRolloffMode::Linear;
    src->minDistance = 1;
    src->maxDistance = 11;
    // Six units from the origin lie halfway between 1 and 11, so the linear fade is (11 - 6) / 10
    // = 0.5.
    src->transform().setPosition({6, 0, 0});
    EXPECT_FLOAT_EQ(src->audibleVolume(), 0.8f);  // no listener: heard as 2D
    // The listener stays at the origin where it is created. Full 3D sound is then 0.8 x 0.5 = 0.4.
    GameObject* ears = e.createObject("Ears");
    ears->addComponent<AudioListener>();
    EXPECT_NEAR(src->audibleVolume(), 0.4f, 1e-6f);
    // Half a blend averages the 2D factor 1 with the distance factor 0.5: 0.75, and 0.8 x 0.75 =
    // 0.6.
    src->spatialBlend = 0.5f;
    EXPECT_NEAR(src->audibleVolume(), 0.6f, 1e-6f);
    src->mute = true;
    EXPECT_FLOAT_EQ(src->audibleVolume(), 0);
}

TEST_F(Audio, PlayClipAtPointRemovesItsObjectWhenTheSoundEnds) {
    AudioSource* s = AudioSource::PlayClipAtPoint(tick, {1, 2, 3}, 0.75f, 1, 1);
    ASSERT_TRUE(s);
    GameObject* g = &s->gameObject();
    EXPECT_EQ(g->name(), "One shot audio");
    EXPECT_EQ(g->transform().position(), Vec3(1, 2, 3));
    // The id is taken while the object lives. After its removal the raw pointers must not be used,
    // but the id can still be resolved and then yields null.
    ObjectId id = g->id();
    // Five frames are short of the 0.1 s clip, so the object must still be there. The two after
    // that pass its end at the sixth frame and leave one more for the removal.
    frames(5);
    EXPECT_TRUE(Object::resolve(id));
    frames(2);
    EXPECT_FALSE(Object::resolve(id));
    // The helper starts its clip as a normal play, not as a one-shot, and the record outlives the
    // removed object.
    EXPECT_EQ(heard(), (std::vector<std::string>{"play test_tick", "finish test_tick"}));
    EXPECT_FLOAT_EQ(e.subsystem<AudioSystem>().recorder().events()[0].volume, 0.75f);
}

// ---- WAV files and scene files -----------------------------------------------------

std::string wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes, bool fmtFirst = true) {
    // WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and becomes the
    // bytes 22 56. Shifting keeps this independent of the machine's byte order.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The chunk body is 16 bytes: four 2-byte fields and two 4-byte ones. The derived fields are
    // bytes per second and bytes per sample frame, for 16-bit mono at 22050 Hz 44100 and 2.
    std::string fmt = "fmt " + u32(16) + u16(format) + u16(channels) + u32(rate) +
                      u32(rate * channels * bits / 8) + u16(static_cast<uint16_t>(channels * bits / 8)) + u16(bits);
    // A chunk that holds no audio, placed between format and data, so a reader that expects the
    // data right after the format would fail.
    std::string list = "LIST" + u32(4) + "INFO";
    std::string data = "data" + u32(dataBytes) + std::string(dataBytes, '\0');
    std::string body = "WAVE" + (fmtFirst ? fmt + list + data : data + fmt);
    // The RIFF size counts what follows it, from "WAVE" to the end, and not the 8 bytes of tag and
    // size.
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

TEST(AudioClips, LengthComesFromTheWavHeaderAndBadFilesAreExplained) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("ghostline-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Lengths are data bytes divided by bytes per second: 22050 / 44100 = 0.5 s for mono16 and
    // 48000 / 192000 = 0.25 s for float32. "noData" is cut after the 12 bytes of RIFF header and
    // 24 of the format chunk, so neither the LIST nor the data chunk is left.
    struct Case {
        const char* name;
        std::string bytes;
        float length;       ///< seconds, when it loads
        const char* error;  ///< expected error, or nullptr
    } cases[] = {
        {"mono16", wav(1, 1, 22050, 16, 22050), 0.5f, nullptr},
        {"stereo8", wav(1, 2, 8000, 8, 8000), 0.5f, nullptr},
        {"float32", wav(3, 1, 48000, 32, 48000 * 4 / 4), 0.25f, nullptr},
        {"text", "just some text, not audio", 0, "not a WAV file (no RIFF/WAVE header)"},
        {"dataFirst", wav(1, 1, 22050, 16, 100, false), 0, "WAV data chunk before its fmt chunk"},
        {"compressed", wav(2, 1, 22050, 4, 100), 0, "WAV format 2 is not supported (PCM or float only)"},
        {"noData", wav(1, 1, 22050, 16, 0).substr(0, 12 + 24), 0, "WAV file without a data chunk"},
    };
    for (const Case& c : cases) {
        fs::path p = dir / (std::string(c.name) + ".wav");
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the loader opens it.
        std::ofstream(p, std::ios::binary) << c.bytes;
        std::string error;
        auto loaded = AudioClip::fromWavFile(p.string(), error);
        if (c.error) {
            EXPECT_EQ(loaded, nullptr) << c.name;
            EXPECT_EQ(error, c.error) << c.name;
        } else {
            ASSERT_TRUE(loaded) << c.name << ": " << error;
            EXPECT_NEAR(loaded->length(), c.length, 1e-6f) << c.name;
        }
    }
    fs::remove_all(dir);
}

TEST(AudioScenes, SourcesLoadWithTheirClipAndBadValuesAreRejected) {
    Engine e;
    // Registered before any load, because the scene names its clip and an unknown name is an
    // error.
    clip("scene_music", 3);
    auto load = [&](const std::string& fields, std::string& error) {
        std::vector<GameObject*> roots;
        std::string text = R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "fields": {)" + fields + "}}]}]}";
        bool ok = SceneLoader::loadText(e, text, "music.json", roots, error);
        // Roots go to the engine only after a successful load; the rejected scenes below never
        // reach it.
        if (ok) e.adoptRoots(roots);
        return ok;
    };
    std::string error;
    ASSERT_TRUE(load(R"("clip": "scene_music", "playOnAwake": true, "loop": true, "rolloffMode": "linear")", error)) << error;
    // No frame has run yet, so playOnAwake must have started the sound during the load and
    // adoption.
    EXPECT_TRUE(e.subsystem<AudioSystem>().recorder().wasPlayed("scene_music"));
    struct Case {
        const char* fields;
        const char* message;
    } bad[] = {
        {R"("clip": "no_such_clip")", "field clip: unknown audio clip 'no_such_clip'"},
        {R"("volume": 1.5)", "field volume: must be 0 to 1"},
        {R"("pitch": 0)", "field pitch: must be above 0 and at most 3"},
        {R"("spatialBlend": -0.1)", "field spatialBlend: must be 0 to 1"},
        {R"("minDistance": 5, "maxDistance": 5)", "field maxDistance: must be beyond minDistance"},
        {R"("rolloffMode": "cubic")", "field rolloffMode: unknown AudioRolloffMode 'cubic'"},
    };
    for (const Case& c : bad) {
        EXPECT_FALSE(load(c.fields, error)) << c.fields;
        // The prefix checks that the message leads to the place: file, object and component, then
        // the field.
        EXPECT_NE(error.find(std::string("music.json: object 'Music', component AudioSource, ") + c.message),
                  std::string::npos)
            << error;
    }
}

}  // namespace
