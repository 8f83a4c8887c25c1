// Fuzz target: one JSON asset file read every way the game reads one: as a scene (built,
// played for two frames and unloaded), as a prefab (its template built and copied), and
// as each data asset (material, animation clip, animator controller). Anything may be
// refused with a message; nothing may crash, hang or leak.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/Material.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneLoader.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Prefabs and pictures the file names are looked up among the game's own assets.
const bool assetsReady = [] {
    engine::AssetRegistry::instance().setRoot(GHOSTLINE_SOURCE_DIR "/assets");
    return true;
}();

const std::string& scratchPath() {
    static const std::string path = "/tmp/ghostline-fuzz-asset-" + std::to_string(::getpid()) + ".json";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)assetsReady;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Engine e;
    std::vector<engine::GameObject*> roots;
    std::string error;
    if (engine::SceneLoader::loadText(e, text, "fuzz.json", roots, error)) {
        e.adoptRoots(roots);
        e.tick(1.0f / 60.0f);
        e.tick(1.0f / 60.0f);
        e.unloadScene();
    }

    // The data kinds read from a file, as the asset registry does.
    std::ofstream(scratchPath(), std::ios::binary | std::ios::trunc) << text;
    for (const engine::AssetKind* kind : {engine::Prefab::assetKind(), engine::Material::assetKind(),
                                          engine::AnimationClip::assetKind(), engine::AnimatorController::assetKind()}) {
        std::unique_ptr<engine::Asset> asset = kind->load(scratchPath(), error);
        if (auto* prefab = dynamic_cast<engine::Prefab*>(asset.get())) {
            // A template per engine: a fresh engine, so no template outlives its prefab.
            engine::Engine pe;
            if (pe.prefabTemplate(*prefab, &error)) {
                pe.Instantiate(*prefab);
                pe.tick(1.0f / 60.0f);
            }
        }
    }
    return 0;
}
