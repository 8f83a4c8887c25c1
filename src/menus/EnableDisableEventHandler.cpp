/*
 * Forwards activation and deactivation to two call lists and supplies the validator that checks
 * both.
 */
#include "menus/EnableDisableEventHandler.h"

namespace game {

GHOSTLINE_REFLECT(EnableDisableEventHandler, t) {
    t.field("onEnableEvent", &EnableDisableEventHandler::onEnableEvent)
        .field("onDisableEvent", &EnableDisableEventHandler::onDisableEvent)
        .validate([](EnableDisableEventHandler& h) {
            // Reports one error at a time: the disable list is checked only when the enable list
            // has none.
            std::string error = engine::validateEventCalls(h.onEnableEvent, "onEnableEvent");
            return error.empty() ? engine::validateEventCalls(h.onDisableEvent, "onDisableEvent") : error;
        });
}

void EnableDisableEventHandler::OnEnable() { engine::invokeEventCalls(onEnableEvent); }

void EnableDisableEventHandler::OnDisable() { engine::invokeEventCalls(onDisableEvent); }

}  // namespace game
