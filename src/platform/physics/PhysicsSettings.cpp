/*
 * Checks a scene's physics values and copies them into the engine's PhysicsWorld when the
 * component is enabled. Layer pairs are kept as names and turned into indices only at that point,
 * so validation looks up the same names first to report a bad one with its position in the list.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"

namespace engine {

GHOSTLINE_REFLECT_RECORD(LayerPair, t) { t.field("a", &LayerPair::a).field("b", &LayerPair::b); }

GHOSTLINE_REFLECT(PhysicsSettings, t) {
    t.field("gravity", &PhysicsSettings::gravity)
        .field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers)
        .field("ignoredCollisions", &PhysicsSettings::ignoredCollisions)
        .validate([](PhysicsSettings& s) -> std::string {
            for (size_t i = 0; i < s.ignoredCollisions.size(); ++i)
                for (const std::string* name : {&s.ignoredCollisions[i].a, &s.ignoredCollisions[i].b})
                    if (Layers::fromName(*name) < 0)
                        return "ignoredCollisions[" + std::to_string(i) + "]: unknown layer '" + *name + "'";
            return "";
        });
}

void PhysicsSettings::OnEnable() {
    PhysicsWorld& w = gameObject().engine().subsystem<PhysicsWorld>();
    w.setGravity(gravity);
    w.queriesHitTriggers = queriesHitTriggers;
    for (const LayerPair& p : ignoredCollisions) {
        int32_t a = Layers::fromName(p.a), b = Layers::fromName(p.b);
        // An unknown name gives a negative index and only that pair is skipped. Pairs are added to
        // those already ignored, while gravity and the trigger flag replace the old values.
        if (a >= 0 && b >= 0) w.layers().ignore(a, b);
    }
}

}  // namespace engine
