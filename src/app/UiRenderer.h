#pragma once
// Draws the user interface over the world: world-space canvases through the main
// camera, then overlay canvases in sorting order (each element after its parent, siblings
// in order), then the immediate-mode labels. Overlay canvases are laid out by the UI
// library in screen pixels (the canvas transform carries the scale from the reference
// resolution), so an element's corners are its transform applied to its rect.
//
// Images: simple, tiled (the sprite repeats at its own size in canvas units), filled
// (horizontal, vertical, radial 90 / 180 / 360) and preserveAspect; sliced images draw
// as simple ones (sprites carry no borders). Raw images map uvRect (v up). Texts lay out
// with the DejaVu atlas at fontSize x the element's scale. A button's own graphics look
// pressed (darker) while a finger or the mouse is down on it, and greyed out when it is
// not interactable.
#include "app/FillGeometry.h"
#include "app/FontLibrary.h"
#include "app/TextureCache.h"
#include "app/UiBatch.h"

#include "platform/scene/Math.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class Engine;
class GameObject;
class Image;
class RawImage;
class Text;
struct Rect;
}  // namespace engine

namespace app {

class UiRenderer {
public:
    UiRenderer(UiBatch& batch, FontLibrary& defaultFont, TextureCache& textures)
        : batch_(batch), defaultFont_(defaultFont), textures_(textures) {}

    /// Queues every canvas and label of `engine` into the batch (between begin and end) for
    /// a window `height` pixels high.
    void draw(engine::Engine& engine, int height);

    uint32_t elementsDrawn() const { return elements_; }

private:
    /// Maps a point of the element's own space to batch pixels (top left, y down).
    struct Mapper {
        engine::Mat4 toWorld;
        const engine::Camera* camera = nullptr;  ///< world-space canvases: project through it
        float height = 0;
        bool map(float x, float y, float& outX, float& outY) const;
    };
    struct Tint {
        float r = 1, g = 1, b = 1, a = 1;
    };

    void drawTree(engine::GameObject& g, const engine::Rect& parentRect, const engine::Camera* camera, Tint inherited);
    void drawImage(const engine::Image& image, const engine::Rect& r, const Mapper& m, Tint tint);
    void drawRawImage(const engine::RawImage& image, const engine::Rect& r, const Mapper& m, Tint tint);
    void drawText(const engine::Text& text, const engine::Rect& r, const Mapper& m, Tint tint);
    void quad(const Mapper& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              UiColor c, uint32_t texture);
    bool isPressed(const engine::GameObject& g) const;
    FontLibrary& fontFor(const engine::Text& text);

    UiBatch& batch_;
    FontLibrary& defaultFont_;
    TextureCache& textures_;
    std::unordered_map<const void*, std::unique_ptr<FontLibrary>> fonts_;
    std::vector<const engine::GameObject*> pressed_;
    uint32_t elements_ = 0;
    int height_ = 1;
};

}  // namespace app
