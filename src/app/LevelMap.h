#pragma once
// LevelMap: the window's top-down map picture of a level (`ghostline --level N --map`). Once
// the level's object is on, an orthographic camera looks straight down on it, north up,
// framed on the level's solid pieces, over every other camera; the window then leaves out the
// UI, so the picture is the place alone.
#include "platform/render/Bounds.h"

#include <cstdint>

namespace engine {
class Engine;
}

namespace app {

class LevelMap {
public:
    /// The camera's place and half height for a level whose drawn world spans `bounds`, on
    /// a picture `aspect` wide (width over height): the whole level fits with a margin,
    /// centred, the eye above its highest point.
    struct Framing {
        engine::Vec3 position{0};
        float orthographicSize = 1;
        float farClip = 100;
    };
    static Framing frame(const engine::Bounds& bounds, float aspect);

    explicit LevelMap(int32_t level) : level_(level) {}

    /// Puts the camera over the level once its object is active; true from then on.
    bool update(engine::Engine& engine);
    bool placed() const { return placed_; }

private:
    int32_t level_;
    bool placed_ = false;
};

}  // namespace app
