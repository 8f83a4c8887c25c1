#pragma once
// ICharacter: what the kit's parts (health bars, lock-on, the ragdoll) read of a character,
// whoever implements it: the controller's melee side for the agent, RagdollStandalone for
// a practice dummy. A component that is a character derives from it as well.
namespace engine {

class GameObject;
class Component;

class ICharacter {
public:
    virtual ~ICharacter() = default;
    virtual float startingHealth() const = 0;
    virtual float currentHealth() const = 0;
    virtual void setCurrentHealth(float value) = 0;
    /// The body is limp (its ragdoll has taken over).
    virtual bool ragdolled() const = 0;
    virtual void setRagdolled(bool value) = 0;
    /// Called by the ragdoll when it takes over the body, when it hands it back, and once
    /// the character stands again.
    virtual void EnableRagdoll() = 0;
    virtual void RagdollGettingUp() = 0;
    virtual void ResetRagdoll() = 0;
    bool isAlive() const { return currentHealth() > 0; }
};

/// The character on `object` or above it, or nullptr.
ICharacter* characterOf(const GameObject& object);

}  // namespace engine
