#pragma once
// Fixture for the physics tests: an engine, quick builders for objects with colliders and
// bodies, and ContactLog, a component that writes every physics callback it receives into
// one shared list ("<object>.<Hook>(<other object>)") and can act from inside a callback.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace physicstest {

using namespace engine;

class ContactLog : public Component {
    GHOSTLINE_COMPONENT(ContactLog, Component)
public:
    static std::vector<std::string>& lines();
    /// Runs `fn` right after `hook` was logged ("OnTriggerEnter", ...).
    ContactLog& on(std::string hook, std::function<void(ContactLog&, Collider&)> fn) {
        actions[std::move(hook)] = std::move(fn);
        return *this;
    }
    std::map<std::string, std::function<void(ContactLog&, Collider&)>> actions;
    Collision lastCollision;  ///< copy of the latest collision (contacts not kept)
    std::vector<ContactPoint> lastContacts;

    void OnTriggerEnter(Collider& o) override { log("OnTriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { log("OnTriggerStay", o); }
    void OnTriggerExit(Collider& o) override { log("OnTriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override { logCollision("OnCollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { logCollision("OnCollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { logCollision("OnCollisionExit", c); }

private:
    void log(const char* hook, Collider& other);
    void logCollision(const char* hook, const Collision& c);
};

/// Counts of each "<object>.<Hook>(<other>)" line.
std::map<std::string, int> countLines(const std::vector<std::string>& lines);

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { ContactLog::lines().clear(); }

    GameObject* object(const std::string& name, Vec3 position = Vec3(0));
    BoxCollider* box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false);
    SphereCollider* sphere(const std::string& name, Vec3 position, float radius, bool trigger = false);
    CapsuleCollider* capsule(const std::string& name, Vec3 position, float radius, float height, bool trigger = false);
    Rigidbody* body(GameObject& g, bool kinematic, bool gravity = true);
    ContactLog* logOn(GameObject& g);
    /// Frames of exactly one fixed step each.
    void steps(int n);

    Engine engine;
};

}  // namespace physicstest
