// Footsteps: the shuffled clip order (each clip once a pass, no repeat across a pass
// boundary, replayed by the seed), the dispatcher's alternating feet and surface matching,
// the foot trigger's surface name (material or main texture), the short-lived sound
// object, and the footprint laid on the ground.
#include "CharkitTestSupport.h"

#include "charkit/AudioSurface.h"
#include "charkit/FisherYatesRandom.h"
#include "charkit/FootStepHandler.h"
#include "charkit/FootstepDispatcher.h"
#include "charkit/InstantiateStepMark.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Transform.h"

#include <set>

namespace charkittest {
namespace {

using game::AudioSurface;
using game::FisherYatesRandom;
using game::FootStepObject;

// Reseeds the engine's generator before it builds a new shuffler, so the sequence depends on the
// arguments alone and not on earlier calls.
std::vector<int32_t> draws(Engine& e, uint64_t seed, int32_t len, int n) {
    e.random().setSeed(seed);
    FisherYatesRandom r;
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Next(len));
    return out;
}

TEST(FisherYatesRandom, EveryClipOncePerPassAndNoRepeatAcrossPasses) {
    Engine e;
    // Lengths start at 2 because a list of one has to repeat itself; the next test covers that
    // case.
    for (int32_t len : {2, 3, 4, 7}) {
        SCOPED_TRACE(len);
        // Takes 200 whole passes, so the slices below never run past the end: with len 3 there are
        // 600 draws and the last slice is 597 to 599.
        std::vector<int32_t> d = draws(e, 11, len, len * 200);
        for (size_t pass = 0; pass < d.size(); pass += static_cast<size_t>(len)) {
            // A set drops duplicates, so size len with lowest value 0 and highest len - 1 proves
            // that the slice holds each index exactly once.
            std::set<int32_t> seen(d.begin() + static_cast<long>(pass), d.begin() + static_cast<long>(pass) + len);
            ASSERT_EQ(seen.size(), static_cast<size_t>(len)) << "pass at " << pass;
            ASSERT_EQ(*seen.begin(), 0);
            ASSERT_EQ(*seen.rbegin(), len - 1);
        }
        // The set check already rules out repeats inside a pass; this one adds the boundaries,
        // such as draws 2 and 3 when len is 3.
        for (size_t i = 1; i < d.size(); ++i) ASSERT_NE(d[i], d[i - 1]) << "step " << i;
    }
}

TEST(FisherYatesRandom, OneClipAlwaysPlaysAndASeedReplaysTheOrder) {
    Engine e;
    FisherYatesRandom r;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.Next(1), 0);
    EXPECT_EQ(r.prevValue, -1) << "nothing handed out, nothing changed";
    EXPECT_EQ(draws(e, 5, 6, 60), draws(e, 5, 6, 60));
    // Ten passes of six clips are long enough that two seeds giving the same order by chance is
    // practically ruled out.
    EXPECT_NE(draws(e, 5, 6, 60), draws(e, 6, 6, 60));
}

TEST(FisherYatesRandom, AShorterListRestartsTheOrder) {
    Engine e;
    FisherYatesRandom r;
    // Leaves the position at 3, beyond the end of the two-clip list asked for next.
    for (int i = 0; i < 3; ++i) r.Next(5);
    EXPECT_EQ(r.randomIndex, 3);
    int32_t v = r.Next(2);  // the position lies past the new end: a new pass, never out of range
    EXPECT_TRUE(v == 0 || v == 1);
    EXPECT_EQ(r.randomIndices.size(), 2u);
}

/// A character with a dispatcher and two foot triggers over floors of several surfaces.
class FootstepTest : public CharkitTest {
protected:
    // The registry is one shared instance, so a name already registered is returned as it stands,
    // and the names, clips and particle passed with it are then ignored. Use a new name for a
    // surface with other contents.
    static const AudioSurface* surface(const std::string& name, std::vector<std::string> names,
                                       std::vector<std::string> clips, const char* particle = nullptr) {
        auto& reg = AssetRegistry::instance();
        if (auto* s = reg.find<AudioSurface>(name)) return s;
        auto s = std::make_unique<AudioSurface>();
        s->TextureOrMaterialNames = std::move(names);
        // Clips are looked up and not created here, so they have to be registered under these
        // names beforehand.
        for (const auto& c : clips) s->audioClips.push_back(reg.find<AudioClip>(c));
        if (particle) s->particleObject = reg.find<Prefab>(particle);
        return static_cast<const AudioSurface*>(reg.add(*AudioSurface::assetKind(), name, std::move(s)));
    }
    // Follows the same find-first rule as surface(). A null texture leaves the material without a
    // main texture, so only its own name can identify it.
    static const Material* material(const std::string& name, const char* texture) {
        auto& reg = AssetRegistry::instance();
        if (auto* m = reg.find<Material>(name)) return m;
        auto m = std::make_unique<Material>();
        if (texture) {
            const Asset* t = reg.add(*Texture::assetKind(), texture, std::make_unique<Texture>(4, 4));
            m->setMainTexture(static_cast<const Texture*>(t));
        }
        return static_cast<const Material*>(reg.add(*Material::assetKind(), name, std::move(m)));
    }
    void start() {
        // Matching has to find a surface name inside a longer one: "TestGravel" in "TestGravel
        // (Instance)", "TestMetal" in "TestMetalPlate". "TestPainted" holds neither, so a metal
        // sound proves that the texture name was used.
        material("TestGravel (Instance)", nullptr);
        material("TestPainted", "TestMetalPlate");
        surface("TestGravelSteps", {"TestGravel"}, {"Click", "lock_pin_hit"});
        surface("TestMetalSteps", {"TestMetal"}, {"lock_bolt"});
        surface("TestDefaultSteps", {"TestNothing"}, {"lock_miss"});
        // The raw string needs its json delimiter because the material name "TestGravel
        // (Instance)" ends in the very characters that would close a plain one. The floors are 4
        // wide and centred 10 apart with their tops at y = 0, so a foot touches one at a time. On
        // Metal, index 1 selects TestPainted rather than Floor.
        load(R"json({"objects": [
  {"name": "Gravel", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 4]}},
     {"type": "MeshRenderer", "fields": {"materials": ["TestGravel (Instance)"]}}]},
  {"name": "Metal", "position": [10, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 4]}},
     {"type": "MeshRenderer", "fields": {"materials": ["Floor", "TestPainted"]}},
     {"type": "FootStepHandler", "fields": {"materialIndex": 1, "stepHandleType": "textureName"}}]},
  {"name": "Plain", "position": [20, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 4]}},
     {"type": "MeshRenderer", "fields": {"materials": ["Floor"]}}]},
  {"name": "Bare", "position": [30, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 4]}}]},
  {"name": "Walker", "position": [0, 3, 0], "components": [
     {"type": "FootstepDispatcher", "fields": {"surfaces": ["TestGravelSteps", "TestMetalSteps"], "defaultSurface": "TestDefaultSteps"}}],
   "children": [
     {"name": "LeftFoot", "position": [-0.2, 0, 0], "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "SphereCollider", "fields": {"radius": 0.1, "isTrigger": true}}, {"type": "FootStepTrigger"}]},
     {"name": "RightFoot", "position": [0.2, 0, 0], "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "SphereCollider", "fields": {"radius": 0.1, "isTrigger": true}}, {"type": "FootStepTrigger"}]}]}]})json");
        frames(1);
        walker = &at("Walker");
    }
    /// Puts one foot down at x (on the floor there) and lifts it again.
    void step(const char* foot, float x) {
        GameObject& f = at(std::string("Walker/") + foot);
        // The foot's sphere has radius 0.1, so at y = 0.05 it reaches down to -0.05 and overlaps
        // the floor, whose top is at 0.
        f.transform().setPosition(Vec3(x, 0.05f, 0));
        frames(3);
        // Lifting the foot ends the contact, so that a later step on the same floor counts as a
        // new one.
        f.transform().setPosition(Vec3(x, 2, 0));
        frames(3);
    }
    size_t played(const char* clip) { return e.subsystem<AudioSystem>().recorder().playCount(clip); }
    size_t soundObjects() {
        size_t n = 0;
        for (GameObject* g : e.sceneRoots())
            if (g->name() == "audioObject") ++n;
        return n;
    }
    GameObject* walker = nullptr;
};

// The cases share one scene and alternate left, right, left, because a second step by the same
// foot is silent. The final right step keeps to this, so its silence comes from the missing
// renderer and not from the foot rule.
TEST_F(FootstepTest, EachFootReportsTheSurfaceItTouches) {
    start();
    struct Case {
        const char* name;
        const char* foot;
        float x;
        const char* clipA;
        const char* clipB;
    } cases[] = {{"material name with extra text", "LeftFoot", 0, "Click", "lock_pin_hit"},
                 {"main texture of the handler's material", "RightFoot", 10, "lock_bolt", "lock_bolt"},
                 {"no surface matches: the default", "LeftFoot", 20, "lock_miss", "lock_miss"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gravel may play either of its two clips, so their counts are added. When both names are
        // the same the count is taken once; otherwise a single play would raise the sum by 2.
        size_t before = played(c.clipA) + (std::string(c.clipA) == c.clipB ? 0 : played(c.clipB));
        step(c.foot, c.x);
        size_t after = played(c.clipA) + (std::string(c.clipA) == c.clipB ? 0 : played(c.clipB));
        EXPECT_EQ(after, before + 1);
    }
    // Compares the number of all recorded events, since no particular clip is expected and a wrong
    // one must be noticed too.
    size_t all = e.subsystem<AudioSystem>().recorder().events().size();
    step("RightFoot", 30);
    EXPECT_EQ(e.subsystem<AudioSystem>().recorder().events().size(), all) << "no renderer: silent";
}

TEST_F(FootstepTest, OnlyAlternatingFeetSound) {
    start();
    step("LeftFoot", 0);
    step("LeftFoot", 0);
    EXPECT_EQ(played("Click") + played("lock_pin_hit"), 1u);
    step("RightFoot", 0);
    EXPECT_EQ(played("Click") + played("lock_pin_hit"), 2u);
}

TEST_F(FootstepTest, TheSoundObjectLastsAsLongAsItsClip) {
    start();
    step("LeftFoot", 20);
    EXPECT_EQ(soundObjects(), 1u);
    GameObject* sound = nullptr;
    for (GameObject* g : e.sceneRoots())
        if (g->name() == "audioObject") sound = g;
    ASSERT_NE(sound, nullptr);
    // Only x is compared, because step() has already lifted the foot again.
    EXPECT_NEAR(sound->transform().position().x, 20, 0.2f) << "at the foot";
    seconds(3);
    EXPECT_EQ(soundObjects(), 0u);
}

TEST_F(FootstepTest, ASurfaceWithoutClipsIsSilent) {
    start();
    surface("TestSilentSteps", {"Test"}, {});
    AudioSurface::assetKind();
    const AudioSurface* silent = AssetRegistry::instance().find<AudioSurface>("TestSilentSteps");
    // Calls the surface directly, without the dispatcher, which does not list it. An empty clip
    // list must end the call before a sound object is created.
    silent->PlayRandomClip(FootStepObject("Test", &at("Walker/LeftFoot")));
    EXPECT_EQ(soundObjects(), 0u);
}

TEST_F(FootstepTest, AFootWithoutADispatcherSwitchesOff) {
    load(R"({"objects": [{"name": "Stray", "components": [{"type": "SphereCollider", "fields": {"isTrigger": true}},
        {"type": "FootStepTrigger"}]}]})");
    frames(1);
    EXPECT_TRUE(e.log().contains("Stray cannot find its footstep dispatcher"));
    // The whole object is deactivated, not just its trigger component.
    EXPECT_FALSE(at("Stray").activeSelf());
}

TEST_F(FootstepTest, AFootprintLiesOnTheGroundTurnedToItsSlope) {
    // The ramp is tilted 20 degrees about Z and Puff stands over its centre, while Miss is 40
    // units away with no ground beneath it.
    load(R"({"objects": [
  {"name": "Ramp", "rotation": [0, 0, 20], "components": [{"type": "BoxCollider", "fields": {"size": [6, 0.2, 6]}}]},
  {"name": "Foot", "position": [0, 0.3, 0]},
  {"name": "Puff", "position": [0, 0.3, 0], "components": [{"type": "InstantiateStepMark", "fields": {"stepMark": "StepMark", "timeToDestroy": 1}}]},
  {"name": "Miss", "position": [40, 0.3, 0], "components": [{"type": "InstantiateStepMark", "fields": {"stepMark": "StepMark", "timeToDestroy": 1}}]}]})");
    frames(1);
    at("Puff").SendMessage("StepMark", ObjectArg{at("Foot").id()});
    at("Miss").SendMessage("StepMark", ObjectArg{at("Foot").id()});
    GameObject* mark = nullptr;
    for (GameObject* g : e.sceneRoots())
        if (g->name() == "StepMark(Clone)") mark = g;
    ASSERT_NE(mark, nullptr) << "one footprint, on the ramp";
    // The dot product of two unit vectors is 1 only when they point the same way; a mark left
    // upright would give cos 20, about 0.94.
    EXPECT_NEAR(glm::dot(mark->transform().up(), at("Ramp").transform().up()), 1, 1e-4f);
    // Straight above the centre the tilted face lies at 0.1 / cos 20, about 0.106, which the
    // tolerance of 0.02 allows for.
    EXPECT_NEAR(mark->transform().position().y, 0.1f, 0.02f) << "on the ramp's top face at its centre";
    // Runs just past the timeToDestroy of 1 second. Miss has to go as well, although it stands
    // over no ground.
    seconds(1.2);
    EXPECT_FALSE(exists("StepMark(Clone)"));
    EXPECT_FALSE(exists("Puff")) << "the spawned object goes too";
    EXPECT_FALSE(exists("Miss"));
}

}  // namespace
}  // namespace charkittest
