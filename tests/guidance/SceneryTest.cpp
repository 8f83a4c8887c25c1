// Scenery that reacts: a lamp shot out (sound from the shared source, parts dropped, the
// lamp gone half a second later; a second shot in time plays and drops again) and the
// crime-music volume (first "Player" entry only).
#include "GuidanceTestSupport.h"

#include "guidance/BreakableLight.h"
#include "guidance/CrimeSoundChanger.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"

namespace guidancetest {
namespace {

// The lamp's fields list only the glow and hold no reference to the sound source, so the test can
// check that the lamp finds it by itself. Bulb and Shade differ in rotation, which tells a drop
// along each part's own down axis from a drop along the world's.
const char* kLamp = R"(
  {"name": "BreakSound", "tag": "breaklightsound", "components": [{"type": "AudioSource",
     "fields": {"clip": "guidance_lamp_break"}}]},
  {"name": "Lamp", "components": [{"type": "BreakableLight", "fields": {"lampLights": ["Lamp/Glow"]}}],
   "children": [{"name": "Bulb", "position": [0, 3, 0]},
                {"name": "Shade", "position": [1, 3, 0], "rotation": [0, 0, 90]},
                {"name": "Glow"}]})";

class SceneryTest : public GuidanceTest {};

TEST_F(SceneryTest, ALampShotTwiceInTimePlaysTwiceAndDropsItsPartsTwice) {
    load(kLamp);
    auto* lamp = at("Lamp").getComponent<game::BreakableLight>();
    ASSERT_TRUE(lamp->lightBreak_Sound);
    EXPECT_EQ(&lamp->lightBreak_Sound->gameObject(), &at("BreakSound"));

    lamp->DestroyLight();
    EXPECT_EQ(played("guidance_lamp_break"), 1u);
    EXPECT_NEAR(at("Lamp/Bulb").transform().position().y, 3 - 1000, 1e-2);
    // The shade is turned on its side: its own down is world +x.
    EXPECT_NEAR(at("Lamp/Shade").transform().position().x, 1 + 1000, 1e-2);
    EXPECT_FALSE(at("Lamp/Glow").activeSelf());
    // 18 frames, still inside the half second, so the lamp and the component pointer are valid for
    // another shot.
    seconds(0.3);
    lamp->DestroyLight();
    EXPECT_EQ(played("guidance_lamp_break"), 2u);
    // Drops add up: 3 - 1000 = -997 after the first shot, and another 1000 leaves the bulb at
    // -1997.
    EXPECT_NEAR(at("Lamp/Bulb").transform().position().y, 3 - 2000, 1e-2);

    // 15 more frames make 33, which is 0.55 s after the first shot but only 0.25 s after the
    // second, so a second shot must not restart the delay. The lamp pointer is not to be used
    // after this.
    seconds(0.25);  // half a second after the first shot
    EXPECT_EQ(GameObject::Find("Lamp"), nullptr);
    EXPECT_NE(GameObject::Find("BreakSound"), nullptr);
}

TEST_F(SceneryTest, WithoutTheSharedSourceALampStillBreaks) {
    // The bulb has no position of its own and starts at height 0, so a single drop ends at -1000.
    load(R"({"name": "Lamp", "components": [{"type": "BreakableLight"}], "children": [{"name": "Bulb"}]})");
    at("Lamp").getComponent<game::BreakableLight>()->DestroyLight();
    EXPECT_NEAR(at("Lamp/Bulb").transform().position().y, -1000, 1e-2);
    seconds(0.6);
    EXPECT_EQ(GameObject::Find("Lamp"), nullptr);
}

const char* kCrime = R"(
  {"name": "Music", "components": [{"type": "AudioSource", "fields": {"clip": "GamePlayMusic", "loop": true}}]},
  {"name": "Agent", "tag": "Player", "components": [{"type": "BoxCollider"}]},
  {"name": "Guard", "tag": "Enemy", "components": [{"type": "BoxCollider"}]},
  {"name": "Crime", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
    {"type": "CrimeSoundChanger", "fields": {"gamePlay_AudioSource": "Music",
                                             "crimeThief_AudioClip": "guidance_crime"}}]})";

TEST_F(SceneryTest, TheCrimeTrackStartsOnTheFirstPlayerEntryOnly) {
    load(kCrime);
    auto* crime = at("Crime").getComponent<game::CrimeSoundChanger>();
    auto* music = at("Music").getComponent<AudioSource>();
    // The handler is called directly, so no body has to move into the volume. The guard goes first
    // because the player's entry switches the collider off.
    crime->OnTriggerEnter(*at("Guard").getComponent<Collider>());
    EXPECT_EQ(played("guidance_crime"), 0u);
    EXPECT_TRUE(at("Crime").getComponent<BoxCollider>()->enabled());

    crime->OnTriggerEnter(*at("Agent").getComponent<Collider>());
    EXPECT_EQ(played("guidance_crime"), 1u);
    // The existing music source is given the crime clip, so the old track does not play on beside
    // it.
    EXPECT_EQ(music->clip.get(), crime->crimeThief_AudioClip.get());
    EXPECT_FALSE(at("Crime").getComponent<BoxCollider>()->enabled());
}

}  // namespace
}  // namespace guidancetest
