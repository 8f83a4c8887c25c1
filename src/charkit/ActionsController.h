#pragma once
// The action input map: one record per action of the character, each with the button it
// is bound to and its stamina costs. The controller reads them; they carry no behaviour.
#include "platform/scene/Reflection.h"

#include <cstdint>

namespace game {

enum class InputName : int32_t {
    A = 0, B = 1, X = 2, Y = 3, RB = 4, LB = 5, RT = 6, LT = 7,
    LeftStickClick = 8, RightStickClick = 9, Start = 10, Back = 11
};
GHOSTLINE_ENUM(InputName, {"A", 0}, {"B", 1}, {"X", 2}, {"Y", 3}, {"RB", 4}, {"LB", 5}, {"RT", 6}, {"LT", 7},
               {"LeftStickClick", 8}, {"RightStickClick", 9}, {"Start", 10}, {"Back", 11})

/// The base of every action record.
struct Actions {
    bool use = true;       ///< the action is available
    bool options = false;
    GHOSTLINE_RECORD(Actions)
};

struct InteractAction : Actions { InputName input = InputName::A; GHOSTLINE_RECORD(InteractAction) };
struct AttackAction : Actions { InputName input = InputName::RB; GHOSTLINE_RECORD(AttackAction) };
struct DefenseAction : Actions { InputName input = InputName::LB; GHOSTLINE_RECORD(DefenseAction) };
struct LockOnAction : Actions { InputName input = InputName::RightStickClick; GHOSTLINE_RECORD(LockOnAction) };
struct JumpAction : Actions {
    InputName input = InputName::X;
    bool jumpAirControl = true;
    float jumpForward = 4;
    float jumpForce = 4;
    float staminaCost = 30;
    float recoveryDelay = 1;  ///< seconds
    GHOSTLINE_RECORD(JumpAction)
};
struct RollAction : Actions {
    InputName input = InputName::B;
    float staminaCost = 25;
    float recoveryDelay = 2;
    GHOSTLINE_RECORD(RollAction)
};
struct CrouchAction : Actions {
    InputName input = InputName::Y;
    bool pressToCrouch = true;
    GHOSTLINE_RECORD(CrouchAction)
};
struct SprintAction : Actions {
    InputName input = InputName::LeftStickClick;
    float staminaCost = 0.5f;
    float recoveryDelay = 0.25f;
    GHOSTLINE_RECORD(SprintAction)
};

struct ActionsController {
    InteractAction Interact;
    AttackAction Attack;
    DefenseAction Defense;
    LockOnAction LockOn;
    JumpAction Jump;
    RollAction Roll;
    CrouchAction Crouch;
    SprintAction Sprint;
    GHOSTLINE_RECORD(ActionsController)
};

}  // namespace game
