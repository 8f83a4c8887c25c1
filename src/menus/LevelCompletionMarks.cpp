#include "menus/LevelCompletionMarks.h"

#include "core/GameNames.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"

#include <cstddef>
#include <cstdint>

namespace game {

GHOSTLINE_REFLECT(LevelCompletionMarks, t) { t.field("marks", &LevelCompletionMarks::marks); }

void LevelCompletionMarks::OnEnable() { refresh(); }

// At a scene load the panel may be shown before the menu has repaired the store in its own
// creation step; every creation step has run by the first frame.
void LevelCompletionMarks::Start() { refresh(); }

void LevelCompletionMarks::refresh() {
    const int32_t unlocked = engine::Engine::current().settings().getInt(Keys::unlockLevel);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (engine::GameObject* mark = marks[i].get()) mark->SetActive(unlocked > static_cast<int32_t>(i) + 1);
    }
}

}  // namespace game
