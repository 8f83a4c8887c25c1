/*
 * Copies the stored money into the object's Text when enabled and on the first frame; a balance
 * changed in between shows only at the next activation.
 */
#include "menus/MoneyDisplay.h"

#include "core/GameNames.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"

#include <string>

namespace game {

GHOSTLINE_REFLECT(MoneyDisplay, t) {}

void MoneyDisplay::OnEnable() { refresh(); }

void MoneyDisplay::Start() { refresh(); }

void MoneyDisplay::refresh() {
    if (auto* label = getComponent<engine::Text>())
        label->text = std::to_string(engine::Engine::current().settings().getInt(Keys::priceMoney));
}

}  // namespace game
