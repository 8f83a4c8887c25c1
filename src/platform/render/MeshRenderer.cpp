#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(MeshRenderer, t) { t.field("mesh", &MeshRenderer::mesh).field("model", &MeshRenderer::model); }

Vec3 MeshRenderer::localExtents(PrimitiveType mesh) {
    switch (mesh) {
        case PrimitiveType::Box: return {0.5f, 0.5f, 0.5f};
        case PrimitiveType::Sphere: return {0.5f, 0.5f, 0.5f};
        case PrimitiveType::Capsule: return {0.5f, 1, 0.5f};
        case PrimitiveType::Cylinder: return {0.5f, 1, 0.5f};
        case PrimitiveType::Plane: return {5, 0, 5};
        case PrimitiveType::Quad: return {0.5f, 0.5f, 0};
    }
    return {0.5f, 0.5f, 0.5f};
}

Bounds MeshRenderer::bounds() const {
    // The world box of a transformed box: each world half size is the sum of the
    // absolute contributions of the local axes.
    Mat4 m = transform().localToWorldMatrix();
    Vec3 centre(0);
    Vec3 e = localExtents(mesh);
    if (model) {
        centre = model->localBounds().center;
        e = model->localBounds().extents;
    }
    Vec3 out(0);
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 col(m[axis]);
        out += glm::abs(col) * e[axis];
    }
    return {Vec3(m * Vec4(centre, 1)), out};
}

}  // namespace engine
