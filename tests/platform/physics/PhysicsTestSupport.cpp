/*
 * Builds the scenes for the 3D physics tests and records the callbacks physics makes. object
 * creates and places a game object; box, sphere and capsule each call it and then add their
 * collider. A ContactLog put on with logOn appends a line per callback to one list shared by all
 * logs, which countLines tallies for the checks.
 */
#include "PhysicsTestSupport.h"

namespace physicstest {

GHOSTLINE_REFLECT(ContactLog, t) {}

std::vector<std::string>& ContactLog::lines() {
    static std::vector<std::string> l;
    return l;
}

// The line goes in before the action runs, so an action that reads lines() finds its own callback
// there already.
void ContactLog::log(const char* hook, Collider& other) {
    lines().push_back(gameObject().name() + "." + hook + "(" + other.gameObject().name() + ")");
    if (auto it = actions.find(hook); it != actions.end()) it->second(*this, other);
}

// Both copies are made before log, so an action can read the collision that set it off. The points
// are kept in lastContacts alone; lastCollision.contacts is emptied.
void ContactLog::logCollision(const char* hook, const Collision& c) {
    lastCollision = c;
    lastContacts.assign(c.contacts.begin(), c.contacts.end());
    lastCollision.contacts = {};
    log(hook, *c.collider);
}

std::map<std::string, int> countLines(const std::vector<std::string>& lines) {
    std::map<std::string, int> n;
    for (auto& l : lines) ++n[l];
    return n;
}

GameObject* PhysicsTest::object(const std::string& name, Vec3 position) {
    GameObject* g = engine.createObject(name);
    g->transform().setPosition(position);
    return g;
}

BoxCollider* PhysicsTest::box(const std::string& name, Vec3 position, Vec3 size, bool trigger) {
    GameObject* g = object(name, position);
    auto* c = g->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
}

SphereCollider* PhysicsTest::sphere(const std::string& name, Vec3 position, float radius, bool trigger) {
    GameObject* g = object(name, position);
    auto* c = g->addComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
}

CapsuleCollider* PhysicsTest::capsule(const std::string& name, Vec3 position, float radius, float height, bool trigger) {
    GameObject* g = object(name, position);
    auto* c = g->addComponent<CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    c->isTrigger = trigger;
    return c;
}

Rigidbody* PhysicsTest::body(GameObject& g, bool kinematic, bool gravity) {
    auto* rb = g.addComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
    return rb;
}

ContactLog* PhysicsTest::logOn(GameObject& g) { return g.addComponent<ContactLog>(); }

void PhysicsTest::steps(int n) {
    for (int i = 0; i < n; ++i) engine.tick(engine.time().fixedDeltaTime);
}

}  // namespace physicstest
