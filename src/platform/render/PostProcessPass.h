#pragma once
// PostProcessPass: a full-screen pass on the camera of the same object. After the camera
// has drawn its image, the renderer draws that image to the output through `material`
// (the image is the pass's input texture), with `parameters` set on top of the
// material's own. The component's enabled flag switches the pass; passes on one camera
// run in component order. Game scripts that own an effect derive from this class.
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <vector>

namespace engine {

class Camera;

class PostProcessPass : public Component {
    GHOSTLINE_COMPONENT(PostProcessPass, Component)
public:
    AssetRef<Material> material;
    /// Per-pass values of the material's named parameters.
    std::vector<MaterialParameter> parameters;

    /// The enabled passes of a camera's object, in component order (for the renderer;
    /// `out` is cleared and reused, so a per-frame caller allocates nothing).
    static void passesOf(const Camera& camera, std::vector<const PostProcessPass*>& out);
};

}  // namespace engine
