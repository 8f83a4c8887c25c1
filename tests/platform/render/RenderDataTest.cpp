// Render data: picture and material assets, renderer bounds, particle systems and
// post passes.
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessPass.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace engine;
namespace fs = std::filesystem;

/// A temporary asset root with a few files; the registry points at it while alive.
class TempAssets {
public:
    // The old root is saved before the body sets the new one. The process id and a counter
    // together name the folder, so two instances never share one, in the same process or in
    // another.
    TempAssets() : saved_(AssetRegistry::instance().root()) {
        dir_ = fs::temp_directory_path() / ("ghostline-render-" + std::to_string(::getpid()) + "-" + std::to_string(++n_));
        fs::create_directories(dir_);
        AssetRegistry::instance().setRoot(dir_.string());
    }
    // The root goes back first, so the registry does not point at a deleted folder.
    ~TempAssets() {
        AssetRegistry::instance().setRoot(saved_);
        fs::remove_all(dir_);
    }
    // Makes the folders on the way, such as "sprites". The stream is a temporary that closes at
    // the end of its statement, so the whole file is on disk before a test asks for it.
    std::string write(const std::string& rel, const std::string& bytes) {
        fs::path p = dir_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

private:
    static inline int n_ = 0;
    std::string saved_;
    fs::path dir_;
};

// Builds the first 29 bytes of a PNG: the signature, the IHDR chunk's length and name, width,
// height and five format bytes. There is no checksum and no pixel data, so it serves only tests
// that need a picture's size. The explicit lengths matter, because the literals hold zero bytes
// that would otherwise end the string early.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    s += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers with the high byte first: 256 is written as 00 00 01 00.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

// The size must come out of the header alone, as these files end right after it. Sprites and
// textures are found by bare name, each in its own folder.
TEST(PictureAssets, SizeIsReadFromThePngHeaderAndBadFilesAreNamed) {
    TempAssets assets;
    assets.write("sprites/good_sprite.png", pngHeader(64, 32));
    assets.write("textures/good_texture.png", pngHeader(256, 128));
    assets.write("sprites/not_png.png", "GIF89a and then some more bytes to read");
    assets.write("sprites/short.png", "\x89PNG");
    auto& reg = AssetRegistry::instance();
    const Sprite* s = reg.find<Sprite>("good_sprite");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width(), 64);
    EXPECT_EQ(s->height(), 32);
    const Texture* t = reg.find<Texture>("good_texture");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 256);
    // One file is long enough but starts wrongly, the other starts like a PNG and stops after four
    // bytes. Both must give the same clear message with the asset's name in it.
    for (const char* bad : {"not_png", "short"}) {
        std::string error;
        EXPECT_EQ(reg.find<Sprite>(bad, &error), nullptr);
        EXPECT_NE(error.find("not a PNG file"), std::string::npos) << error;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

TEST(MaterialAssets, LoadFromJsonWithTextureAndParameters) {
    TempAssets assets;
    assets.write("textures/stripes.png", pngHeader(8, 8));
    // The colour's last two digits are alpha: hex 80 is 128, so 128 / 255, about 0.502, is
    // expected below.
    assets.write("materials/marker.json",
                 R"({"shader": "scroll", "color": "#FF000080", "mainTexture": "stripes",
                     "mainTextureScale": [2, 1], "parameters": [{"name": "glow", "value": 0.25}]})");
    assets.write("materials/bad_texture.json", R"({"mainTexture": "missing"})");
    assets.write("materials/bad_field.json", R"({"colour": [1, 0, 0]})");
    auto& reg = AssetRegistry::instance();
    const Material* m = reg.find<Material>("marker");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader(), "scroll");
    EXPECT_FLOAT_EQ(m->color().r, 1);
    EXPECT_NEAR(m->color().a, 128 / 255.0f, 1e-6f);
    ASSERT_TRUE(m->mainTexture());
    EXPECT_EQ(m->mainTexture()->name(), "stripes");
    EXPECT_EQ(m->mainTextureScale(), Vec2(2, 1));
    EXPECT_FLOAT_EQ(m->getFloat("glow"), 0.25f);
    // The second argument is what a parameter that was never set gives back.
    EXPECT_FLOAT_EQ(m->getFloat("absent", -1), -1);

    std::string error;
    EXPECT_EQ(reg.find<Material>("bad_texture", &error), nullptr);
    EXPECT_NE(error.find("field mainTexture: unknown texture 'missing'"), std::string::npos) << error;
    // A field name the material does not know, here "colour", is refused and not skipped, so a
    // misspelling in an asset shows up at load.
    EXPECT_EQ(reg.find<Material>("bad_field", &error), nullptr);
    EXPECT_NE(error.find("field colour: unknown field of Material"), std::string::npos) << error;
}

// The setters work through a const pointer, and a later find by name sees the new offset: users of
// one material share its runtime state. The version rises with each set, three in all, while
// setting "glow" twice leaves one parameter holding the last value.
TEST(MaterialAssets, RuntimeChangesAreSharedAndCounted) {
    auto& reg = AssetRegistry::instance();
    const Material* m = static_cast<const Material*>(reg.add(*Material::assetKind(), "shared_test", std::make_unique<Material>()));
    uint32_t v0 = m->version();
    m->setMainTextureOffset({0.2f, 0.2f});
    m->setFloat("glow", 1);
    m->setFloat("glow", 2);
    EXPECT_EQ(m->version(), v0 + 3);
    EXPECT_EQ(reg.find<Material>("shared_test")->mainTextureOffset(), Vec2(0.2f, 0.2f));
    EXPECT_FLOAT_EQ(m->getFloat("glow"), 2);
    EXPECT_EQ(m->parameters().size(), 1u);
}

// The renderer starts as a box with half sizes 0.5. Scaled by 2 along x they are 1, 0.5, 0.5, and
// a quarter turn about y swaps x and z, giving 0.5, 0.5, 1.
TEST(MeshRenderers, BoundsFollowScaleAndRotationAndTheWorldListFollowsEnabled) {
    Engine e;
    GameObject* g = e.createObject("Crate");
    g->transform().setPosition({1, 2, 3});
    g->transform().setLocalScale({2, 1, 1});
    g->transform().setEulerAngles({0, 90, 0});
    auto* r = g->addComponent<MeshRenderer>();
    Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);  // the long side now lies along z
    EXPECT_NEAR(b.extents.z, 1, 1e-5f);
    // The bounds must follow a change of the mesh field with no further call: a plane has no
    // height.
    r->mesh = PrimitiveType::Plane;
    EXPECT_NEAR(r->bounds().extents.y, 0, 1e-5f);

    RenderWorld& w = e.subsystem<RenderWorld>();
    EXPECT_EQ(w.renderers().size(), 1u);
    r->setEnabled(false);
    EXPECT_TRUE(w.renderers().empty());
    // Enabled again before the object is switched off, so the empty list that follows is the
    // object's doing and not the component's.
    r->setEnabled(true);
    g->SetActive(false);
    EXPECT_TRUE(w.renderers().empty());
}

TEST(PostPasses, ACameraListsItsEnabledPassesInOrder) {
    Engine e;
    GameObject* g = e.createObject("Cam");
    Camera* cam = g->addComponent<Camera>();
    auto* a = g->addComponent<PostProcessPass>();
    auto* b = g->addComponent<PostProcessPass>();
    std::vector<const PostProcessPass*> passes;
    // The second call below reuses the same vector and expects b alone, so passesOf must replace
    // what the vector held and not add to it.
    PostProcessPass::passesOf(*cam, passes);
    EXPECT_EQ(passes, (std::vector<const PostProcessPass*>{a, b}));
    a->setEnabled(false);
    PostProcessPass::passesOf(*cam, passes);
    EXPECT_EQ(passes, (std::vector<const PostProcessPass*>{b}));
}

// Each test gets its own engine and one particle system named "Fx", driven in steps of a sixtieth
// of a second.
class Particles : public ::testing::Test {
protected:
    Engine e;
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        ps = e.createObject("Fx")->addComponent<ParticleSystem>();
        // At 60 a second one particle is due per step, and with a life of 0.5 s the count settles
        // at 60 x 0.5 = 30. The tests' numbers rest on these values.
        ps->emissionRate = 60;
        ps->startLifetime = 0.5f;
        ps->duration = 1;
    }
    void seconds(float s) {
        // Rounding keeps a small float error from losing a step: 0.25 s is 15 steps, 0.1 s is 6.
        for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) e.tick(1.0f / 60);
    }
};

// The checks fall at 0.25, 0.75, 1.25 and 1.75 s. Emission ends at 1 s, and the last particles
// live until about 1.5 s, so the third check sees a system that plays without emitting and the
// fourth an empty one. The margin of 1 allows for a birth or death right on a step.
TEST_F(Particles, EmitAtTheirRateLiveTheirLifetimeAndEndAfterTheCycle) {
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    seconds(0.25f);
    EXPECT_NEAR(static_cast<double>(ps->particleCount()), 15, 1);
    seconds(0.5f);  // steady state: rate x lifetime
    EXPECT_NEAR(static_cast<double>(ps->particleCount()), 30, 1);
    seconds(0.5f);  // the 1 s cycle is over: no more emission, the last ones still live
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, StopEmitAndPausedTime) {
    ps->looping = true;
    ps->Play();
    seconds(2);
    EXPECT_TRUE(ps->isPlaying());  // looping goes on past the duration
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    size_t left = ps->particleCount();
    EXPECT_GT(left, 0u);  // stopping lets the live ones run out
    // The time scale is global, not the engine's own, so it has to be set back to 1 before the
    // system can run on and before other tests start.
    Time::setTimeScale(0);
    seconds(1);
    EXPECT_EQ(ps->particleCount(), left);  // frozen with the game
    Time::setTimeScale(1);
    seconds(1);
    EXPECT_EQ(ps->particleCount(), 0u);
    ps->maxParticles = 5;
    // Eight are asked for, but maxParticles caps the count at 5.
    ps->Emit(8);
    EXPECT_EQ(ps->particleCount(), 5u);
    EXPECT_FALSE(ps->isPlaying());  // Emit does not start the system
}

// With a start speed of 10 and a randomness of 0.5, speeds lie between 5 and 10: the spread only
// slows particles down.
TEST_F(Particles, ABurstComesAtOnceEachPlayWithSpeedsInTheirSpread) {
    ps->emissionRate = 0;
    ps->burstCount = 12;
    ps->startSpeed = 10;
    ps->speedRandomness = 0.5f;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 12u) << "the burst is there before the first step";
    bool varied = false;
    for (const Particle& p : ps->particles()) {
        const float speed = glm::length(p.velocity);
        EXPECT_GE(speed, 5 - 1e-4f);
        EXPECT_LE(speed, 10 + 1e-4f);
        // Compares each speed with the first one. Without this the range checks would also pass if
        // all particles had the same speed.
        varied |= std::abs(speed - glm::length(ps->particles()[0].velocity)) > 0.1f;
    }
    EXPECT_TRUE(varied);
    // 0.1 s is well within the 0.5 s lifetime, so the first 12 are still there when the second
    // Play adds 12 more.
    seconds(0.1f);
    EXPECT_EQ(ps->particleCount(), 12u) << "no rate: the burst alone";
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 24u) << "each play bursts again";
    seconds(1);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(Particles, PlayReachesTheSystemsBelowAndDeactivationClears) {
    GameObject* child = e.createObject("Sparks");
    // The child is placed under the system before Play is called, since Play on the parent is
    // expected to start the systems below it.
    child->transform().setParent(&ps->transform());
    auto* sparks = child->addComponent<ParticleSystem>();
    ps->Play();
    EXPECT_TRUE(sparks->isPlaying());
    seconds(0.2f);
    // Only the parent object is switched off. Its own particles must go at once, without a step,
    // and the child's system must stop with it.
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(sparks->isPlaying());
}

}  // namespace
