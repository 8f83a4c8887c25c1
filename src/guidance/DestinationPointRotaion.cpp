/*
 * Advances one running offset each frame and writes it to both texture axes of the first few
 * materials.
 */
#include "guidance/DestinationPointRotaion.h"

#include "platform/scene/Time.h"

namespace game {

GHOSTLINE_REFLECT(DestinationPointRotaion, t) {
    t.field("destinationPoint_Materials", &DestinationPointRotaion::destinationPoint_Materials)
        .field("speed", &DestinationPointRotaion::speed);
}

void DestinationPointRotaion::Update() {
    speed += kScrollSpeed * engine::Time::deltaTime();
    // A shorter list caps the loop: with two materials n is 2, so no index passes the end.
    const size_t n = std::min(destinationPoint_Materials.size(), kScrolled);
    for (size_t i = 0; i < n; ++i)
        if (const engine::Material* m = destinationPoint_Materials[i].get()) m->setMainTextureOffset({speed, speed});
}

}  // namespace game
