/*
 * Binds the fields of the action input map to name strings, so that generic code can reach them
 * without knowing the types. Each action registers the two switches it inherits, then its own
 * button, then the values that only it has. The controller record comes last and registers the
 * actions as nested records.
 */
#include "charkit/ActionsController.h"

namespace game {

// Every action record lists the base's two switches first, then its own values.
#define GHOSTLINE_ACTION_BASE(Type)                                               \
    t.field("use", static_cast<bool Type::*>(&Type::use))                       \
        .field("options", static_cast<bool Type::*>(&Type::options))             \
        .field("input", &Type::input)

GHOSTLINE_REFLECT_RECORD(Actions, t) { t.field("use", &Actions::use).field("options", &Actions::options); }
// The macro casts the two switches because &InteractAction::use has the type bool Actions::*,
// after the class that declares the member. The cast turns it into a pointer to a member of the
// action itself; input needs none, since each action declares its own.
GHOSTLINE_REFLECT_RECORD(InteractAction, t) { GHOSTLINE_ACTION_BASE(InteractAction); }
GHOSTLINE_REFLECT_RECORD(AttackAction, t) { GHOSTLINE_ACTION_BASE(AttackAction); }
GHOSTLINE_REFLECT_RECORD(DefenseAction, t) { GHOSTLINE_ACTION_BASE(DefenseAction); }
GHOSTLINE_REFLECT_RECORD(LockOnAction, t) { GHOSTLINE_ACTION_BASE(LockOnAction); }
GHOSTLINE_REFLECT_RECORD(JumpAction, t) {
    // The macro ends without a semicolon, so an action's own fields can be chained onto the same
    // expression.
    GHOSTLINE_ACTION_BASE(JumpAction)
        .field("jumpAirControl", &JumpAction::jumpAirControl)
        .field("jumpForward", &JumpAction::jumpForward)
        .field("jumpForce", &JumpAction::jumpForce)
        .field("staminaCost", &JumpAction::staminaCost)
        .field("recoveryDelay", &JumpAction::recoveryDelay);
}
GHOSTLINE_REFLECT_RECORD(RollAction, t) {
    GHOSTLINE_ACTION_BASE(RollAction).field("staminaCost", &RollAction::staminaCost).field("recoveryDelay", &RollAction::recoveryDelay);
}
GHOSTLINE_REFLECT_RECORD(CrouchAction, t) { GHOSTLINE_ACTION_BASE(CrouchAction).field("pressToCrouch", &CrouchAction::pressToCrouch); }
GHOSTLINE_REFLECT_RECORD(SprintAction, t) {
    GHOSTLINE_ACTION_BASE(SprintAction)
        .field("staminaCost", &SprintAction::staminaCost)
        .field("recoveryDelay", &SprintAction::recoveryDelay);
}
GHOSTLINE_REFLECT_RECORD(ActionsController, t) {
    t.field("Interact", &ActionsController::Interact)
        .field("Attack", &ActionsController::Attack)
        .field("Defense", &ActionsController::Defense)
        .field("LockOn", &ActionsController::LockOn)
        .field("Jump", &ActionsController::Jump)
        .field("Roll", &ActionsController::Roll)
        .field("Crouch", &ActionsController::Crouch)
        .field("Sprint", &ActionsController::Sprint);
}

#undef GHOSTLINE_ACTION_BASE

}  // namespace game
