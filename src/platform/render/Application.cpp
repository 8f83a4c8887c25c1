/*
 * Keeps the program's link, notice, full-screen, focus and quit state, and passes requests on to a
 * backend when one is set. State is recorded before the backend or any game object hears of it, so
 * a headless run leaves the same record. The free functions at the end reach this state through
 * the current engine.
 */
#include "platform/render/Application.h"

#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

namespace engine {

void ApplicationState::openURL(std::string_view url) {
    if (url.empty()) {
        engine_.log().write("open url: (none)", engine_.time().frameCount, engine_.time().time);
        showNotice("This link has no address in this version of the game.");
        return;
    }
    // The address is kept even when the backend then refuses it; a refusal only adds a notice.
    urls_.emplace_back(url);
    engine_.log().write("open url: " + std::string(url), engine_.time().frameCount, engine_.time().time);
    std::string problem;
    if (backend_ && !backend_->openURL(urls_.back(), problem)) showNotice(problem);
}

void ApplicationState::showNotice(std::string_view text) {
    notice_ = text;
    noticeUntil_ = engine_.time().unscaledTime + kNoticeSeconds;
    engine_.log().write("notice: " + notice_, engine_.time().frameCount, engine_.time().time);
}

std::string_view ApplicationState::notice() const {
    // A notice shown at unscaled time 10 is returned until just before 14. The view points into
    // notice_, so the next showNotice can invalidate it.
    if (engine_.time().unscaledTime >= noticeUntil_) return {};
    return notice_;
}

void ApplicationState::setFullscreen(bool on) {
    fullscreen_ = on;
    if (backend_) backend_->setFullscreen(on);
}

void ApplicationState::quit() {
    quitRequested_ = true;
    if (backend_) backend_->quit();
}

void ApplicationState::setFocused(bool focused) {
    if (focused == focused_) return;
    // Stored before the broadcast, so a handler that asks isFocused sees the new value.
    focused_ = focused;
    broadcast("OnApplicationFocus", focused);
}

void ApplicationState::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    broadcast("OnApplicationPause", paused);
}

void ApplicationState::broadcast(const char* message, bool state) {
    // Handlers may create, destroy or switch objects: take the receivers first and skip
    // those that are gone or inactive by the time their turn comes.
    std::vector<ObjectId> receivers;
    engine_.forEachObject([&](GameObject& g) {
        if (g.activeInHierarchy()) receivers.push_back(g.id());
        return true;
    });
    for (ObjectId id : receivers)
        if (auto* g = dynamic_cast<GameObject*>(Object::resolve(id)); g && g->activeInHierarchy())
            g->SendMessage(message, state);
}

namespace Application {
void openURL(std::string_view url) { Engine::current().subsystem<ApplicationState>().openURL(url); }
void quit() { Engine::current().subsystem<ApplicationState>().quit(); }
RuntimePlatform platform() { return Engine::current().subsystem<ApplicationState>().platform(); }
}  // namespace Application

}  // namespace engine
