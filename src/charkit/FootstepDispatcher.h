#pragma once
// FootstepDispatcher: the character's footstep dispatcher, on the character's root. Its
// foot triggers report steps; it ignores a step by the same foot as the one before (only
// alternating feet sound), picks the first surface whose names occur in the reported name
// (else its default surface; else the step is silent) and plays the step on it.
#include "charkit/AudioSurface.h"
#include "charkit/FootStepObject.h"
#include "platform/scene/Component.h"

#include <vector>

namespace game {

class FootstepDispatcher final : public engine::Component {
    GHOSTLINE_COMPONENT(FootstepDispatcher, engine::Component)
public:
    std::vector<engine::AssetRef<AudioSurface>> surfaces;  ///< searched in order
    engine::AssetRef<AudioSurface> defaultSurface;          ///< when none matches; may be empty

    /// A step on a mesh whose surface is step.name.
    void StepOnMesh(const FootStepObject& step);
    /// The surface a reported name selects, or nullptr (silent).
    const AudioSurface* surfaceFor(std::string_view reported) const;

private:
    engine::ObjectId lastFoot_{};
};

}  // namespace game
