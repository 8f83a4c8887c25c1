/*
 * Ties a weapon to the hit boxes on its three colliders and answers which tags it may hurt. Init
 * must run after the colliders are assigned, because it looks up each box once and keeps the
 * reference. From then on each box found knows its zone and has the weapon as its source, through
 * which the weapon's active state and tag filter can be asked.
 */
#include "charkit/MeleeWeapon.h"

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace game {

GHOSTLINE_REFLECT_RECORD(DamagePercentage, t) {
    t.field("Top", &DamagePercentage::Top).field("Center", &DamagePercentage::Center);
}

GHOSTLINE_REFLECT(MeleeWeapon, t) {
    t.field("ATK_ID", &MeleeWeapon::ATK_ID)
        .field("MoveSet_ID", &MeleeWeapon::MoveSet_ID)
        .field("damage", &MeleeWeapon::damage)
        .field("damagePercentage", &MeleeWeapon::damagePercentage)
        .field("staminaCost", &MeleeWeapon::staminaCost)
        .field("staminaRecoveryDelay", &MeleeWeapon::staminaRecoveryDelay)
        .field("centerSize", &MeleeWeapon::centerSize)
        .field("centerPos", &MeleeWeapon::centerPos)
        .field("top", &MeleeWeapon::top)
        .field("bottom", &MeleeWeapon::bottom)
        .field("center", &MeleeWeapon::center)
        .field("hitProperties", &MeleeWeapon::hitProperties)
        .field("hitTop", &MeleeWeapon::hitTop)
        .field("hitBotton", &MeleeWeapon::hitBotton)
        .field("hitCenter", &MeleeWeapon::hitCenter)
        .field("lockHitBox", &MeleeWeapon::lockHitBox)
        .op("Init", &MeleeWeapon::Init);
}

namespace {
// Returns nullptr when the collider is unset or its object carries no HitBox, so a weapon may lack
// any of the three zones and the matching reference is then empty.
engine::HitBox* boxOn(const engine::Ref<engine::BoxCollider>& c, engine::HitBoxArea area, engine::Component* weapon) {
    if (!c) return nullptr;
    auto* box = c->gameObject().getComponent<engine::HitBox>();
    if (!box) return nullptr;
    box->hitBarPoint = area;
    box->setSource(weapon);
    return box;
}
}  // namespace

void MeleeWeapon::Init() {
    engine::Debug::log("hit");
    hitTop = boxOn(top, engine::HitBoxArea::top, this);
    hitBotton = boxOn(bottom, engine::HitBoxArea::bottom, this);
    hitCenter = boxOn(center, engine::HitBoxArea::center, this);
}

// An empty tag list means no filter, so every tag is damaged. With a list holding only "Enemy",
// "Enemy" passes and "Player" does not.
bool MeleeWeapon::damagesTag(std::string_view tag) const {
    const auto& tags = hitProperties.hitDamageTags;
    return tags.empty() || std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace game
