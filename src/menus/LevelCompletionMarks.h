#pragma once
// LevelCompletionMarks: on the level-selection panel, shows a mark on every mission the
// player has already won. A mission n is won once the stored "unlocklevel" is above n
// (winning level n raises it to n + 1; it is never lowered), so the marks need no store
// of their own. Refreshed whenever the object is shown, which is every time the panel
// opens, including the return from a won mission.
//
// `marks` holds one object per level (entry n-1 for level n); an empty entry is skipped
// and a list shorter than ten marks only the levels it has.
#include "platform/scene/Component.h"

#include <vector>

namespace game {

class LevelCompletionMarks : public engine::Component {
    GHOSTLINE_COMPONENT(LevelCompletionMarks, engine::Component)
public:
    std::vector<engine::Ref<engine::GameObject>> marks;  ///< one per level, hidden in the scene

    void OnEnable() override;
    void Start() override;

private:
    void refresh();
};

}  // namespace game
