#pragma once
// ImmediateGui: on-screen labels drawn by code, frame by frame, outside any canvas. A
// component that wants a label shown calls Gui::label in every frame it should show
// (from Update or LateUpdate); the labels drawn during a frame are what the window build
// draws after it, and what shown() returns until the next frame ends.
//
// Rects are in pixels with the origin at the top left and y growing downward (the
// immediate-mode convention, unlike the bottom-left screen coordinates elsewhere).
#include "platform/render/Rect.h"
#include "platform/scene/Engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GuiLabel {
    Rect rect;
    std::string text;
};

class ImmediateGui final : public Subsystem {
public:
    explicit ImmediateGui(Engine&) {}
    void label(const Rect& rect, std::string_view text);
    /// The labels of the last finished frame.
    const std::vector<GuiLabel>& shown() const { return shown_; }
    size_t shownCount() const { return shownCount_; }
    /// True when a label with exactly this text was shown in the last finished frame.
    bool isShown(std::string_view text) const;

    void lateFrame() override;
    /// After everything else that may still draw in the late step.
    SubsystemOrder order() const override { return SubsystemOrder::ImmediateGui; }

private:
    // Two buffers whose entries keep their string capacity: a label drawn every frame
    // allocates nothing after the first.
    std::vector<GuiLabel> drawing_, shown_;
    size_t drawingCount_ = 0, shownCount_ = 0;
};

namespace Gui {
/// Draws a label this frame (see ImmediateGui).
void label(const Rect& rect, std::string_view text);
}  // namespace Gui

}  // namespace engine
