#include "platform/kits/KeyShortcut.h"

#include "platform/input/Input.h"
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

// The frame in which each key last pressed a button, per engine: one press, one button.
struct LastPress {
    const Engine* engine = nullptr;
    uint64_t frame = 0;
};
std::array<LastPress, static_cast<std::size_t>(KeyCode::Count)> lastPress;

}  // namespace

GHOSTLINE_REFLECT(KeyShortcut, t) {
    t.field("key", &KeyShortcut::key).validate([](KeyShortcut& k) -> std::string {
        return keyCodeFromName(k.key) != KeyCode::None ? "" : "key: unknown key '" + k.key + "'";
    });
}

void KeyShortcut::Awake() { code_ = keyCodeFromName(key); }

bool KeyShortcut::uncovered() const {
    const auto* rt = getComponent<RectTransform>();
    if (!rt) return true;  // not laid out on a canvas: nothing can cover it
    const Rect r = rt->rect();
    const Vec3 centre = transform().TransformPoint(Vec3((r.min() + r.max()) * 0.5f, 0));
    return gameObject().engine().subsystem<UISystem>().pressTarget(Vec2(centre.x, centre.y)) == &gameObject();
}

void KeyShortcut::Update() {
    if (code_ == KeyCode::None || !Input::getKeyDown(code_)) return;
    const Engine& e = gameObject().engine();
    LastPress& last = lastPress[static_cast<std::size_t>(code_)];
    if (last.engine == &e && last.frame == e.time().frameCount) return;
    if (!uncovered()) return;
    if (Button::press(gameObject())) last = {&e, e.time().frameCount};
}

}  // namespace engine
