#pragma once
// MapView: the overhead map. It keeps the map camera (orthographic, looking straight
// down) over the first of `follow` that is active (the agent on foot, then the driven
// vehicle), draws it in a corner of the screen, and switches between that corner and a
// large view with ToggleMap (the map button over it). The map shows only while one of
// `shownWith` is active (the play overlays), so it stays out of the intro, the lock and
// the dialogs.
//
// It moves the camera in Update: put its object before the map markers (testOnArrow) in
// the scene, so they pin themselves against this frame's view.
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace game {

class MapView : public engine::Component {
    GHOSTLINE_COMPONENT(MapView, engine::Component)
public:
    engine::Ref<engine::Camera> mapCamera;
    std::vector<engine::Ref<engine::Transform>> follow;
    std::vector<engine::Ref<engine::GameObject>> shownWith;
    /// Optional: the button over the map; it takes the map's rect as its anchors.
    engine::Ref<engine::RectTransform> mapButton;
    engine::Ref<engine::AudioSource> button;  ///< click sound of the map button
    float height = 30;  ///< world y of the camera
    engine::Rect smallRect{0.8f, 0.5f, 0.15f, 0.25f};  ///< viewport, 0..1 of the screen
    engine::Rect largeRect{0.2f, 0.1f, 0.6f, 0.8f};
    float smallSize = 10;  ///< orthographic half height, world units
    float largeSize = 24;
    bool enlarged = false;

    void Start() override;
    void Update() override;
    /// Corner view <-> large view (the map button: plays the click first).
    void ToggleMap();

private:
    void apply();
};

}  // namespace game
