#include "platform/physics/RaycastVehicle.h"

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/GameObject.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace engine {
using namespace physics_detail;

namespace {

/// The wheels' rays: the closest solid hit that is not the vehicle's own.
struct WheelRaycaster final : btVehicleRaycaster {
    btDynamicsWorld* world = nullptr;
    const Proxy* self = nullptr;

    struct Closest final : btCollisionWorld::ClosestRayResultCallback {
        const Proxy* self;
        Closest(const btVector3& from, const btVector3& to, const Proxy* s) : ClosestRayResultCallback(from, to), self(s) {
            m_collisionFilterGroup = -1;  // a proxy's Bullet mask is its layer bit (layerBitOf): every layer
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const auto* p = static_cast<const Proxy*>(r.m_collisionObject->getUserPointer());
            if (p && (p == self || p->trigger || p->controller || (self && p->owner == self->owner))) return 1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        Closest cb(from, to, self);
        world->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        // The vehicle only tests for a hit here (it treats the ground as fixed).
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }
};

btRaycastVehicle::btVehicleTuning toBt(const VehicleTuning& t) {
    btRaycastVehicle::btVehicleTuning b;
    b.m_suspensionStiffness = t.suspensionStiffness;
    b.m_suspensionCompression = t.dampingCompression;
    b.m_suspensionDamping = t.dampingRelaxation;
    b.m_frictionSlip = t.frictionSlip;
    b.m_maxSuspensionTravelCm = t.maxSuspensionTravel * 100;
    b.m_maxSuspensionForce = t.maxSuspensionForce;
    return b;
}

}  // namespace

struct RaycastVehicle::Action final : btActionInterface {
    PhysicsWorld::Impl* world = nullptr;
    Ref<Rigidbody> chassis;
    const std::vector<WheelSetup>* wheels = nullptr;
    VehicleTuning tuning;
    btRaycastVehicle::btVehicleTuning btTuning;
    WheelRaycaster raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRigidBody* bound = nullptr;
    float steering = 0, engine = 0, brake = 0;  ///< radians, newtons

    /// Builds the Bullet vehicle on the chassis' present body (the body's frame may sit
    /// off the object's origin: mounts are given in the object's space).
    void bind(BodySlot& slot) {
        btRigidBody* body = slot.body.get();
        vehicle = std::make_unique<btRaycastVehicle>(btTuning, body, &raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);
        const Pose toBody = slot.frame.inverse();
        const Vec3 down = toBody.rotation * Vec3(0, -1, 0);
        const Vec3 axle = toBody.rotation * Vec3(-1, 0, 0);
        for (const WheelSetup& w : *wheels) {
            btWheelInfo& info = vehicle->addWheel(physics_detail::toBt(toBody.position + toBody.rotation * w.mount),
                                                  physics_detail::toBt(down), physics_detail::toBt(axle),
                                                  tuning.suspensionRestLength, w.radius, btTuning, w.steered);
            info.m_rollInfluence = tuning.rollInfluence;
        }
        raycaster.self = &slot.proxy;
        bound = body;
        // Thin level geometry and a tumbling chassis: sweep a sphere of about half the
        // chassis' smallest size whenever it moves more than that in a step.
        btVector3 lo, hi;
        body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        const float smallest = std::max(0.05f, std::min({size.x(), size.y(), size.z()}));
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.4f);
    }

    void updateAction(btCollisionWorld* collisionWorld, btScalar dt) override {
        Rigidbody* rb = chassis.get();
        BodySlot* slot = rb ? Access::slot(*rb) : nullptr;
        if (!slot || !slot->body || slot->isKinematic || !slot->proxy.inWorld) return;
        if (slot->body.get() != bound) bind(*slot);
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            const WheelSetup& w = (*wheels)[static_cast<size_t>(i)];
            vehicle->setSteeringValue(w.steered ? steering : 0, i);
            vehicle->applyEngineForce(w.driven ? engine : 0, i);
            vehicle->setBrake(brake, i);
        }
        if (engine != 0) bound->activate(true);
        vehicle->updateAction(collisionWorld, dt);
        if (tuning.uprightStiffness > 0) keepUpright(dt);
    }

    /// A rider's balance: turns the chassis' up axis back toward the world's and damps
    /// the tipping, leaving the turn about the vertical alone.
    void keepUpright(float dt) {
        const btVector3 worldUp(0, 1, 0);
        const btVector3 up = bound->getWorldTransform().getBasis().getColumn(1);
        btVector3 w = bound->getAngularVelocity();
        const btVector3 tipping = w - worldUp * w.dot(worldUp);
        w += (up.cross(worldUp) * tuning.uprightStiffness - tipping * tuning.uprightDamping) * dt;
        bound->setAngularVelocity(w);
    }

    void debugDraw(btIDebugDraw*) override {}
};

RaycastVehicle::RaycastVehicle(Rigidbody& chassis, std::vector<WheelSetup> wheels, const VehicleTuning& tuning)
    : wheels_(std::move(wheels)), action_(std::make_unique<Action>()) {
    Action& a = *action_;
    a.world = &chassis.gameObject().engine().subsystem<PhysicsWorld>().impl();
    a.chassis = &chassis;
    a.wheels = &wheels_;
    a.tuning = tuning;
    a.btTuning = toBt(tuning);
    a.raycaster.world = &a.world->world;
    a.world->world.addAction(&a);
}

RaycastVehicle::~RaycastVehicle() { action_->world->world.removeAction(action_.get()); }

void RaycastVehicle::setSteering(float degrees) { action_->steering = glm::radians(degrees); }
void RaycastVehicle::setEngineForce(float newtons) { action_->engine = newtons; }
void RaycastVehicle::setBrake(float newtons) { action_->brake = newtons; }

float RaycastVehicle::speedKmh() const {
    return action_->vehicle ? static_cast<float>(action_->vehicle->getCurrentSpeedKmHour()) : 0.0f;
}

bool RaycastVehicle::wheelOnGround(size_t i) const {
    const auto& v = action_->vehicle;
    return v && i < wheels_.size() && v->getWheelInfo(static_cast<int>(i)).m_raycastInfo.m_isInContact;
}

Vec3 RaycastVehicle::wheelPosition(size_t i) const {
    const auto& v = action_->vehicle;
    if (!v || i >= wheels_.size() || !action_->bound) return Vec3(0);
    // From the chassis as it is now (the vehicle posed its wheels before the step moved
    // it) and the suspension as the step left it. Not updateWheelTransform: that clears
    // the wheel's ground contact.
    const btWheelInfo& w = v->getWheelInfo(static_cast<int>(i));
    const btVector3 local = w.m_chassisConnectionPointCS + w.m_wheelDirectionCS * w.m_raycastInfo.m_suspensionLength;
    return physics_detail::toGl(action_->bound->getWorldTransform() * local);
}

Quat RaycastVehicle::wheelRotation(size_t i) const {
    const auto& v = action_->vehicle;
    if (!v || i >= wheels_.size() || !action_->bound) return Quat(1, 0, 0, 0);
    const btWheelInfo& w = v->getWheelInfo(static_cast<int>(i));
    const Quat body = physics_detail::toGl(action_->bound->getWorldTransform().getRotation());
    return body * glm::angleAxis(w.m_steering, Vec3(0, 1, 0)) * glm::angleAxis(w.m_rotation, Vec3(1, 0, 0));
}

}  // namespace engine
