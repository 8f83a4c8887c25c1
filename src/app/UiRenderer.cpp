/*
 * Walks the UI trees and turns their images and texts into shapes queued in `batch_`. draw() first
 * gathers the pressed objects in `pressed_`, then visits world-space canvases, overlay canvases
 * and immediate-mode labels, later ones covering earlier ones. drawTree() recurses through each
 * canvas, handing down the rect, the camera and a tint, and gives each graphic a Mapper that turns
 * element coordinates into window pixels. draw() neither begins nor ends the batch, so that has to
 * happen around it.
 */
#include "app/UiRenderer.h"

#include "platform/input/InputState.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// The looks of a button's own graphics (multipliers on their colour).
constexpr float kPressedShade = 0.72f;
constexpr float kDisabledShade = 0.75f;
constexpr float kDisabledAlpha = 0.5f;

UiColor colour(engine::Color c, float r, float g, float b, float a) { return {c.r * r, c.g * g, c.b * b, c.a * a}; }

}  // namespace

// Takes a point of the element's local plane to window pixels, y down. Without a camera the world
// position is already in pixels with y up, so only the flip is left: y = 100 in a window 600 high
// becomes 500. False means the point is not in front of the camera, and the outputs are then not
// set.
bool UiRenderer::Mapper::map(float x, float y, float& outX, float& outY) const {
    engine::Vec4 w = toWorld * engine::Vec4(x, y, 0, 1);
    engine::Vec3 screen(w);
    if (camera) {
        screen = camera->WorldToScreenPoint(screen);
        if (screen.z <= 0) return false;  // behind the camera
    }
    outX = screen.x;
    outY = height - screen.y;
    return true;
}

bool UiRenderer::isPressed(const engine::GameObject& g) const {
    return std::find(pressed_.begin(), pressed_.end(), &g) != pressed_.end();
}

// Opens a font's file on first use and keeps the result by asset; a null entry marks a file that
// failed, so it is not opened again on each frame.
FontLibrary& UiRenderer::fontFor(const engine::Text& text) {
    const engine::Font* font = text.font.get();
    if (!font || font->path().empty()) return defaultFont_;
    auto it = fonts_.find(font);
    if (it == fonts_.end()) {
        auto lib = std::make_unique<FontLibrary>();
        std::string error;
        // A font that cannot be read falls back to the default face for good.
        if (!lib->open(font->path(), error)) lib.reset();
        it = fonts_.emplace(font, std::move(lib)).first;
    }
    return it->second ? *it->second : defaultFont_;
}

void UiRenderer::draw(engine::Engine& engine, int height) {
    height_ = height;
    elements_ = 0;
    auto* ui = engine.findSubsystem<engine::UISystem>();
    pressed_.clear();
    if (ui) {
        if (auto* input = engine.findSubsystem<engine::InputState>()) {
            for (const engine::Touch& t : input->touches()) {
                if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Cancelled) continue;
                if (engine::GameObject* target = ui->pressTarget(t.position)) pressed_.push_back(target);
            }
            // When the mouse state comes from touches, the loop above has already counted the
            // press.
            if (input->getMouseButton(0) && !input->mouseFromTouches())
                if (engine::GameObject* target = ui->pressTarget(input->mousePosition())) pressed_.push_back(target);
        }
        const engine::Camera* mainCamera = nullptr;
        if (auto* world = engine.findSubsystem<engine::RenderWorld>()) mainCamera = world->mainCamera();
        // World-space canvases first: they belong to the scene behind the overlays.
        for (engine::Canvas* c : ui->canvases()) {
            // Without a main camera there is nothing to project these canvases with, so they are
            // left out.
            if (c->renderMode != engine::CanvasRenderMode::WorldSpace || !mainCamera) continue;
            drawTree(c->gameObject(), c->rect(), mainCamera, {});
        }
        for (engine::Canvas* c : ui->canvases()) {
            if (c->renderMode != engine::CanvasRenderMode::ScreenSpaceOverlay) continue;
            // A nested canvas is drawn as part of its parent canvas's tree.
            if (c->transform().parent() && c->transform().parent()->gameObject().getComponentInParent<engine::Canvas>())
                continue;
            drawTree(c->gameObject(), c->rect(), nullptr, {});
        }
    }
    if (auto* gui = engine.findSubsystem<engine::ImmediateGui>()) {
        TextStyle style;
        style.pixelSize = 14;
        style.color = {1, 1, 1, 1};
        for (size_t i = 0; i < gui->shownCount(); ++i) {
            const engine::GuiLabel& l = gui->shown()[i];
            defaultFont_.drawText(batch_, l.text, {l.rect.x, l.rect.y, l.rect.x + l.rect.width, l.rect.y + l.rect.height},
                                  style);
        }
    }
}

// Draws one object, then its children in order, so children cover their parent and later siblings
// cover earlier ones. An inactive object hides its whole subtree. `parentRect` serves an object
// that has no RectTransform of its own.
void UiRenderer::drawTree(engine::GameObject& g, const engine::Rect& parentRect, const engine::Camera* camera,
                          Tint inherited) {
    if (!g.activeInHierarchy()) return;
    engine::Rect rect = parentRect;
    const engine::Selectable* control = nullptr;
    const engine::Image* image = nullptr;
    const engine::RawImage* raw = nullptr;
    const engine::Text* text = nullptr;
    // One pass over the components, matched by type identity (no casts per frame).
    for (const auto& c : g.components()) {
        const engine::TypeInfo* t = &c->type();
        if (t == &engine::RectTransform::staticType()) {
            rect = static_cast<const engine::RectTransform*>(c.get())->rect();
        } else if (t == &engine::Image::staticType()) {
            image = static_cast<const engine::Image*>(c.get());
        } else if (t == &engine::RawImage::staticType()) {
            raw = static_cast<const engine::RawImage*>(c.get());
        } else if (t == &engine::Text::staticType()) {
            text = static_cast<const engine::Text*>(c.get());
        } else if (t->isA(engine::Selectable::staticType())) {
            // Tested with isA, not by identity as above, so that types derived from Selectable
            // count too.
            control = static_cast<const engine::Selectable*>(c.get());
        }
    }
    Tint own = inherited;
    if (control && control->enabled()) {
        if (!control->interactable) {
            own = {inherited.r * kDisabledShade, inherited.g * kDisabledShade, inherited.b * kDisabledShade,
                   inherited.a * kDisabledAlpha};
            inherited = own;  // a disabled button's label greys out with it
        } else if (isPressed(g)) {
            // `inherited` stays as it was, so only the control's own graphics darken, not its
            // children.
            own = {inherited.r * kPressedShade, inherited.g * kPressedShade, inherited.b * kPressedShade, inherited.a};
        }
    }
    Mapper m{g.transform().localToWorldMatrix(), camera, static_cast<float>(height_)};
    if (image && image->enabled()) drawImage(*image, rect, m, own);
    if (raw && raw->enabled()) drawRawImage(*raw, rect, m, own);
    if (text && text->enabled()) drawText(*text, rect, m, own);
    for (engine::Transform* child : g.transform().children()) {
        engine::GameObject& cg = child->gameObject();
        // A nested canvas starts its own rect.
        if (auto* nested = cg.getComponent<engine::Canvas>(); nested && nested->isActiveAndEnabled()) {
            drawTree(cg, nested->rect(), camera, inherited);
        } else {
            drawTree(cg, rect, camera, inherited);
        }
    }
}

// Queues a rectangle given in element coordinates, with v counted upwards from the picture's
// bottom. If any corner is behind the camera the whole quad is dropped; there is no clipping.
void UiRenderer::quad(const Mapper& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                      UiColor c, uint32_t texture) {
    float xy[8];
    if (!m.map(x0, y0, xy[0], xy[1]) || !m.map(x1, y0, xy[2], xy[3]) || !m.map(x1, y1, xy[4], xy[5]) ||
        !m.map(x0, y1, xy[6], xy[7]))
        return;
    // Texture v runs down the picture; y runs up the element.
    const float uv[8] = {u0, 1 - v0, u1, 1 - v0, u1, 1 - v1, u0, 1 - v1};
    batch_.quad(xy, uv, c, texture);
    ++elements_;
}

void UiRenderer::drawImage(const engine::Image& image, const engine::Rect& r, const Mapper& m, Tint tint) {
    const engine::Sprite* sprite = image.sprite.get();
    const UiColor c = colour(image.drawColor(), tint.r, tint.g, tint.b, tint.a);
    if (c.a <= 0) return;
    const uint32_t texture = textures_.get(sprite, batch_.whiteTexture());
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Shrinks the box to the sprite's proportions and centres it. A 200 x 100 sprite wants 2; in a
    // 300 x 100 rect (3) the width becomes 200 with 50 free on each side, in a 200 x 200 rect (1)
    // the height becomes 100. Tiles keep the full rect, as they repeat at the sprite's own size.
    if (image.preserveAspect && sprite && sprite->height() > 0 && r.height > 0 &&
        image.imageType != engine::ImageType::Tiled) {
        const float want = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
        const float have = r.width / r.height;
        if (have > want) {
            const float w = r.height * want;
            x0 = r.x + (r.width - w) / 2;
            x1 = x0 + w;
        } else {
            const float h = r.width / want;
            y0 = r.y + (r.height - h) / 2;
            y1 = y0 + h;
        }
    }
    switch (image.imageType) {
        case engine::ImageType::Tiled: {
            const float tw = sprite ? static_cast<float>(sprite->width()) : r.width;
            const float th = sprite ? static_cast<float>(sprite->height()) : r.height;
            // One sprite pixel covers one unit, so a rect 100 wide with a sprite 32 wide gets u
            // from 0 to 3.125; the repeats rely on the texture's wrap mode. With no sprite the
            // range is 0 to 1.
            quad(m, x0, y0, x1, y1, 0, 0, tw > 0 ? (x1 - x0) / tw : 1, th > 0 ? (y1 - y0) / th : 1, c, texture);
            return;
        }
        case engine::ImageType::Filled: {
            const float w = x1 - x0, h = y1 - y0;
            // Both are divisors for the texture coordinates below.
            if (w <= 0 || h <= 0) return;
            // The cast goes by number, so the two enums must keep matching values.
            const auto kind = static_cast<FillKind>(static_cast<uint8_t>(image.fillMethod));
            if (kind == FillKind::Horizontal || kind == FillKind::Vertical) {
                float fx0 = x0, fy0 = y0, fx1 = x1, fy1 = y1;
                FillGeometry::straight(kind, image.fillOrigin, image.fillAmount(), fx0, fy0, fx1, fy1);
                if (fx1 <= fx0 || fy1 <= fy0) return;
                // The coordinates shrink with the box, so the picture is cut off, not squeezed: a
                // box 200 wide cut to its first 50 ends at u = 0.25.
                quad(m, fx0, fy0, fx1, fy1, (fx0 - x0) / w, (fy0 - y0) / h, (fx1 - x0) / w, (fy1 - y0) / h, c, texture);
                return;
            }
            FillPoint pts[FillGeometry::kMaxPoints];
            const int n = FillGeometry::radial(kind, image.fillOrigin, image.fillClockwise, image.fillAmount(), x0, y0,
                                               x1, y1, pts);
            // A fan around the first point: n points make n - 2 triangles, and fewer than three
            // make none.
            for (int i = 1; i + 1 < n; ++i) {
                const FillPoint* tri[3] = {&pts[0], &pts[i], &pts[i + 1]};
                float xy[6], uv[6];
                bool visible = true;
                for (int k = 0; k < 3; ++k) {
                    // Once one corner fails, the rest are not mapped; only this triangle is lost,
                    // not the whole fan.
                    visible = visible && m.map(tri[k]->x, tri[k]->y, xy[2 * k], xy[2 * k + 1]);
                    uv[2 * k] = (tri[k]->x - x0) / w;
                    uv[2 * k + 1] = 1 - (tri[k]->y - y0) / h;
                }
                if (visible) batch_.triangle(xy, uv, c, texture);
            }
            ++elements_;
            return;
        }
        case engine::ImageType::Simple:
        case engine::ImageType::Sliced: quad(m, x0, y0, x1, y1, 0, 0, 1, 1, c, texture); return;
    }
}

void UiRenderer::drawRawImage(const engine::RawImage& image, const engine::Rect& r, const Mapper& m, Tint tint) {
    const UiColor c = colour(image.drawColor(), tint.r, tint.g, tint.b, tint.a);
    const engine::Rect& uv = image.uvRect;
    quad(m, r.x, r.y, r.x + r.width, r.y + r.height, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height, c,
         textures_.get(image.texture.get(), batch_.whiteTexture()));
}

void UiRenderer::drawText(const engine::Text& text, const engine::Rect& r, const Mapper& m, Tint tint) {
    if (text.text.empty()) return;
    // Texts are laid out upright in screen pixels over the element's on-screen box.
    float ax, ay, bx, by, cx, cy, dx, dy;
    if (!m.map(r.x, r.y, ax, ay) || !m.map(r.x + r.width, r.y, bx, by) || !m.map(r.x + r.width, r.y + r.height, cx, cy) ||
        !m.map(r.x, r.y + r.height, dx, dy))
        return;
    // The corners may arrive in any order after a rotation, and the flip of y swaps top and
    // bottom, so the box is taken from their extremes.
    const PixelRect box{std::min({ax, bx, cx, dx}), std::min({ay, by, cy, dy}), std::max({ax, bx, cx, dx}),
                        std::max({ay, by, cy, dy})};
    // Scales the font with the element: a rect 100 units high that covers 50 pixels gives 0.5, so
    // size 24 is laid out at 12 pixels. A rect without height keeps the font size as it is.
    const float unitsToPixels = r.height > 0 ? (box.y1 - box.y0) / r.height : 1;
    TextStyle style;
    style.pixelSize = static_cast<float>(text.fontSize) * unitsToPixels;
    if (style.pixelSize < 2) return;
    style.color = colour(text.drawColor(), tint.r, tint.g, tint.b, tint.a);
    style.align = static_cast<TextAlign>(static_cast<uint8_t>(text.alignment));
    fontFor(text).drawText(batch_, text.text, box, style);
    ++elements_;
}

}  // namespace app
