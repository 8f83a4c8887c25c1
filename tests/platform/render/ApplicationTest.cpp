// The application: addresses, quitting, focus and pause messages.
#include "platform/render/Application.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Application's static calls are checked through the ApplicationState of an Engine, which each
// test creates first because the calls themselves take no engine. Requests are recorded and logged
// in that state and passed on to a backend once one is set; FakeBackend notes them and can refuse
// an address. FocusProbe notes the focus and pause messages that reach its object.
class FocusProbe : public Component {
    GHOSTLINE_COMPONENT(FocusProbe, Component)
public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) { seen.push_back(p ? "pause" : "resume"); }
};

// The hooks are entered under their names as strings, so renaming a method does not change the
// message name it is listed under.
GHOSTLINE_REFLECT(FocusProbe, t) {
    t.op("OnApplicationFocus", &FocusProbe::OnApplicationFocus).op("OnApplicationPause", &FocusProbe::OnApplicationPause);
}

struct FakeBackend : ApplicationBackend {
    std::vector<std::string> calls;
    std::string refusal;  ///< when set, openURL fails with it
    bool openURL(const std::string& url, std::string& problem) override {
        calls.push_back("open " + url);
        // Written on success too, as an empty string, so the text and the returned result cannot
        // disagree.
        problem = refusal;
        return refusal.empty();
    }
    void quit() override { calls.push_back("quit"); }
};

TEST(ApplicationTest, OpenUrlIsLoggedAndQuitIsRecorded) {
    Engine e;
    Application::openURL("https://example.org/store");
    EXPECT_TRUE(e.log().contains("open url: https://example.org/store"));
    auto& app = e.subsystem<ApplicationState>();
    EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"https://example.org/store"});
    EXPECT_FALSE(app.quitRequested());
    Application::quit();
    EXPECT_TRUE(app.quitRequested());

    FakeBackend backend;
    app.setBackend(&backend);
    Application::openURL("https://example.org/privacy");
    Application::quit();
    // The first address and the first quit are absent: they came before setBackend and are not
    // replayed to it.
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"open https://example.org/privacy", "quit"}));
    EXPECT_EQ(Application::platform(), RuntimePlatform::Desktop);
}

TEST(ApplicationTest, LinksThatCannotOpenLeaveANoticeForAWhile) {
    Engine e;
    auto& app = e.subsystem<ApplicationState>();
    FakeBackend backend;
    app.setBackend(&backend);

    // No address: nothing reaches the browser, the player is told.
    Application::openURL("");
    EXPECT_TRUE(backend.calls.empty());
    EXPECT_TRUE(app.openedURLs().empty());
    EXPECT_TRUE(e.log().contains("open url: (none)"));
    EXPECT_EQ(app.notice(), "This link has no address in this version of the game.");

    // A browser that cannot be reached: its reason replaces the notice.
    backend.refusal = "No web browser is set up on this computer to open https://example.org/more";
    Application::openURL("https://example.org/more");
    EXPECT_EQ(app.notice(), backend.refusal);
    EXPECT_TRUE(e.log().contains("notice: " + backend.refusal));

    // It stays up in real time, even while the game is paused, then goes.
    e.time().timeScale = 0;
    // 180 ticks of 1/60 make 3 seconds and the notice still stands; 120 more make 5 and it is
    // gone. Its lifetime may be anything between, but must count the tick's own time, as scaled
    // time stands still here.
    for (int i = 0; i < 60 * 3; ++i) e.tick(1.0f / 60);
    EXPECT_FALSE(app.notice().empty());
    for (int i = 0; i < 60 * 2; ++i) e.tick(1.0f / 60);
    EXPECT_TRUE(app.notice().empty());

    // An address that opens leaves no notice behind.
    backend.refusal.clear();
    // The notice has already run out, so this shows that a successful open raises no new one, not
    // that it clears an old one.
    Application::openURL("https://example.org/privacy");
    EXPECT_TRUE(app.notice().empty());
}

TEST(ApplicationTest, FocusAndPauseChangesReachActiveObjectsOnce) {
    Engine e;
    auto* awake = e.createObject("Awake")->addComponent<FocusProbe>();
    GameObject* hidden = e.createObject("Hidden");
    auto* asleep = hidden->addComponent<FocusProbe>();
    hidden->SetActive(false);
    auto& app = e.subsystem<ApplicationState>();
    app.setFocused(true);  // no change, no message
    app.setFocused(false);
    app.setPaused(true);
    app.setPaused(false);
    app.setFocused(true);
    // Five calls give four messages. The state starts out focused, so the first call changes
    // nothing, and each of the others flips a flag.
    EXPECT_EQ(awake->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(asleep->seen.empty());
}

}  // namespace
