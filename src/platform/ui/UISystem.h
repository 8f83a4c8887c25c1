#pragma once
// UISystem: the per-engine user interface: the canvases, their layout, pointer hit tests
// and the pointer's events on buttons, sliders and PointerEvents.
//
// Late step (after LateUpdate), in this order:
//   1. pointer events of this frame, tested against the layout the player saw (last
//      frame's): a press on a control and a release over the same control clicks it;
//   2. layout of every canvas (see RectTransform.h): the laid-out elements are kept in a
//      flat list, walked in tree order each frame, and an element whose parent rect, own
//      fields and place are as they were at its last layout keeps that layout untouched.
//      The list is made again after the hierarchy changed (Engine::hierarchyVersion) or
//      an element or canvas was enabled, disabled or removed;
//   3. colour fades (Graphic::CrossFadeColor).
//
// Hit testing takes the topmost element under a point: canvases from the highest
// sortingOrder down, and within a canvas the last drawn first (later siblings over
// earlier ones, children over their parent). An element counts when it is active and
// has an enabled Graphic with raycastTarget, an enabled control (Selectable) or
// PointerEvents. The control that takes a press is the first one found from the hit
// element up through its parents; a non-interactable control swallows the press.
#include "platform/render/Rect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class InputState;

class UISystem final : public Subsystem {
public:
    SubsystemOrder order() const override { return SubsystemOrder::Ui; }
    explicit UISystem(Engine& e);

    /// Enabled canvases on active objects in draw order (lowest sortingOrder first).
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    /// The topmost element under a screen point (pixels, origin bottom left) on the
    /// overlay canvases, or nullptr.
    GameObject* raycast(Vec2 screen) const;
    /// Some element lies under the pointer: under any current finger when there are
    /// touches, else under the mouse position.
    bool isPointerOverUI() const;
    /// Under that finger (false when it is not down).
    bool isPointerOverUI(int32_t fingerId) const;
    /// The control (Button, Slider or PointerEvents object) a press at `screen` reaches.
    GameObject* pressTarget(Vec2 screen) const;

    /// Lays out every canvas now (the late step does this every frame; see above).
    void layoutAll();
    /// The elements to lay out are to be looked for again before the next layout (an
    /// element or canvas came or went).
    void noteLayoutChanged() { layoutListStale_ = true; }
    /// Lays out one element and what is below it, in its parent's current rect.
    void layoutSubtree(Transform& t);

    void lateFrame() override;

    // ---- called by the components --------------------------------------------------------
    void add(Canvas& c);
    void remove(Canvas& c);
    void addFade(Graphic& g);

private:
    struct Press {
        int32_t pointer;  ///< finger id, or -1 for the mouse
        ObjectId handler;
        Vec2 lastPosition;
    };
    /// One element in the flat layout list: its subtree is the entries up to `end`.
    struct LayoutEntry {
        Transform* transform;
        RectTransform* rect;  ///< nullptr: the element covers its parent's rect
        int32_t parent;       ///< index of the parent entry, -1 for the canvas
        uint32_t end;
        Rect laidRect;  ///< as of this frame's layout
        bool closed;    ///< switched off when listed: what is below it is not listed
    };
    struct LayoutCanvas {
        Canvas* canvas;
        uint32_t begin, end;
    };
    void sortCanvases();
    void collectLayoutList();
    void collectChildren(Transform& t, int32_t parent);
    /// Lays out the listed elements; false (the pass left unfinished) when an element
    /// listed while switched off is on now: the list must be made again first.
    bool layoutListed();
    static bool isRootCanvas(const Canvas& c);
    void layoutChildren(Transform& t, const Rect& rect);
    GameObject* hit(Transform& t, const Rect& parentRect, Vec2 screen, const Canvas* root) const;
    GameObject* handlerOf(GameObject* hitObject) const;
    void pointer(int32_t id, Vec2 position, bool down, bool up, bool cancelled);
    void processPointers();

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::vector<Press> presses_;
    std::vector<Ref<Graphic>> fades_;
    std::vector<LayoutEntry> layoutList_;
    std::vector<LayoutCanvas> layoutCanvases_;
    uint64_t layoutListVersion_ = 0;
    bool layoutListStale_ = true;
};

/// Shortcuts on the current engine, for component code.
namespace UI {
bool isPointerOverUI();
GameObject* raycast(Vec2 screen);
}  // namespace UI

}  // namespace engine
