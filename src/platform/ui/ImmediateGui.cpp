/*
 * Collects labels in one buffer while a frame runs and swaps it with the shown one in lateFrame.
 * Counts, not vector sizes, mark the live entries.
 */
#include "platform/ui/ImmediateGui.h"

namespace engine {

void ImmediateGui::label(const Rect& rect, std::string_view text) {
    // Grows only when every old slot is used again this frame.
    if (drawingCount_ == drawing_.size()) drawing_.emplace_back();
    GuiLabel& l = drawing_[drawingCount_++];
    l.rect = rect;
    l.text.assign(text);
}

bool ImmediateGui::isShown(std::string_view text) const {
    for (size_t i = 0; i < shownCount_; ++i)
        if (shown_[i].text == text) return true;
    return false;
}

void ImmediateGui::lateFrame() {
    drawing_.swap(shown_);
    shownCount_ = drawingCount_;
    drawingCount_ = 0;
}

namespace Gui {
void label(const Rect& rect, std::string_view text) { Engine::current().subsystem<ImmediateGui>().label(rect, text); }
}  // namespace Gui

}  // namespace engine
