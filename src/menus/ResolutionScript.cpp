/*
 * Recomputes the camera's orthographic size from the current screen height every frame, so a
 * resize is followed.
 */
#include "menus/ResolutionScript.h"

#include "platform/render/Display.h"

namespace game {

GHOSTLINE_REFLECT(ResolutionScript, t) {}

void ResolutionScript::Awake() { camera_ = getComponent<engine::Camera>(); }

void ResolutionScript::Update() {
    if (camera_) camera_->orthographicSize = sizeFor(engine::Screen::height());
}

}  // namespace game
