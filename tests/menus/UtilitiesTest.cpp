// The small components other scenes place: the pause notice, the camera-size fitter, the
// full-screen effect switch, the activation relay, the keep-alive marker, the link record
// and the menu character's idle cycle.
#include "menus/AppPaused.h"
#include "menus/DummyBarLoaded.h"
#include "menus/EnableDisableEventHandler.h"
#include "menus/HyperLinkDetails.h"
#include "menus/PlayerMainMenu.h"
#include "menus/PlayerPreferences.h"
#include "menus/PostprocessStarter.h"
#include "menus/ResolutionScript.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImmediateGui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {

/// Records the operations the relay calls on it.
class CallRecorder : public engine::Component {
    GHOSTLINE_COMPONENT(CallRecorder, engine::Component)
public:
    std::vector<std::string> calls;
    void Shown() { calls.push_back("Shown"); }
    void Hidden() { calls.push_back("Hidden"); }
    void Count(int32_t n) { calls.push_back("Count " + std::to_string(n)); }
};
// Lists the operations scene text may bind by name; the relay tests below depend on these exact
// strings. Count takes an integer, so the scene's "argument": "2" has to be converted on the way
// and is recorded as "Count 2".
GHOSTLINE_REFLECT(CallRecorder, t) {
    t.op("Shown", &CallRecorder::Shown).op("Hidden", &CallRecorder::Hidden).op("Count", &CallRecorder::Count);
}

namespace {

// Gives each test its own engine and two ways to fill it: adding components from code, or loading
// a small scene written inline in the test. State changes that need a frame to take effect are
// followed by frames() or run().
class Utilities : public ::testing::Test {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.tick(1.0f / 60);
    }
    // Rounds to the nearest whole frame. Without the added half, a product that lands just below a
    // whole number, such as 4.9 * 60, could be cut down by one frame.
    void run(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
    /// Loads scene text as the current scene; "" or the load error.
    std::string load(const std::string& text) {
        std::vector<engine::GameObject*> roots;
        std::string error;
        if (engine::SceneLoader::loadText(e, text, "utilities.json", roots, error)) e.adoptRoots(roots);
        return error;
    }

    engine::Engine e;
};

TEST_F(Utilities, PlayerPreferencesReadDamagedValuesSafelyAndApplyAtOnce) {
    struct Case {
        const char* name;
        bool present;
        int32_t stored;  ///< written under "soundvolume" when present
        int32_t read;
    } cases[] = {{"absent is full", false, 0, 100}, {"a stored 0 is silence", true, 0, 0}, {"in range", true, 35, 35},
                 {"above 100 clamps", true, 500, 100}, {"negative clamps", true, -7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so neither a stored value nor an applied volume carries over
        // from the case before.
        engine::Engine fresh;
        if (c.present) fresh.settings().setInt("soundvolume", c.stored);
        // Clamping happens on reading: the stored number may be anything, but 500 reads as 100 and
        // -7 as 0. An absent entry must stay distinct from a stored 0, since one means full volume
        // and the other silence.
        EXPECT_EQ(PlayerPreferences::soundVolume(fresh), c.read);
        PlayerPreferences::apply(fresh);
        // The store holds a percentage and the audio system a fraction, so a stored 35 is applied
        // as 0.35.
        EXPECT_FLOAT_EQ(fresh.subsystem<engine::AudioSystem>().soundVolume(), static_cast<float>(c.read) / 100);
    }

    auto& application = e.subsystem<engine::ApplicationState>();
    // The setter clamps before it stores, so 140 is written as 100. It also applies the value
    // itself: the 0.3 below is reached with no call to apply().
    PlayerPreferences::setMusicVolume(e, 140);
    EXPECT_EQ(e.settings().getInt("musicvolume"), 100);
    PlayerPreferences::setMusicVolume(e, 30);
    EXPECT_FLOAT_EQ(e.subsystem<engine::AudioSystem>().musicVolume(), 0.3f);
    PlayerPreferences::setFullscreen(e, true);
    EXPECT_TRUE(application.isFullscreen());
    EXPECT_EQ(e.settings().getInt("fullscreen"), 1);
    // A switch the window made itself (F11) is stored without asking the window again.
    PlayerPreferences::noteFullscreen(e, false);
    EXPECT_FALSE(application.isFullscreen());
    EXPECT_EQ(e.settings().getInt("fullscreen"), 0);
}

TEST_F(Utilities, PauseNoticeFollowsFocusAndPauseAndMarksTheFirstStart) {
    e.settings().setInt("FirstTime", 7);  // anything but 1 is "not started before"
    auto* notice = e.createObject("Notice")->addComponent<AppPaused>();
    auto& app = e.subsystem<engine::ApplicationState>();
    auto& gui = e.subsystem<engine::ImmediateGui>();
    frames(1);
    EXPECT_EQ(e.settings().getInt("FirstTime"), 1);
    EXPECT_FALSE(gui.isShown("Game paused"));

    // The notice is drawn per frame, so each change of focus or pause needs a tick before the
    // label is checked.
    app.setFocused(false);
    frames(1);
    EXPECT_TRUE(notice->isPaused);
    // Asserted rather than expected, because the next line takes the first label and needs it to
    // exist.
    ASSERT_EQ(gui.shownCount(), 1u);
    const engine::GuiLabel& label = gui.shown()[0];
    EXPECT_EQ(label.text, "Game paused");
    EXPECT_EQ(label.rect, (engine::Rect{100, 100, 50, 30}));
    app.setFocused(true);
    frames(1);
    EXPECT_FALSE(notice->isPaused);
    EXPECT_FALSE(gui.isShown("Game paused"));
    EXPECT_FALSE(e.log().contains("PausedTrue"));  // focus changes log nothing

    // The log line is written during setPaused() itself, so it is checked before any frame runs;
    // the label follows only with the next tick.
    app.setPaused(true);
    EXPECT_TRUE(e.log().contains("PausedTrue"));
    frames(1);
    EXPECT_TRUE(gui.isShown("Game paused"));
    app.setPaused(false);
    EXPECT_TRUE(e.log().contains("PausedFalse"));
    frames(1);
    EXPECT_FALSE(gui.isShown("Game paused"));
}

// An orthographic size is half the visible height, so 32 pixels a unit means height / 2 / 32.
TEST_F(Utilities, CameraSizeFitterGivesThirtyTwoPixelsAUnit) {
    auto* cam = e.createObject("Camera")->addComponent<engine::Camera>();
    cam->orthographic = true;
    cam->gameObject().addComponent<ResolutionScript>();
    struct Case {
        int height;
        // The halving is done in whole pixels: 1080 / 2 = 540 and 540 / 32 = 16.875, and 1081
        // gives the same because its odd pixel is dropped. 720 gives 360 / 32 = 11.25, and a
        // height of 1 halves to 0.
        float size;
    } cases[] = {{1080, 16.875f}, {1081, 16.875f}, {720, 11.25f}, {1, 0}};
    for (const Case& c : cases) {
        // The same fitter sees every height in turn, so it has to follow changes of the display
        // and not just measure once at start.
        e.subsystem<engine::Display>().setSize(1920, c.height);
        frames(1);
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.size) << c.height;
    }
    // Without a camera on its object it does nothing (and does not fail).
    e.createObject("NoCamera")->addComponent<ResolutionScript>();
    frames(1);
}

TEST_F(Utilities, EffectSwitchIsAPostPassOfItsCameraWhileEnabled) {
    ASSERT_EQ(load(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"},
        {"type": "PostprocessStarter", "enabled": false, "fields": {"material": "Floor"}}]}]})"),
              "");
    auto* cam = e.find("Cam")->getComponent<engine::Camera>();
    auto* effect = e.find("Cam")->getComponent<PostprocessStarter>();
    // The material reference is filled in by the load even though the component starts disabled.
    ASSERT_TRUE(effect->material);
    EXPECT_EQ(effect->material->name(), "Floor");
    std::vector<const engine::PostProcessPass*> passes;
    // A disabled effect must not be listed as a pass of its camera, otherwise it would take part
    // in rendering before anyone switched it on.
    engine::PostProcessPass::passesOf(*cam, passes);
    EXPECT_TRUE(passes.empty());
    // Code outside this folder switches it as the engine pass it is.
    cam->gameObject().getComponent<engine::PostProcessPass>()->setEnabled(true);
    engine::PostProcessPass::passesOf(*cam, passes);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0], effect);
}

TEST_F(Utilities, RelayCallsItsListsOnActivationAndDeactivation) {
    ASSERT_EQ(load(R"({"objects": [
        {"name": "Target", "components": [{"type": "CallRecorder"}]},
        {"name": "Panel", "active": false, "components": [{"type": "EnableDisableEventHandler", "fields": {
            "onEnableEvent": [{"target": "Target", "component": "CallRecorder", "operation": "Shown"},
                              {"target": "Target", "component": "CallRecorder", "operation": "Count", "argument": "2"}],
            "onDisableEvent": [{"target": "Target", "component": "CallRecorder", "operation": "Hidden"}]}}]}]})"),
              "");
    auto* rec = e.find("Target")->getComponent<CallRecorder>();
    engine::GameObject* panel = nullptr;
    // Panel is inactive in the scene, so it is looked for by walking the engine's objects; the
    // callback asks for more until the name matches.
    e.forEachObject([&](engine::GameObject& g) {
        if (g.name() == "Panel") panel = &g;
        return panel == nullptr;
    });
    ASSERT_NE(panel, nullptr);
    frames(1);
    EXPECT_TRUE(rec->calls.empty());  // inactive in the scene: nothing on load
    panel->SetActive(true);
    panel->SetActive(false);
    panel->SetActive(true);
    auto* relay = panel->getComponent<EnableDisableEventHandler>();
    // Switching off the component alone counts as a deactivation, just like switching off its
    // object: this is where the last "Hidden" in the expected list comes from.
    relay->setEnabled(false);
    // Order matters within a list as well: each activation gives "Shown" and then "Count 2", as
    // the scene lists them.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Shown", "Count 2", "Hidden", "Shown", "Count 2", "Hidden"}));

    // The end of the scene deactivates it too; a target already gone is skipped.
    relay->setEnabled(true);
    // Done before Destroy, because rec points into Target and must not be used once that object is
    // gone.
    rec->calls.clear();
    engine::Destroy(e.find("Target"));
    // Lets the destruction finish, so that the unload below really meets a relay whose target no
    // longer exists.
    frames(1);
    e.unloadScene();
    EXPECT_EQ(e.objectCount(), 0u);
    // Looks through the log for a failure that was caught and reported there instead of reaching
    // the test.
    for (const engine::LogLine& l : e.log().lines()) EXPECT_EQ(l.text.find("exception"), std::string::npos) << l.text;
}

TEST_F(Utilities, RelayWithABadCallIsALoadErrorNamingTheList) {
    std::string error = load(R"({"objects": [
        {"name": "Target", "components": [{"type": "CallRecorder"}]},
        {"name": "Panel", "components": [{"type": "EnableDisableEventHandler", "fields": {
            "onDisableEvent": [{"target": "Target", "component": "CallRecorder", "operation": "Vanish"}]}}]}]})");
    // The message must give the list and the index of the bad entry as well as the unknown
    // operation, so the author of a scene can find it.
    EXPECT_NE(error.find("onDisableEvent[0]"), std::string::npos) << error;
    EXPECT_NE(error.find("Vanish"), std::string::npos) << error;
    // A failed load leaves nothing behind: Target was valid on its own, yet it is gone too.
    EXPECT_EQ(e.objectCount(), 0u);
}

TEST_F(Utilities, KeepAliveMarkerKeepsItsObjectAcrossSceneLoads) {
    // Services is deliberately a child, so keeping it alive also means lifting it out of a parent
    // that is about to be unloaded.
    ASSERT_EQ(load(R"({"objects": [{"name": "Splash", "children": [
        {"name": "Services", "components": [{"type": "DummyBarLoaded"}, {"type": "AppPaused"}]}]},
        {"name": "Logo"}]})"),
              "");
    frames(1);
    e.unloadScene();
    engine::GameObject* kept = e.find("Services");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->transform().parent(), nullptr);  // taken out of the splash's tree
    EXPECT_TRUE(kept->persistent());
    EXPECT_EQ(e.find("Splash"), nullptr);
    EXPECT_EQ(e.find("Logo"), nullptr);
    // The whole object survives, not just the marker: the AppPaused placed beside it goes on
    // working.
    EXPECT_TRUE(kept->getComponent<AppPaused>()->isActiveAndEnabled());
}

TEST_F(Utilities, LinkRecordReadsFromData) {
    HyperLinkDetails link;
    std::string error;
    ASSERT_TRUE(engine::SceneLoader::loadRecordText(HyperLinkDetails::ghostlineRecordInfo(), &link,
                                                    R"({"hyperlinkName": "Privacy", "hyperlinkURL": "https://example.com/p"})",
                                                    "link.json", error))
        << error;
    EXPECT_EQ(link.hyperlinkName, "Privacy");
    EXPECT_EQ(link.hyperlinkURL, "https://example.com/p");
    // A field the record does not have is an error that names it, so a misspelt key is not
    // silently ignored.
    EXPECT_FALSE(engine::SceneLoader::loadRecordText(HyperLinkDetails::ghostlineRecordInfo(), &link,
                                                     R"({"hyperlinkAddress": "x"})", "link.json", error));
    EXPECT_NE(error.find("hyperlinkAddress"), std::string::npos) << error;
}

TEST_F(Utilities, MenuCharacterAlternatesItsIdlesAndStartsOverOnEachActivation) {
    ASSERT_EQ(load(R"({"objects": [{"name": "Hero", "components": [{"type": "PlayerMainMenu"},
        {"type": "Animator", "fields": {"controllerData": {"defaultState": "Idle",
            "parameters": [{"name": "idle", "type": "bool", "defaultBool": true}, {"name": "simpleidle", "type": "bool"}],
            "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "SimpleIdle", "length": 1, "loop": true}],
            "transitions": [{"from": "Idle", "to": "SimpleIdle", "conditions": [{"parameter": "simpleidle", "mode": "if"}]},
                            {"from": "SimpleIdle", "to": "Idle", "conditions": [{"parameter": "idle", "mode": "if"}]}]}}}]}]})"),
              "");
    engine::GameObject* hero = e.find("Hero");
    auto* animator = hero->getComponent<engine::Animator>();
    // Reads the current idle and also checks that the two parameters are opposites, so the
    // character is never in both idles or in neither.
    auto simple = [&] {
        EXPECT_NE(animator->GetBool("idle"), animator->GetBool("simpleidle"));
        return animator->GetBool("simpleidle");
    };
    // Time since activation -> "simpleidle" holds: first change at 5 s, then 5 s of
    // "simpleidle" and 10 s of "idle", a 15 s period.
    struct Step {
        float at;
        bool simpleIdle;
    } steps[] = {{4.9f, false}, {5.1f, true}, {9.9f, true}, {10.1f, false}, {19.9f, false},
                 {20.1f, true}, {24.9f, true}, {25.1f, false}, {34.9f, false}, {35.1f, true}};
    float now = 0;
    for (const Step& s : steps) {
        // Step times count from activation, so only the difference is run: from 4.9 to 5.1 s is 12
        // frames.
        run(s.at - now);
        now = s.at;
        EXPECT_EQ(simple(), s.simpleIdle) << "at " << s.at << " s";
    }
    // Deactivated mid-"simpleidle" (the Animator goes back to its defaults): the cycle
    // ends; activated again, it starts from the beginning, 5 s before the next change.
    hero->SetActive(false);
    // Time spent inactive must not count. Had the cycle run on, the last check would fall at 35.1
    // + 20 + 4.9 + 0.2 = 60.2 s, inside the "idle" stretch from 55 to 65 s, and would fail.
    run(20);
    hero->SetActive(true);
    EXPECT_FALSE(simple());
    run(4.9f);
    EXPECT_FALSE(simple());
    run(0.2f);
    EXPECT_TRUE(simple());
}

}  // namespace
}  // namespace game
