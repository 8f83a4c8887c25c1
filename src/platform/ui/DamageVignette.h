#pragma once
// DamageVignette: reddens the screen's edges when something takes damage. It sits on a
// full-screen Image (the red rim picture) and watches a float field of another
// component, a health value ("ThirdPersonController" "currentHealth"): each drop flashes
// the rim in at once, strength by the size of the drop, and it fades back over
// `fadeSeconds` of real time (a paused game keeps no red rim). The field is looked up
// once, on the first frame; a watched object, component or field that is missing is
// logged once and the vignette stays clear.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>

namespace engine {

class Image;

class DamageVignette final : public Component {
    GHOSTLINE_COMPONENT(DamageVignette, Component)
public:
    /// The object whose health is watched.
    Ref<GameObject> target;
    /// Scene name of the component on `target` and of its float field.
    std::string component = "ThirdPersonController";
    std::string field = "currentHealth";
    /// A drop of this much health (or more) shows the rim at full strength; above 0.
    float fullDrop = 20;
    /// Seconds (real time) the rim takes to fade; above 0.
    float fadeSeconds = 0.8f;
    /// Opacity of the rim at full strength, 0..1.
    float maxAlpha = 0.85f;

    /// Shows the rim now at `strength` (0..1) of full, as a hit of that size would.
    void Flash(float strength);
    /// 0 (clear) .. 1 (full), before `maxAlpha`.
    float strength() const { return strength_; }

    void Start() override;
    void Update() override;

private:
    void show();
    Image* image_ = nullptr;
    Ref<Component> watchedOwner_;
    const float* watched_ = nullptr;
    float last_ = 0;
    float strength_ = 0;
};

}  // namespace engine
