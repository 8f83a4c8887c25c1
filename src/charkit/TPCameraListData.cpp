/*
 * Loads camera state lists from JSON files, refuses those that break the list's rules, and looks
 * states up by name. The asset kind's loader reads the file into a new list and then runs check,
 * so a list is handed out only after passing both steps.
 */
#include "charkit/TPCameraListData.h"

#include "platform/scene/SceneLoader.h"

#include <memory>

namespace game {

GHOSTLINE_REFLECT_RECORD(TPCameraListData, t) {
    t.field("Name", &TPCameraListData::Name).field("tpCameraStates", &TPCameraListData::tpCameraStates);
}

const engine::AssetKind* TPCameraListData::assetKind() {
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid.
    static const engine::AssetKind kind{
        "camera state list", "camera", {".json"}, [](const std::string& path, std::string& error) {
            auto list = std::make_unique<TPCameraListData>();
            if (!engine::SceneLoader::loadRecordFile(TPCameraListData::ghostlineRecordInfo(), list.get(), path, error))
                return std::unique_ptr<engine::Asset>();
            if (std::string e = list->check(); !e.empty()) {
                // The path goes in front of check's text, giving for example: path: field
                // tpCameraStates[1].yMinLimit: must not be above yMaxLimit.
                error = path + ": field " + e;
                return std::unique_ptr<engine::Asset>();
            }
            return std::unique_ptr<engine::Asset>(std::move(list));
        }};
    return &kind;
}

// The pointer refers into tpCameraStates, so adding or removing states can leave it dangling.
const TPCameraState* TPCameraListData::find(std::string_view name) const {
    for (const TPCameraState& s : tpCameraStates)
        if (s.Name == name) return &s;
    return nullptr;
}

std::string TPCameraListData::check() const {
    if (tpCameraStates.empty()) return "tpCameraStates: needs at least one state";
    for (size_t i = 0; i < tpCameraStates.size(); ++i) {
        const TPCameraState& s = tpCameraStates[i];
        std::string at = "tpCameraStates[" + std::to_string(i) + "].";
        // Comparing with earlier states alone covers each pair once and reports the later
        // duplicate.
        for (size_t j = 0; j < i; ++j)
            if (tpCameraStates[j].Name == s.Name) return at + "Name: \"" + s.Name + "\" is used twice";
        // Equal limits pass, which pins the value; writing the test as a negated <= also rejects
        // NaN.
        if (!(s.minDistance <= s.maxDistance)) return at + "minDistance: must not be above maxDistance";
        if (!(s.yMinLimit <= s.yMaxLimit)) return at + "yMinLimit: must not be above yMaxLimit";
        if (!(s.xMinLimit <= s.xMaxLimit)) return at + "xMinLimit: must not be above xMaxLimit";
    }
    return "";
}

}  // namespace game
