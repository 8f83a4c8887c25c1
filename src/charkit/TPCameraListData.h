#pragma once
// TPCameraListData: a data asset (assets/camera/NAME.json) holding the camera states of a
// character. A new list holds one state, "Default". A file must keep at least one state,
// and its names must be unique (a duplicate would make a switch ambiguous).
#include "charkit/TPCameraState.h"
#include "platform/scene/Asset.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class TPCameraListData final : public engine::Asset {
public:
    static const engine::AssetKind* assetKind();
    TPCameraListData() : tpCameraStates{TPCameraState("Default")} {}

    std::string Name;
    std::vector<TPCameraState> tpCameraStates;

    /// The state named `name`, or nullptr.
    const TPCameraState* find(std::string_view name) const;
    /// Checks a loaded list; "" when fine, else "field: what is wrong".
    std::string check() const;
    GHOSTLINE_RECORD(TPCameraListData)
};

}  // namespace game
