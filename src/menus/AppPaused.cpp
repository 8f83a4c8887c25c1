/*
 * Keeps one flag that focus and pause messages both write and LateUpdate reads to draw the notice.
 */
#include "menus/AppPaused.h"

#include "core/GameNames.h"
#include "platform/render/Rect.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImmediateGui.h"

namespace game {

GHOSTLINE_REFLECT(AppPaused, t) {
    t.field("isPaused", &AppPaused::isPaused)
        .op("OnApplicationFocus", &AppPaused::OnApplicationFocus)
        .op("OnApplicationPause", &AppPaused::OnApplicationPause);
}

void AppPaused::Start() {
    engine::SettingsStore& store = engine::Engine::current().settings();
    // Writes only when the value differs, so later starts leave the store untouched.
    if (store.getInt(Keys::firstTime) != 1) store.setInt(Keys::firstTime, 1);
}

void AppPaused::LateUpdate() {
    if (isPaused) engine::Gui::label(engine::Rect{100, 100, 50, 30}, "Game paused");
}

// The latest message wins: gaining focus clears the flag even if a pause message had set it.
void AppPaused::OnApplicationFocus(bool focused) { isPaused = !focused; }

void AppPaused::OnApplicationPause(bool paused) {
    isPaused = paused;
    engine::Debug::log(paused ? "PausedTrue" : "PausedFalse");
}

}  // namespace game
