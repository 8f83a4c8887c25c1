/*
 * Registers the record's three data fields under the names of their members.
 */
#include "charkit/TriggerAction.h"

namespace game {

GHOSTLINE_REFLECT(TriggerAction, t) {
    t.field("autoAction", &TriggerAction::autoAction).field("message", &TriggerAction::message).field("target", &TriggerAction::target);
}

}  // namespace game
