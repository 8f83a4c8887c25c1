/*
 * Exposes the click count, the label switch and Count to reflection by name; each Update counts
 * key presses and draws the label while showLabel is set.
 */
#include "ClickCounter.h"

#include "platform/input/Input.h"
#include "platform/ui/ImmediateGui.h"

namespace app::test {

GHOSTLINE_REFLECT(ClickCounter, t) {
    t.field("clicks", &ClickCounter::clicks)
        .field("showLabel", &ClickCounter::showLabel)
        .op("Count", &ClickCounter::Count);
}

void ClickCounter::Update() {
    if (engine::Input::backKeyDown()) ++backKeys;
    if (engine::Input::getKeyDown(engine::KeyCode::Space)) ++spaces;
    if (showLabel) engine::Gui::label({100, 100, 300, 30}, "Label over everything");
}

}  // namespace app::test
