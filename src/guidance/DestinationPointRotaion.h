#pragma once
// DestinationPointRotaion: scrolls the goal marker's textures diagonally at 0.2 texture
// widths per second of scaled time (materials 0, 1 and 2 of its list; the others and the
// empty entries are left alone). Materials are shared: every renderer that uses them
// scrolls with them.
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <vector>

namespace game {

class DestinationPointRotaion : public engine::Component {
    GHOSTLINE_COMPONENT(DestinationPointRotaion, engine::Component)
public:
    /// Texture widths per second.
    static constexpr float kScrollSpeed = 0.2f;
    static constexpr size_t kScrolled = 3;

    std::vector<engine::AssetRef<engine::Material>> destinationPoint_Materials;
    float speed = 0;  ///< the offset reached so far, in texture widths

    void Update() override;
};

}  // namespace game
