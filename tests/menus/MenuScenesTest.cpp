// What the menu scenarios cannot see: how many interstitials the back key asks for, that
// Yes quits, menu scripts whose scene left every reference empty, and scene files whose
// level-selection lists are the wrong length. (The panel flow, its times and the full
// loop are in tests/scenarios/menu_flow, level_select*, first_start and full_loop.)
#include "core/GameConstants.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "platform/input/InputState.h"
#include "platform/render/Application.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/StaticFields.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Runs the menu scripts inside a live engine, a fresh one for each test, and judges them by what
// they leave behind: log lines, stored settings, object state and the active scene's name. Time
// passes through frames(), which ticks the engine in steps of 1/60 s, so key presses and delayed
// loads show up once a test advances it. One test loads the main menu scene, one puts bare scripts
// on empty objects, and one feeds generated scene text to the loader and compares the error it
// reports.
class MenuScenes : public ::testing::Test {
protected:
    MenuScenes() { engine::StaticFields::instance().resetAll(); }
    ~MenuScenes() override { engine::StaticFields::instance().resetAll(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) e.tick(1.0f / 60);
    }
    // Press and release each get a frame of their own, so two calls in a row reach the scripts as
    // two separate presses rather than one held key.
    void backKey() {
        auto& input = e.subsystem<engine::InputState>();
        input.pressKey(engine::KeyCode::Escape);
        frames(1);
        input.releaseKey(engine::KeyCode::Escape);
        frames(1);
    }
    engine::GameObject& object(const char* path) {
        engine::GameObject* g = e.find(path);
        EXPECT_NE(g, nullptr) << path;
        return *g;
    }
    // Returns the loader's message, empty on success. The roots are handed to the engine only
    // after a successful load, which makes them the current scene for a later unloadScene() to
    // remove.
    std::string loadError(const std::string& text) {
        std::vector<engine::GameObject*> roots;
        std::string error;
        if (engine::SceneLoader::loadText(e, text, "menu.json", roots, error)) e.adoptRoots(roots);
        return error;
    }

    engine::Engine e;
};

TEST_F(MenuScenes, EveryBackKeyPressOnTheMainMenuAsksForAnInterstitialAndYesQuits) {
    ASSERT_TRUE(e.scenes().loadSceneNow("MainMenu"));
    frames(1);
    backKey();
    backKey();
    EXPECT_EQ(e.log().count("ads: interstitial"), 2u);
    EXPECT_TRUE(object("Canvas/ExitDialogue").activeSelf());

    auto& app = e.subsystem<engine::ApplicationState>();
    // Checked before Yes is pressed, so the quit can be put down to the button and not to the two
    // back keys.
    EXPECT_FALSE(app.quitRequested());
    std::string why;
    ASSERT_TRUE(engine::Button::press(object("Canvas/ExitDialogue/ExitPanel/YesButton"), &why)) << why;
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(MenuScenes, MenuScriptsWithEveryReferenceEmptyKeepTheirSettingsAndState) {
    engine::GameObject* g = e.createObject("Menu");
    auto* menu = g->addComponent<MainMenuScript>();
    auto* levels = e.createObject("Levels")->addComponent<LevelSelectionScript>();
    // Set after the components are added but before the first frame; currentSelectedLevel must
    // still come out as 4.
    GameConstants::LevelNo = 4;
    frames(1);
    EXPECT_EQ(e.settings().getInt("pricemoney"), 500);
    EXPECT_EQ(e.settings().getInt("unlocklevel"), 1);
    EXPECT_EQ(levels->currentSelectedLevel, 4);

    menu->Next_Button_OnClick();
    menu->MoreApps_Button_OnClick();  // no address: nothing opens
    menu->Rateus_ButtonClick();
    menu->Plicy_ButtonClick();
    menu->Exit_No_OnClick();
    backKey();
    frames(200);
    EXPECT_TRUE(menu->enabled());  // no camera: no script on it to switch off
    EXPECT_FALSE(e.log().contains("open url: "));

    levels->LevelNumber_Selected(9);
    levels->Ok_Button_OnClick();
    levels->Back_Button_OnClick();
    levels->Select_Button_OnClick();
    EXPECT_EQ(GameConstants::LevelNo, 9);
    EXPECT_TRUE(levels->isLoading());
    // No loading objects to show, but the load itself still comes after 4 s.
    frames(230);
    // 230 frames are about 3.83 s, just short of the 4 s delay; the next 20 bring the total to
    // about 4.17 s, just past it.
    EXPECT_EQ(e.scenes().activeSceneName(), "");
    frames(20);
    EXPECT_EQ(e.scenes().activeSceneName(), "GamePlay");
}

TEST_F(MenuScenes, LevelSelectionListsOfTheWrongLengthAreRejectedNamingTheField) {
    auto scene = [](const std::string& fields) {
        return R"({"objects": [{"name": "X", "components": [{"type": "LevelSelectionScript", "fields": {)" + fields +
               "}}]}]}";
    };
    // Builds one JSON field holding n copies of an item; for instance n = 2 with "null" gives
    // "name": [null, null].
    auto list = [](const char* name, int n, const char* item) {
        std::string s = std::string("\"") + name + "\": [";
        for (int i = 0; i < n; ++i) s += std::string(i ? ", " : "") + item;
        return s + "]";
    };
    const std::string pictures = list("allLevel_Images", 10, "\"LevelPreview1\"");
    const std::string places = list("HightLighterPosition", 10, "null");
    const std::string dots = list("loadingDots", 5, "null");
    struct Case {
        std::string fields;
        std::string error;  ///< "" loads
    } cases[] = {
        {pictures + ", " + places + ", " + dots, ""},
        {pictures + ", " + places + ", " + list("loadingDots", 7, "null"), ""},
        {list("allLevel_Images", 9, "\"LevelPreview1\"") + ", " + places + ", " + dots,
         "allLevel_Images: needs 10 entries, got 9"},
        {pictures + ", " + list("HightLighterPosition", 11, "null") + ", " + dots,
         "HightLighterPosition: needs 10 entries, got 11"},
        {pictures + ", " + places + ", " + list("loadingDots", 4, "null"), "loadingDots: needs at least 5 entries, got 4"},
        {"", ""},  // lists left out are skipped like empty references
    };
    // The two ten-entry lists must match exactly, so 9 and 11 both fail, while loadingDots has
    // only a minimum: 5 and 7 load, 4 does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        std::string error = loadError(scene(c.fields));
        // An error is matched as a fragment, so the loader may put other text around it; a good
        // case must give no message at all.
        if (c.error.empty()) EXPECT_EQ(error, "");
        else EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Clears what a successful case loaded, so the next case does not start on top of it.
        e.unloadScene();
    }
}

}  // namespace
}  // namespace game
