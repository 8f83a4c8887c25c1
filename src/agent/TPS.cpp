#include "agent/TPS.h"

#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(TPS, t) {
    t.field("tpsCamera", &TPS::tpsCamera).op("StopEnemyFiring", &TPS::StopEnemyFiring);
}

void TPS::StopEnemyFiring() {
    if (!tpsCamera) return;
    engine::Transform& cam = tpsCamera->transform();
    engine::Vec3 p = cam.position();
    p.y -= 2;
    cam.setPosition(p);
}

}  // namespace game
