/*
 * Presses a button from a key in two phases. In Update, shortcuts whose key went down compete for
 * that key's slot in a table shared by all instances; in LateUpdate the slot's holder presses its
 * button. Slots are not cleared between frames: the engine and frame number stored in them tell
 * whether a claim is current.
 */
#include "platform/kits/KeyShortcut.h"

#include "platform/input/InputState.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

// Per key, this frame's claim: the uncovered shortcut with the highest priority, chosen
// during Update and pressed in LateUpdate, so one press presses one button.
struct Claim {
    const Engine* engine = nullptr;
    uint64_t frame = 0;
    Ref<KeyShortcut> best;
    int32_t priority = 0;
    bool pressed = false;
};
std::array<Claim, static_cast<std::size_t>(KeyCode::Count)> claims;

}  // namespace

GHOSTLINE_REFLECT(KeyShortcut, t) {
    t.field("key", &KeyShortcut::key).field("priority", &KeyShortcut::priority).validate([](KeyShortcut& k) -> std::string {
        return keyCodeFromName(k.key) != KeyCode::None ? "" : "key: unknown key '" + k.key + "'";
    });
}

void KeyShortcut::Awake() {
    code_ = keyCodeFromName(key);
    input_ = &gameObject().engine().subsystem<InputState>();
}

bool KeyShortcut::uncovered() const {
    const auto* rt = getComponent<RectTransform>();
    if (!rt) return true;  // not laid out on a canvas: nothing can cover it
    const Rect r = rt->rect();
    const Vec3 centre = transform().TransformPoint(Vec3((r.min() + r.max()) * 0.5f, 0));
    return gameObject().engine().subsystem<UISystem>().pressTarget(Vec2(centre.x, centre.y)) == &gameObject();
}

void KeyShortcut::Update() {
    if (code_ == KeyCode::None || !input_->getKeyDown(code_)) return;
    const Engine& e = gameObject().engine();
    Claim& claim = claims[static_cast<std::size_t>(code_)];
    // A slot left by an earlier frame or another engine counts as empty, whatever priority it
    // holds.
    const bool fresh = claim.engine != &e || claim.frame != e.time().frameCount;
    // On equal priority the earlier claimant stays: against a held 0, another 0 is turned away,
    // while a 1 takes over if it is uncovered.
    if (!fresh && claim.best && claim.priority >= priority) return;
    if (!uncovered()) return;
    claim = {&e, e.time().frameCount, Ref<KeyShortcut>(this), priority, false};
}

void KeyShortcut::LateUpdate() {
    if (code_ == KeyCode::None) return;
    const Engine& e = gameObject().engine();
    Claim& claim = claims[static_cast<std::size_t>(code_)];
    if (claim.engine != &e || claim.frame != e.time().frameCount || claim.pressed || claim.best.get() != this) return;
    // Set before the press, so the claim is already spent while the button's handlers run.
    claim.pressed = true;
    Button::press(gameObject());
}

}  // namespace engine
