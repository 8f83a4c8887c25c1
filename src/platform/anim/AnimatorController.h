#pragma once
// AnimatorController: a state machine file of assets/animators/<name>.json (an
// AnimatorControllerData object), shared by every Animator that names it in its
// `controller` field. Checked and resolved once, when first loaded; a bad state, clip or
// parameter name is a load error naming the field.
#include "platform/anim/AnimatorControllerData.h"
#include "platform/anim/ControllerGraph.h"
#include "platform/scene/Asset.h"

#include <memory>
#include <string>

namespace engine {

class AnimatorController final : public Asset {
public:
    static const AssetKind* assetKind();

    const AnimatorControllerData& data() const { return data_; }
    const ControllerGraph& graph() const { return graph_; }

    /// A controller made in code (tests); register it with AssetRegistry::add. Returns
    /// nullptr and sets `error` when the data does not check out.
    static std::unique_ptr<AnimatorController> fromData(AnimatorControllerData data, std::string* error = nullptr);

private:
    AnimatorControllerData data_;
    ControllerGraph graph_;
};

}  // namespace engine
