#pragma once
// PostprocessStarter: the full-screen effect of a camera (the gameplay scene's night
// vision). It is a post pass on the camera of its object: after the camera has drawn,
// the window draws the image to the screen through `material` (inherited; a material
// with the "nightvision" shader gives the green view). Its enabled flag is the switch:
// disabled, the image passes unchanged.
//
// Other components switch it with setEnabled; code that must not depend on this folder
// can switch it as the engine::PostProcessPass it is.
#include "platform/render/PostProcessPass.h"

namespace game {

class PostprocessStarter : public engine::PostProcessPass {
    GHOSTLINE_COMPONENT(PostprocessStarter, engine::PostProcessPass)
};

}  // namespace game
