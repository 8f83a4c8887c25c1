// Fuzz target: one model file (binary glTF, or glTF text with embedded buffers) read as the
// game reads a model: meshes, materials, pictures, the skin and its clips, every index and
// size checked. Anything may be refused with a message; nothing may crash, hang or leak.
// Whatever loads is sampled like the renderer and a clip player would read it.
#include "platform/render/Model.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::unique_ptr<engine::Model> m = engine::Model::parse(data, size, "fuzz.glb", error);
    if (!m) return 0;
    float sum = 0;
    for (uint32_t i : m->indices()) sum += m->vertices()[i].position[0];
    for (const engine::ModelSkinVertex& v : m->skinVertices())
        sum += m->joints()[static_cast<size_t>(v.joints[0])].reach * v.weights[0];
    for (const engine::ModelClip& c : m->clips())
        for (const engine::ModelChannel& ch : c.channels) sum += ch.sample(c.length * 0.5f).x;
    return sum == 12345.678f ? 1 : 0;
}
