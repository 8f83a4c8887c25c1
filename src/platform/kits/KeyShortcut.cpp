#include "platform/kits/KeyShortcut.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace engine {

GHOSTLINE_REFLECT(KeyShortcut, t) {
    t.field("key", &KeyShortcut::key).validate([](KeyShortcut& k) -> std::string {
        return keyCodeFromName(k.key) != KeyCode::None ? "" : "key: unknown key '" + k.key + "'";
    });
}

void KeyShortcut::Awake() { code_ = keyCodeFromName(key); }

void KeyShortcut::Update() {
    if (code_ != KeyCode::None && Input::getKeyDown(code_)) Button::press(gameObject());
}

}  // namespace engine
