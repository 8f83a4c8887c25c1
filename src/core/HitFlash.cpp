/*
 * Flashes an Image by setting its tint to opaque and fading it out again; FlashScreen finds the
 * scene's object by name, so callers need no reference.
 */
#include "core/HitFlash.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace game {

namespace {
// Only alpha differs, so the fade leaves the image's hue alone.
constexpr engine::Color kShown{1, 1, 1, 1}, kHidden{1, 1, 1, 0};
}

GHOSTLINE_REFLECT(HitFlash, t) {
    t.field("fadeTime", &HitFlash::fadeTime)
        .field("flashes", &HitFlash::flashes)
        .op("Flash", &HitFlash::Flash)
        .validate([](HitFlash& f) -> std::string { return f.fadeTime > 0 ? "" : "fadeTime: must be above 0"; });
}

void HitFlash::Start() {
    if (auto* image = getComponent<engine::Image>()) {
        image->raycastTarget = false;
        image->CrossFadeColor(kHidden, 0, false, true);
    }
}

void HitFlash::Flash() {
    ++flashes;
    auto* image = getComponent<engine::Image>();
    if (!image) return;
    // The zero-length step restarts a flash at full opacity even while an earlier one is fading.
    image->CrossFadeColor(kShown, 0, false, true);
    image->CrossFadeColor(kHidden, fadeTime, false, true);
}

void HitFlash::FlashScreen() {
    if (engine::GameObject* g = engine::GameObject::Find(kObjectName))
        if (auto* flash = g->getComponent<HitFlash>()) flash->Flash();
}

}  // namespace game
