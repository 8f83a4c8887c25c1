/*
 * Drives the map camera and the button laid over its picture from one flag, enlarged. Start and
 * ToggleMap both go through apply, which gives the camera viewport and the button anchors the same
 * rectangle. Update handles only visibility and position, so it leaves the chosen size alone.
 */
#include "guidance/MapView.h"

namespace game {

namespace {

// The 0.0001 of slack lets through a far edge that float rounding puts just above 1.
bool inside01(const engine::Rect& r) {
    return r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= 1.0001f &&
           r.y + r.height <= 1.0001f;
}

}  // namespace

GHOSTLINE_REFLECT(MapView, t) {
    t.field("mapCamera", &MapView::mapCamera)
        .field("follow", &MapView::follow)
        .field("shownWith", &MapView::shownWith)
        .field("mapButton", &MapView::mapButton)
        .field("button", &MapView::button)
        .field("height", &MapView::height)
        .field("smallRect", &MapView::smallRect)
        .field("largeRect", &MapView::largeRect)
        .field("smallSize", &MapView::smallSize)
        .field("largeSize", &MapView::largeSize)
        .field("enlarged", &MapView::enlarged)
        .op("ToggleMap", &MapView::ToggleMap)
        .validate([](MapView& m) -> std::string {
            if (!inside01(m.smallRect)) return "smallRect: must lie within 0..1 with a size above 0";
            if (!inside01(m.largeRect)) return "largeRect: must lie within 0..1 with a size above 0";
            // The negated comparison also rejects NaN, which a plain "<= 0" test would let pass.
            if (!(m.smallSize > 0)) return "smallSize: must be above 0";
            if (!(m.largeSize > 0)) return "largeSize: must be above 0";
            return "";
        });
}

void MapView::Start() { apply(); }

void MapView::apply() {
    const engine::Rect& r = enlarged ? largeRect : smallRect;
    if (engine::Camera* camera = mapCamera) {
        camera->rect = r;
        camera->orthographicSize = enlarged ? largeSize : smallSize;
    }
    // This local hides the member of the same name, which is the click sound.
    if (engine::RectTransform* button = mapButton) {
        button->anchorMin = {r.x, r.y};
        button->anchorMax = {r.x + r.width, r.y + r.height};
        // With no size added to the anchors, the button fills exactly their span: x 0.8 and width
        // 0.15 give 0.8 to 0.95 of its parent.
        button->sizeDelta = {0, 0};
        button->anchoredPosition = {0, 0};
    }
}

void MapView::ToggleMap() {
    if (button) button->Play();
    enlarged = !enlarged;
    apply();
}

void MapView::Update() {
    engine::Camera* camera = mapCamera;
    if (!camera) return;
    // An empty list means the map always shows; a list holding only empty references keeps it
    // hidden.
    bool shown = shownWith.empty();
    for (engine::GameObject* g : shownWith)
        if (g && g->activeInHierarchy()) shown = true;
    if (camera->enabled() != shown) camera->setEnabled(shown);
    // List order is priority, since the loop stops at the first active entry. With none active the
    // camera stays where it was.
    for (engine::Transform* t : follow) {
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        const engine::Vec3 at = t->position();
        camera->transform().setPosition({at.x, height, at.z});
        break;
    }
}

}  // namespace game
