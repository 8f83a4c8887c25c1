#pragma once
// FirstPersonInputSource: what the first-person kit reads from the game's input component
// each frame. The kit does not know where the values come from (on-screen buttons, a
// stick, the keyboard); the component on the player object that implements this decides.
#include <cstdint>

namespace engine {

/// One frame of first-person commands. Axes are -1..1 (look may exceed 1 for fast drags:
/// it is a per-frame amount, already scaled for frame time).
struct FirstPersonCommands {
    float moveX = 0, moveY = 0;  ///< sideways (right +) and forward (+) walking
    float lookX = 0, lookY = 0;  ///< yaw (right +) and pitch (up +) this frame
    bool fire = false;           ///< trigger held
    bool zoom = false;           ///< aim down the sights held
    bool jump = false;
    bool crouch = false;
    bool sprint = false;
    bool use = false;            ///< the use action (held; the player acts on its press)
    float lean = 0;              ///< -1 leans left, +1 right (held)
    bool prone = false;          ///< lie down / get up (held; the walker acts on its press)
};

class FirstPersonInputSource {
public:
    virtual ~FirstPersonInputSource() = default;
    /// This frame's commands (valid after the source's own Update; readers run in any order,
    /// so they see this frame's or last frame's values).
    virtual FirstPersonCommands firstPersonCommands() const = 0;
    /// The pending reload request, cleared by the call: the weapon in hand asks every frame.
    virtual bool takeReloadRequest() = 0;
};

}  // namespace engine
