/*
 * Mirrors collider and rigidbody components into a Box2D world, steps it, and carries the results
 * back as transforms, velocities and callbacks. Adding a collider only queues its slot; sync
 * attaches queued slots, compares live components with the values remembered in slots and bodies,
 * and moves or rebuilds what differs. A fixed step syncs with field checks, applies pending
 * forces, steps, writes back, collects contacts and then delivers events. Queries go through
 * ensureSynced, which runs a sync without field checks when structure or poses have changed.
 * Remembered transform versions tell moves made elsewhere from those the solver's results caused.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include "platform/physics/ContactDelivery.h"
#include "platform/physics/CurrentSubsystem.h"
#include "platform/physics/PhysicsWorld2DImpl.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
using namespace physics_detail;

namespace {


b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 toGl(const b2Vec2& v) { return {v.x, v.y}; }

/// The object's placement in the 2D world: x, y and the angle about Z in radians.
struct Pose2D {
    Vec2 position;
    float angle;
};

Pose2D poseOf(const Transform& t) {
    Vec3 p = t.position();
    // The angle is read from where the turned right axis points in the XY plane. A quarter turn
    // about Z sends it to (0, 1, 0), giving atan2(1, 0), or pi/2.
    Vec3 right = t.rotation() * math::kRight;
    return {{p.x, p.y}, std::atan2(right.y, right.x)};
}

// Turns v counter-clockwise by a radians; callers pass a negated body angle to bring a world
// offset into that body's frame.
Vec2 rotate(Vec2 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Slot2D* slotOf(b2Fixture* f) { return reinterpret_cast<Slot2D*>(f->GetUserData().pointer); }

}  // namespace

namespace physics_detail {

// Replaces Box2D's own category and mask test, so the layer matrix alone decides. It reads the
// layers remembered in the slots, so a changed layer counts once sync has rebuilt the fixture.
bool Filter2D::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Slot2D* sa = slotOf(a);
    Slot2D* sb = slotOf(b);
    if (!sa || !sb) return false;
    return layers->collides(sa->layer, sb->layer);
}

}  // namespace physics_detail

// Reads the owner's gravity and layers during the owner's construction, which works because both
// are declared before impl_ and so are already initialised.
PhysicsWorld2D::Impl::Impl(PhysicsWorld2D& o, Engine& e) : owner(o), engine(e), world(toB2(o.gravity())) {
    filter.layers = &o.layers();
    world.SetContactFilter(&filter);
    layersVersion = o.layers().version();
}

// Components are reached through their ids, not the stored pointers, so one that no longer
// resolves is skipped.
PhysicsWorld2D::Impl::~Impl() {
    // Box2D frees its bodies with the world; the components only need to forget us.
    for (auto& s : slots)
        if (auto* c = static_cast<Collider2D*>(Object::resolve(s->id))) Access2D::slot(*c) = nullptr;
    for (auto& b : bodies)
        if (auto* rb = static_cast<Rigidbody2D*>(Object::resolve(b->id))) Access2D::slot(*rb) = nullptr;
}

// ---- structure -----------------------------------------------------------------------------

void PhysicsWorld2D::Impl::attach(Slot2D& s) {
    Collider2D& c = *s.collider;
    Transform& t = c.transform();
    // From here to the scale, the slot remembers what the fixture is built from; sync compares
    // against these values to decide on a rebuild.
    s.trigger = c.isTrigger;
    s.layer = c.gameObject().layer();
    s.parent = t.parent();
    s.version = t.version();
    s.kind = Access2D::shape(c, s.size);
    s.offset = c.offset;
    s.scale = glm::abs(t.lossyScale());
    s.body = nullptr;
    // The search starts at the collider's own object and climbs, so the nearest rigidbody wins.
    // One without a slot is not registered with the world and is passed over.
    for (Transform* a = &t; a && !s.body; a = a->parent())
        if (auto* rb = a->gameObject().getComponent<Rigidbody2D>(); rb && Access2D::slot(*rb)) s.body = Access2D::slot(*rb);

    Pose2D pose = poseOf(t);
    b2Body* target;
    Vec2 at{0};
    float angle = 0;
    if (s.body) {
        target = s.body->body;
        // The body's pose comes from its transform, not from Box2D, because sync attaches
        // colliders before it moves the bodies.
        Pose2D bp = poseOf(s.body->rb->transform());
        // Takes the world offset into the body's frame. With the body at (2, 0) turned 90 degrees
        // and the collider at (2, 1), the offset (0, 1) turned back becomes (1, 0).
        at = rotate(pose.position - bp.position, -bp.angle);
        angle = pose.angle - bp.angle;
        s.relative[0] = at.x;
        s.relative[1] = at.y;
        s.relative[2] = angle;
    } else {
        // The static body takes the collider's whole pose, so at and angle stay zero and a later
        // move needs only SetTransform, not a new fixture.
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(pose.position);
        def.angle = pose.angle;
        s.own = world.CreateBody(&def);
        target = s.own;
    }
    Vec2 scale{s.scale.x, s.scale.y};
    // The offset is scaled first and turned second: offset (1, 0) with scale 2 and a 90 degree
    // angle lands at (0, 2) from at.
    Vec2 centre = at + rotate(s.offset * scale, angle);
    b2FixtureDef fd;
    fd.isSensor = s.trigger;
    // Unit density makes a fixture's mass equal its area. That only sets proportions, as
    // refreshMass replaces the total with the component's mass.
    fd.density = 1;
    fd.friction = 0.4f;
    // The raw pointer stays valid while the slot vector grows or swaps, because the slots are held
    // by unique_ptr and do not move themselves.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    b2PolygonShape box;
    b2CircleShape circle;
    if (s.kind == 0) {
        // Size (2, 1) with scale (3, 1) gives half extents (3, 0.5). The floor keeps a zero size
        // or scale from making a polygon without area.
        Vec2 half = glm::max(glm::abs(s.size) * scale * 0.5f, Vec2(0.005f));
        box.SetAsBox(half.x, half.y, toB2(centre), angle);
        fd.shape = &box;
    } else {
        circle.m_p = toB2(centre);
        // A circle cannot stretch into an ellipse, so the larger axis scale counts: size.x 0.5
        // with scale (2, 3) gives radius 1.5.
        circle.m_radius = std::max(std::fabs(s.size.x) * std::max(scale.x, scale.y), 0.005f);
        fd.shape = &circle;
    }
    // CreateFixture clones the shape, so the local box and circle may go out of scope afterwards.
    s.fixture = target->CreateFixture(&fd);
    if (s.body) {
        s.body->slots.push_back(&s);
        s.body->massDirty = true;
    }
    s.attached = true;
}

// Undoes attach for either kind of owner. The owning Box2D body must still exist, since the
// fixture is destroyed through it. A slot that was never attached has neither body and passes
// through harmlessly.
void PhysicsWorld2D::Impl::detach(Slot2D& s) {
    if (s.own) {
        world.DestroyBody(s.own);  // takes the fixture with it
        s.own = nullptr;
    } else if (s.body && s.fixture) {
        s.body->body->DestroyFixture(s.fixture);
        std::erase(s.body->slots, &s);
        s.body->massDirty = true;
    }
    s.fixture = nullptr;
    s.body = nullptr;
    s.attached = false;
}

void PhysicsWorld2D::Impl::reattach(Slot2D& s) {
    detach(s);
    // Only the removal happens now; the next sync builds the new fixture. The search keeps a slot
    // from being queued twice, as when addBody reattaches a collider that addCollider has just
    // queued.
    if (std::find(pendingAttach.begin(), pendingAttach.end(), &s) == pendingAttach.end()) pendingAttach.push_back(&s);
    structureDirty = true;
}

void PhysicsWorld2D::Impl::refreshMass(Body2D& b) {
    b2Body& body = *b.body;
    // Recomputes mass, centre and inertia from the fixtures, which clears any amount set earlier
    // before the scaling below.
    body.ResetMassData();
    if (body.GetType() == b2_dynamicBody) {
        // The fixtures give the shape of the mass; the component gives its amount.
        b2MassData md;
        body.GetMassData(&md);
        // Box2D would take a mass of zero or less as 1, so a tiny positive one is used instead.
        float mass = std::max(b.rb->mass, 1e-6f);
        if (md.mass > 0) {
            // Inertia grows in proportion to mass when the shape stays the same: an area mass of 4
            // with inertia 8 and a component mass of 2 gives inertia 4.
            md.I = md.I * mass / md.mass;
        } else {
            // Without shape mass there is nothing to scale. The nominal inertia, 0.2 for mass 2,
            // lets torque turn the body, which zero inertia would not.
            md.center = b2Vec2(0, 0);
            md.I = 0.1f * mass;
        }
        md.mass = mass;
        body.SetMassData(&md);
    }
    // The component's raw value is remembered, not the clamped one; otherwise a mass of 0 would
    // look changed at every check.
    b.mass = b.rb->mass;
    b.massDirty = false;
}

// Pushes the rigidbody's settings into its Box2D body. With force, type and velocity are pushed
// even if they match the remembered values, as a new body needs.
void PhysicsWorld2D::Impl::applyBodyFields(Body2D& b, bool force) {
    Rigidbody2D& rb = *b.rb;
    b2Body& body = *b.body;
    if (force || rb.bodyType != b.type) {
        body.SetType(rb.bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                     : rb.bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                 : b2_staticBody);
        b.type = rb.bodyType;
        // SetType recomputes mass from the fixture densities, so the component's mass has to be
        // put in again.
        b.massDirty = true;
    }
    if (b.massDirty || rb.mass != b.mass) refreshMass(b);
    body.SetGravityScale(rb.gravityScale);
    body.SetLinearDamping(std::max(rb.drag, 0.0f));
    body.SetAngularDamping(std::max(rb.angularDrag, 0.0f));
    body.SetFixedRotation(hasFlag(rb.constraints, RigidbodyConstraints2D::FreezeRotation));
    // writeBack leaves the component and the remembered velocity equal, so a difference means a
    // new value was written since. Otherwise the solver's value stays, and the spin is spared a
    // round trip through degrees.
    if (force || rb.velocity != b.velocity || rb.angularVelocity != b.angularVelocity) {
        Vec2 v = rb.velocity;
        if (hasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
        if (hasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
        body.SetLinearVelocity(toB2(v));
        body.SetAngularVelocity(rb.angularVelocity * math::kDeg2Rad);
        if (v != Vec2(0) || rb.angularVelocity != 0) body.SetAwake(true);
    }
    b.gravityScale = rb.gravityScale;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.constraints = rb.constraints;
    b.velocity = rb.velocity;
    b.angularVelocity = rb.angularVelocity;
}

// Colliders are settled before bodies, because attaching and detaching mark a body's mass dirty
// and the body loop then refreshes it in the same pass. Without fields, changed component settings
// wait for the next fixed step.
void PhysicsWorld2D::Impl::sync(bool fields) {
    // Box2D remembers earlier filter answers for existing pairs, so a changed matrix needs each
    // fixture filtered again.
    if (owner.layers().version() != layersVersion) {
        layersVersion = owner.layers().version();
        for (auto& s : slots)
            if (s->fixture) s->fixture->Refilter();
    }
    auto attachPending = [&] {
        while (!pendingAttach.empty()) {
            std::vector<Slot2D*> list;
            // Swapping the queue out first means that a slot queued during an attach lands in the
            // emptied vector for the next pass and does not disturb this loop.
            list.swap(pendingAttach);
            for (Slot2D* s : list)
                if (!s->attached) attach(*s);
        }
    };
    attachPending();
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot2D& s = *slots[i];
        if (!s.attached) continue;
        Collider2D& c = *s.collider;
        Transform& t = c.transform();
        // A new parent can mean a different owning body, so the slot is rebuilt even if its pose
        // stayed the same.
        bool changed = t.parent() != s.parent;
        if (fields && !changed) {
            Vec2 size;
            uint8_t kind = Access2D::shape(c, size);
            changed = kind != s.kind || size != s.size || c.offset != s.offset || c.isTrigger != s.trigger ||
                      c.gameObject().layer() != s.layer;
        }
        if (!changed && t.version() != s.version) {
            s.version = t.version();
            // Scale is baked into the shape's vertices or radius, so a change needs a new fixture.
            if (glm::abs(t.lossyScale()) != s.scale) {
                changed = true;
            } else if (s.own) {
                Pose2D p = poseOf(t);
                s.own->SetTransform(toB2(p.position), p.angle);
            } else if (s.body) {
                // Only movement relative to the body matters. If the body goes from (0, 0) to (5,
                // 0) and its child from (1, 0) to (6, 0), the relative place stays (1, 0) and the
                // fixture is kept. The tolerance absorbs rounding.
                Pose2D bp = poseOf(s.body->rb->transform()), p = poseOf(t);
                Vec2 at = rotate(p.position - bp.position, -bp.angle);
                changed = std::fabs(at.x - s.relative[0]) > 1e-4f || std::fabs(at.y - s.relative[1]) > 1e-4f ||
                          std::fabs(p.angle - bp.angle - s.relative[2]) > 1e-4f;
            }
        }
        if (changed) reattach(s);
    }
    // Rebuilds the slots detached in the loop above, so that no query or step runs with them
    // absent.
    attachPending();
    for (auto& bp : bodies) {
        Body2D& b = *bp;
        if (fields || b.massDirty) applyBodyFields(b, false);
        Transform& t = b.rb->transform();
        // writeBack records the version after its own write, so a mismatch means something else
        // moved the object. The body is placed there and woken to react to its new surroundings.
        if (t.version() != b.version) {
            b.version = t.version();
            Pose2D p = poseOf(t);
            b.body->SetTransform(toB2(p.position), p.angle);
            b.body->SetAwake(true);
        }
    }
    // Cleared at the end because reattach sets it during the loop above. Together with the epoch
    // it lets ensureSynced return at once until something changes.
    structureDirty = false;
    syncedEpoch = Transform::poseEpoch();
}

void PhysicsWorld2D::Impl::writeBack() {
    for (auto& bp : bodies) {
        Body2D& b = *bp;
        b2Body& body = *b.body;
        Rigidbody2D& rb = *b.rb;
        if (body.GetType() == b2_dynamicBody) {
            // Frozen axes: the solver has no per-axis lock, so the coordinate is put back.
            b2Vec2 p = body.GetPosition();
            b2Vec2 v = body.GetLinearVelocity();
            bool fx = hasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionX);
            bool fy = hasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionY);
            // If the solver pushes a body held at x = 3 to 3.2, x returns to 3 and its x velocity
            // to zero, leaving the other axis as solved.
            if (fx || fy) {
                if (fx) p.x = b.heldPosition.x, v.x = 0;
                if (fy) p.y = b.heldPosition.y, v.y = 0;
                body.SetTransform(p, body.GetAngle());
                body.SetLinearVelocity(v);
            }
            // A sleeping body has not moved, so its transform is left untouched.
            if (body.IsAwake()) {
                Transform& t = rb.transform();
                Vec3 wp = t.position();
                // Box2D knows only x, y and the turn about Z; depth and the other two angles are
                // carried over from the transform.
                Vec3 e = t.eulerAngles();
                e.z = body.GetAngle() * math::kRad2Deg;
                t.setPositionAndRotation({p.x, p.y, wp.z}, math::euler(e));
                // Without this the next sync would take the solver's own result for an outside
                // move, and reset and wake the body after every step.
                b.version = t.version();
            }
        }
        // Component and remembered copy are set together, so that applyBodyFields can recognise a
        // later write by their difference.
        rb.velocity = b.velocity = toGl(body.GetLinearVelocity());
        rb.angularVelocity = b.angularVelocity = body.GetAngularVelocity() * math::kRad2Deg;
    }
}

// ---- contacts ------------------------------------------------------------------------------

void PhysicsWorld2D::Impl::collect() {
    tracker.begin();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        // The list also holds pairs whose broadphase boxes overlap while their shapes do not
        // touch.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        Slot2D* sa = slotOf(c->GetFixtureA());
        Slot2D* sb = slotOf(c->GetFixtureB());
        if (!sa || !sb) continue;
        // The velocity from before the step is reported, because the solver has already changed
        // the current one in resolving the hit. A collider without a body counts as standing
        // still.
        auto velocity = [](const Slot2D& s) { return s.body ? Vec3(s.body->preStepVelocity, 0) : Vec3(0); };
        bool trigger = sa->trigger || sb->trigger;
        // Sensors produce no manifold, so the overlap is recorded without a contact point.
        if (trigger) {
            tracker.add(packId(sa->id), packId(sb->id), true, velocity(*sa), velocity(*sb), Vec3(0), nullptr);
            continue;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // The world manifold's arrays have a fixed size; only the first pointCount entries are
        // filled.
        int n = c->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i) {
            // Box2D's normal points from A to B; ours from b toward a.
            StoredContact sc{{wm.points[i].x, wm.points[i].y, 0}, {-wm.normal.x, -wm.normal.y, 0}, wm.separations[i]};
            tracker.add(packId(sa->id), packId(sb->id), false, velocity(*sa), velocity(*sb), Vec3(0), &sc);
        }
    }
    tracker.finish();
}

void PhysicsWorld2D::Impl::deliver(const PendingEvent& e, bool sideA) {
    // Ids are resolved anew for each side, since a callback run earlier may have destroyed either
    // object; the event is then dropped.
    auto* self = static_cast<Collider2D*>(Object::resolve(unpackId(sideA ? e.touch.a : e.touch.b)));
    auto* other = static_cast<Collider2D*>(Object::resolve(unpackId(sideA ? e.touch.b : e.touch.a)));
    if (!self || !other) return;
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    // The body's object is a second target only when it differs from the collider's own, so that
    // one object is not listed twice.
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();

    Collision2D collision;
    if (!e.touch.trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        contactScratch.clear();
        if (e.kind != ContactEvent::Exit) {
            // This is the other's velocity minus the receiver's: a receiver moving at (3, 0) into
            // something still sees (-3, 0). An Exit event carries neither velocity nor contacts.
            Vec3 rel = sideA ? e.touch.velocityB - e.touch.velocityA : e.touch.velocityA - e.touch.velocityB;
            collision.relativeVelocity = {rel.x, rel.y};
            for (uint32_t k = 0; k < e.touch.contactCount; ++k) {
                const StoredContact& c = tracker.contact(e.touch.contactBegin + k);
                // The stored normal points toward a. Flipping it for side b makes each receiver
                // see a normal pointing toward itself.
                Vec3 n = sideA ? c.normalOnB : -c.normalOnB;
                contactScratch.push_back({{c.point.x, c.point.y}, {n.x, n.y}, c.separation, other, self});
            }
        }
        collision.contacts = contactScratch;
    }
    callReceivers(targets, receiverScratch, hookName(e.touch.trigger, e.kind, true), [&](Component& c) {
        if (e.touch.trigger) {
            switch (e.kind) {
                case ContactEvent::Enter: c.OnTriggerEnter2D(*other); break;
                case ContactEvent::Stay: c.OnTriggerStay2D(*other); break;
                case ContactEvent::Exit: c.OnTriggerExit2D(*other); break;
            }
        } else {
            switch (e.kind) {
                case ContactEvent::Enter: c.OnCollisionEnter2D(collision); break;
                case ContactEvent::Stay: c.OnCollisionStay2D(collision); break;
                case ContactEvent::Exit: c.OnCollisionExit2D(collision); break;
            }
        }
    });
}

bool PhysicsWorld2D::Impl::passes(const Slot2D& s, int32_t mask, bool triggers) const {
    // Masking to 0..31 keeps the shift in range. Layer 3 passes mask 8, since 8 >> 3 is 1. The
    // layer is read live, while the trigger flag is the one remembered when the fixture was built.
    uint32_t layer = static_cast<uint32_t>(s.collider->gameObject().layer()) & 31u;
    return ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0 && (triggers || !s.trigger);
}

// ---- PhysicsWorld2D ------------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D(Engine& engine) : impl_(std::make_unique<Impl>(*this, engine)) {}

PhysicsWorld2D::~PhysicsWorld2D() { CurrentSubsystem<PhysicsWorld2D>::forget(this); }

PhysicsWorld2D& PhysicsWorld2D::current() { return CurrentSubsystem<PhysicsWorld2D>::get(); }

void PhysicsWorld2D::setGravity(Vec2 g) {
    gravity_ = g;
    impl_->world.SetGravity(toB2(g));
}

void PhysicsWorld2D::fixedStep(float dt) {
    Impl& w = *impl_;
    // An empty world skips the whole step.
    if (w.slots.empty() && w.bodies.empty()) return;
    w.sync(true);
    for (auto& bp : w.bodies) {
        Body2D& b = *bp;
        auto& p = Access2D::pending(*b.rb);
        b2Body& body = *b.body;
        if (body.GetType() == b2_dynamicBody) {
            if (p.force != Vec2(0)) body.ApplyForceToCenter(toB2(p.force), true);
            if (p.impulse != Vec2(0)) body.ApplyLinearImpulseToCenter(toB2(p.impulse), true);
            if (p.torque != 0) body.ApplyTorque(p.torque, true);
            if (p.angularImpulse != 0) body.ApplyAngularImpulse(p.angularImpulse, true);
        }
        // Cleared for every body type, so forces queued on a body that is not dynamic do not pile
        // up and burst out when it becomes so.
        p = {};
        // Taken after sync, so it includes velocities written by scripts, but not the impulses
        // just applied, which have reached only the Box2D body.
        b.preStepVelocity = b.rb->velocity;
        // Also taken after sync, so a script can still move a body along a frozen axis; only the
        // solver's movement is undone.
        b.heldPosition = toGl(body.GetPosition());
    }
    // Uses 8 velocity and 3 position iterations.
    w.world.Step(dt, 8, 3);
    w.writeBack();
    w.collect();
    // Callbacks run after Step has returned, because Box2D is locked during it and bodies or
    // fixtures cannot be created or destroyed then. They see the transforms already written back.
    for (const PendingEvent& e : w.tracker.events()) {
        w.deliver(e, true);
        w.deliver(e, false);
    }
}

// Creates only the slot, and a second call for the same collider does nothing. Finding the owner
// waits for sync, so collider and body may be added in either order.
void PhysicsWorld2D::addCollider(Collider2D& c) {
    Impl& w = *impl_;
    if (Access2D::slot(c)) return;
    auto slot = std::make_unique<Slot2D>();
    slot->collider = &c;
    slot->id = c.id();
    slot->index = w.slots.size();
    Access2D::slot(c) = slot.get();
    w.pendingAttach.push_back(slot.get());
    w.slots.push_back(std::move(slot));
    w.structureDirty = true;
}

void PhysicsWorld2D::removeCollider(Collider2D& c) {
    Impl& w = *impl_;
    Slot2D* s = Access2D::slot(c);
    if (!s) return;
    w.detach(*s);
    // The queue holds raw pointers, so the slot must leave it before being freed below.
    std::erase(w.pendingAttach, s);
    Access2D::slot(c) = nullptr;
    size_t i = s->index;
    if (i != w.slots.size() - 1) {
        // Removal takes constant time by moving the last slot into the gap: removing index 1 of 4
        // moves slot 3 there, and its index becomes 1. The slot is freed by pop_back, so s must
        // not be used afterwards.
        std::swap(w.slots[i], w.slots.back());
        w.slots[i]->index = i;
    }
    w.slots.pop_back();
}

void PhysicsWorld2D::addBody(Rigidbody2D& rb) {
    Impl& w = *impl_;
    if (Access2D::slot(rb)) return;
    auto slot = std::make_unique<Body2D>();
    Body2D& b = *slot;
    b.rb = &rb;
    b.id = rb.id();
    b.index = w.bodies.size();
    const Transform& t = rb.transform();
    Vec3 p = t.position();
    Vec3 right = t.rotation() * math::kRight;
    b2BodyDef def;
    // A provisional type; the forced applyBodyFields below sets the component's own.
    def.type = b2_dynamicBody;
    def.position = b2Vec2(p.x, p.y);
    def.angle = std::atan2(right.y, right.x);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body = w.world.CreateBody(&def);
    b.version = t.version();
    Access2D::slot(rb) = &b;
    w.bodies.push_back(std::move(slot));
    w.applyBodyFields(b, true);
    w.structureDirty = true;
    // Colliders below may so far be static or belong to a body higher up. Reattaching makes each
    // look again for its nearest owner.
    for (Collider2D* c : rb.gameObject().getComponentsInChildren<Collider2D>(true))
        if (Slot2D* s = Access2D::slot(*c)) w.reattach(*s);
}

void PhysicsWorld2D::removeBody(Rigidbody2D& rb) {
    Impl& w = *impl_;
    Body2D* b = Access2D::slot(rb);
    if (!b) return;
    // Iterates over a copy because detach erases from b->slots. This must come before DestroyBody,
    // which would free the fixtures that detach still destroys one by one.
    for (Slot2D* s : std::vector<Slot2D*>(b->slots)) w.reattach(*s);
    w.world.DestroyBody(b->body);
    Access2D::slot(rb) = nullptr;
    size_t i = b->index;
    if (i != w.bodies.size() - 1) {
        std::swap(w.bodies[i], w.bodies.back());
        w.bodies[i]->index = i;
    }
    w.bodies.pop_back();
}

// A rigidbody that is not registered counts as not sleeping.
bool PhysicsWorld2D::bodySleeping(const Rigidbody2D& rb) const {
    const Body2D* b = Access2D::slot(rb);
    return b && !b->body->IsAwake();
}

void PhysicsWorld2D::wakeBody(Rigidbody2D& rb) {
    if (Body2D* b = Access2D::slot(rb)) b->body->SetAwake(true);
}

// ---- queries -------------------------------------------------------------------------------

RaycastHit2D PhysicsWorld2D::raycast(Vec2 origin, Vec2 direction, float maxDistance, int32_t mask,
                                     QueryTriggerInteraction q) {
    RaycastHit2D best;
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected too; the default hit is returned.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return best;
    Impl& w = *impl_;
    w.ensureSynced();
    Vec2 d = direction / len;
    // The cap gives an infinite distance a finite end point for Box2D.
    float reach = std::min(maxDistance, 1e5f);
    struct Callback final : b2RayCastCallback {
        Impl* w;
        int32_t mask;
        bool triggers;
        float reach;
        RaycastHit2D* best;
        // Fixtures do not arrive in order of distance. Each accepted hit overwrites best and clips
        // the ray to its fraction, so the last one reported is the nearest. A fraction of 0.25
        // with reach 40 is a distance of 10.
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Slot2D* s = slotOf(f);
            if (!s || !w->passes(*s, mask, triggers)) return -1;  // ignore this fixture
            *best = {toGl(point), toGl(normal), fraction * reach, s->collider};
            return fraction;  // only nearer ones from now on
        }
    } cb;
    cb.w = &w;
    cb.mask = mask;
    cb.triggers = w.hitTriggers(q);
    cb.reach = reach;
    cb.best = &best;
    w.world.RayCast(&cb, toB2(origin), toB2(origin + d * reach));
    return best;
}

Collider2D* PhysicsWorld2D::overlapPoint(Vec2 point, int32_t mask, QueryTriggerInteraction q) {
    Impl& w = *impl_;
    w.ensureSynced();
    struct Callback final : b2QueryCallback {
        Impl* w;
        int32_t mask;
        bool triggers;
        b2Vec2 p;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Slot2D* s = slotOf(f);
            // The box query only finds candidates, so the exact shape is tested too. Returning
            // false ends the search at the first match, which has no particular rank among
            // overlapping colliders.
            if (s && w->passes(*s, mask, triggers) && f->TestPoint(p)) {
                found = s->collider;
                return false;
            }
            return true;
        }
    } cb;
    cb.w = &w;
    cb.mask = mask;
    cb.triggers = w.hitTriggers(q);
    cb.p = toB2(point);
    b2AABB box;
    // The tree is searched with a box, so the point is widened slightly.
    box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
    w.world.QueryAABB(&cb, box);
    return cb.found;
}

int PhysicsWorld2D::overlapCircle(Vec2 center, float radius, int32_t mask, QueryTriggerInteraction q,
                                  std::vector<Collider2D*>& results) {
    results.clear();
    Impl& w = *impl_;
    w.ensureSynced();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    // The circle stays centred on its local origin, and this transform carries the world position.
    b2Transform at(toB2(center), b2Rot(0));
    struct Callback final : b2QueryCallback {
        Impl* w;
        int32_t mask;
        bool triggers;
        const b2CircleShape* circle;
        const b2Transform* at;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Slot2D* s = slotOf(f);
            // A candidate may touch only a corner of the search box, outside the circle, hence the
            // exact test. Child index 0 suffices because attach builds only boxes and circles,
            // which have a single child.
            if (s && w->passes(*s, mask, triggers) &&
                b2TestOverlap(circle, 0, f->GetShape(), 0, *at, f->GetBody()->GetTransform()))
                out->push_back(s->collider);
            // Keeps the search going so that every match is gathered.
            return true;
        }
    } cb;
    cb.w = &w;
    cb.mask = mask;
    cb.triggers = w.hitTriggers(q);
    cb.circle = &circle;
    cb.at = &at;
    cb.out = &results;
    b2AABB box;
    box.lowerBound = toB2(center - Vec2(radius));
    box.upperBound = toB2(center + Vec2(radius));
    w.world.QueryAABB(&cb, box);
    return static_cast<int>(results.size());
}

// Tests this one collider whatever its layer or trigger flag; one without a slot or fixture
// contains nothing.
bool PhysicsWorld2D::colliderContains(const Collider2D& c, Vec2 point) {
    impl_->ensureSynced();
    const Slot2D* s = Access2D::slot(c);
    return s && s->fixture && s->fixture->TestPoint(toB2(point));
}

}  // namespace engine
