/*
 * Switches a melee item between being held and lying in the world. Awake gathers the parts on the
 * object and applies the starting state. Enabling turns off the pick-up sphere and physics;
 * disabling turns them on, and Update freezes the item once it has come to rest.
 */
#include "charkit/CollectableMelee.h"

#include "charkit/MeleeItem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(CollectableMelee, t) {
    t.field("startUsing", &CollectableMelee::startUsing)
        .field("destroyOnDrop", &CollectableMelee::destroyOnDrop)
        .field("message", &CollectableMelee::message)
        .field("handler", &CollectableMelee::handler)
        .field("usingPhysics", &CollectableMelee::usingPhysics)
        .op("EnableMeleeItem", &CollectableMelee::EnableMeleeItem)
        .op("DisableMeleeItem", &CollectableMelee::DisableMeleeItem);
}

void CollectableMelee::Awake() {
    engine::GameObject& g = gameObject();
    _meleeItem = g.getComponent<MeleeItem>();
    if (!_meleeItem) _meleeItem = g.getComponentInChildren<MeleeItem>(true);
    _rigidbody = g.getComponent<engine::Rigidbody>();
    _sphere = g.getComponent<engine::SphereCollider>();
    // The first collider that is not the pick-up sphere is taken as the item's solid body.
    for (engine::Collider* c : g.getComponents<engine::Collider>())
        if (c != _sphere.get()) {
            _collider = c;
            break;
        }
    if (startUsing) EnableMeleeItem();
    else DisableMeleeItem();
}

void CollectableMelee::EnableMeleeItem() {
    // CharacterMelee reads a disabled sphere as an item no longer in reach.
    if (_sphere) _sphere->setEnabled(false);
    if (_rigidbody) {
        _rigidbody->isKinematic = true;
        _rigidbody->useGravity = false;
    }
    if (_collider) {
        _collider->setEnabled(false);
        _collider->isTrigger = true;
    }
    usingPhysics = false;
}

void CollectableMelee::DisableMeleeItem() {
    if (_sphere) {
        _sphere->isTrigger = true;
        _sphere->setEnabled(true);
    }
    if (_collider) {
        _collider->isTrigger = false;
        _collider->setEnabled(true);
    }
    if (_rigidbody) {
        _rigidbody->isKinematic = false;
        _rigidbody->useGravity = true;
        // A body still asleep would be frozen by the next Update before it could fall.
        _rigidbody->WakeUp();
    }
    usingPhysics = true;
    if (_meleeItem) _meleeItem->active = false;
}

void CollectableMelee::Update() {
    // At rest the body and its solid collider are switched off, but the sphere stays on, so the
    // item can still be picked up.
    if (!usingPhysics || !_rigidbody || !_rigidbody->IsSleeping()) return;
    usingPhysics = false;
    if (_collider) _collider->setEnabled(false);
    _rigidbody->isKinematic = true;
    _rigidbody->useGravity = false;
}

}  // namespace game
