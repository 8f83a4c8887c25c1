// The application: addresses, quitting, focus and pause messages.
#include "platform/render/Application.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class FocusProbe : public Component {
    GHOSTLINE_COMPONENT(FocusProbe, Component)
public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) { seen.push_back(p ? "pause" : "resume"); }
};

GHOSTLINE_REFLECT(FocusProbe, t) {
    t.op("OnApplicationFocus", &FocusProbe::OnApplicationFocus).op("OnApplicationPause", &FocusProbe::OnApplicationPause);
}

struct FakeBackend : ApplicationBackend {
    std::vector<std::string> calls;
    void openURL(const std::string& url) override { calls.push_back("open " + url); }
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
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"open https://example.org/privacy", "quit"}));
    EXPECT_EQ(Application::platform(), RuntimePlatform::Desktop);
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
    EXPECT_EQ(awake->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(asleep->seen.empty());
}

}  // namespace
