/*
 * Turns drops in a watched float into the opacity of an image. Start finds the field through
 * reflection and keeps a raw pointer to it, beside a reference that tells whether the owning
 * component still exists. Update compares the value with the previous frame's, raises the strength
 * on a drop, then fades it.
 */
#include "platform/ui/DamageVignette.h"

#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace engine {

GHOSTLINE_REFLECT(DamageVignette, t) {
    t.field("target", &DamageVignette::target)
        .field("component", &DamageVignette::component)
        .field("field", &DamageVignette::field)
        .field("fullDrop", &DamageVignette::fullDrop)
        .field("fadeSeconds", &DamageVignette::fadeSeconds)
        .field("maxAlpha", &DamageVignette::maxAlpha)
        .op("Flash", &DamageVignette::Flash)
        .validate([](DamageVignette& v) -> std::string {
            if (!(v.fullDrop > 0)) return "fullDrop: must be above 0";
            if (!(v.fadeSeconds > 0)) return "fadeSeconds: must be above 0";
            if (!(v.maxAlpha >= 0 && v.maxAlpha <= 1)) return "maxAlpha: must be 0 to 1";
            return "";
        });
}

void DamageVignette::Start() {
    image_ = gameObject().getComponent<Image>();
    show();
    GameObject* g = target.get();
    if (!g) {
        Debug::log(gameObject().name() + ": DamageVignette has no target to watch");
        return;
    }
    for (const auto& c : g->components()) {
        if (c->type().name != component) continue;
        const TypeInfo* owner = nullptr;
        // The lookup also reports the type that owns the field; the address is computed from that
        // type's view of the component.
        const FieldInfo* f = c->type().findField(field, &owner);
        if (f && f->type->kind == ValueKind::Float) {
            watched_ = static_cast<const float*>(f->at(owner->self(c.get())));
            watchedOwner_ = c.get();
            // Starting from the current value keeps the first Update from seeing a false drop.
            last_ = *watched_;
            return;
        }
        break;
    }
    Debug::log(gameObject().name() + ": DamageVignette finds no float " + component + "." + field + " on " + g->name());
}

void DamageVignette::Flash(float s) {
    // Taking the larger strength means a weak hit never dims a stronger flash still fading.
    strength_ = std::clamp(std::max(strength_, s), 0.0f, 1.0f);
    show();
}

void DamageVignette::Update() {
    // The watched component may be gone: its reference reads empty before the pointer is used.
    if (watched_ && watchedOwner_.get()) {
        const float now = *watched_;
        // With fullDrop 20, losing 5 flashes at 0.25. A rise only moves the baseline.
        if (now < last_) Flash((last_ - now) / fullDrop);
        last_ = now;
    } else {
        watched_ = nullptr;
    }
    if (strength_ <= 0) return;
    // The fade is linear: with fadeSeconds 0.8, a strength of 0.25 is gone after 0.2 seconds.
    strength_ = std::max(0.0f, strength_ - gameObject().engine().time().unscaledDeltaTime / fadeSeconds);
    show();
}

void DamageVignette::show() {
    if (!image_) return;
    Color c = image_->color;
    c.a = strength_ * maxAlpha;
    image_->color = c;
}

}  // namespace engine
