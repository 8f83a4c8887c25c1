/*
 * Drives the canvases once a frame: lateFrame sorts them, turns touches or the mouse into presses,
 * lays out the elements and advances the fades. Layout walks a flat list of elements, rebuilt when
 * the hierarchy version changes or noteLayoutChanged was called, while layoutSubtree lays out a
 * single branch at once. Hit tests walk the transform tree instead, using the rects left by the
 * last layout. A press remembers its handler from down to up, so drags and releases go to the
 * element where it began.
 */
#include "platform/ui/UISystem.h"

#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

#include <algorithm>

namespace engine {

UISystem::UISystem(Engine& e) : engine_(e) {
    canvases_.reserve(8);
    presses_.reserve(8);
}

void UISystem::add(Canvas& c) {
    // Adding a canvas twice keeps one entry, but it is still sorted and laid out again.
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
    sortCanvases();
    noteLayoutChanged();
    layoutSubtree(c.transform());
}

void UISystem::remove(Canvas& c) {
    std::erase(canvases_, &c);
    noteLayoutChanged();
}

// The caller must not list a graphic twice, or its fade would advance twice a frame;
// CrossFadeColor guards this with its listed_ flag.
void UISystem::addFade(Graphic& g) { fades_.emplace_back(&g); }

void UISystem::sortCanvases() {
    // Insertion sort: stable (enable order breaks ties) and allocation-free.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        // The strict comparison keeps canvases of equal sortingOrder in their existing order.
        for (; j > 0 && canvases_[j - 1]->sortingOrder > c->sortingOrder; --j) canvases_[j] = canvases_[j - 1];
        canvases_[j] = c;
    }
}

bool UISystem::isRootCanvas(const Canvas& c) {
    for (const Transform* p = c.transform().parent(); p; p = p->parent())
        if (p->gameObject().getComponent<Canvas>()) return false;
    return true;
}

// ---- layout --------------------------------------------------------------------------

namespace {
/// The rect of an element without a RectTransform: its parent's, offset by its own place.
Rect coverParent(const Transform& t, const Rect& parent) {
    Vec3 l = t.localPosition();
    // Subtracting the offset expresses the same area relative to the element: a parent rect
    // starting at x = -50 and an element at local x = 10 give x = -60.
    return {parent.x - l.x, parent.y - l.y, parent.width, parent.height};
}
}  // namespace

void UISystem::layoutChildren(Transform& t, const Rect& rect) {
    for (size_t i = 0; i < t.childCount(); ++i) {
        Transform& child = *t.getChild(i);
        GameObject& g = child.gameObject();
        if (!g.activeInHierarchy()) continue;  // laid out when it is enabled
        RectTransform* rt = g.getComponent<RectTransform>();
        Rect r = rt ? rt->layout(rect) : coverParent(child, rect);
        layoutChildren(child, r);
    }
}

void UISystem::collectChildren(Transform& t, int32_t parent) {
    for (size_t i = 0; i < t.childCount(); ++i) {
        // A switched-off element is listed alone (passed over while off, the list made
        // again once it is on): switching one on tells the list nothing when its
        // RectTransform is disabled.
        Transform& child = *t.getChild(i);
        // Kept as an index because the recursive call may grow the vector and move its entries.
        const auto at = static_cast<int32_t>(layoutList_.size());
        const bool closed = !child.gameObject().activeInHierarchy();
        layoutList_.push_back({&child, child.gameObject().getComponent<RectTransform>(), parent, 0, Rect{}, closed});
        if (!closed) collectChildren(child, at);
        // One past the last descendant, so layoutListed can jump over a whole branch when it is
        // switched off.
        layoutList_[static_cast<size_t>(at)].end = static_cast<uint32_t>(layoutList_.size());
    }
}

void UISystem::collectLayoutList() {
    layoutList_.clear();
    layoutCanvases_.clear();
    for (Canvas* c : canvases_) {
        // A nested canvas is already reached through the walk of its root.
        if (!isRootCanvas(*c)) continue;
        const auto begin = static_cast<uint32_t>(layoutList_.size());
        collectChildren(c->transform(), -1);
        layoutCanvases_.push_back({c, begin, static_cast<uint32_t>(layoutList_.size())});
    }
    layoutListVersion_ = engine_.hierarchyVersion();
    layoutListStale_ = false;
}

void UISystem::layoutAll() {
    // The version catches changes in the hierarchy, the flag those reported by noteLayoutChanged,
    // such as an added canvas or a destroyed RectTransform.
    if (layoutListStale_ || layoutListVersion_ != engine_.hierarchyVersion()) collectLayoutList();
    // False means that an element listed while off is now on, so its children are missing from the
    // list. It is rebuilt and the layout starts over; elements already laid out with the same
    // inputs return their kept rect.
    if (layoutListed()) return;
    collectLayoutList();
    layoutListed();
}

bool UISystem::layoutListed() {
    for (const LayoutCanvas& lc : layoutCanvases_) {
        lc.canvas->placeOnScreen();
        const Rect canvasRect = lc.canvas->rect();
        for (uint32_t i = lc.begin; i < lc.end;) {
            LayoutEntry& e = layoutList_[i];
            // Switched off: skipped with what is below it.
            if (!e.transform->gameObject().activeInHierarchy()) {
                i = e.end;
                continue;
            }
            if (e.closed) return false;
            // Parents are listed before their children, so the parent's laidRect is already this
            // pass's result.
            const Rect& parentRect = e.parent < 0 ? canvasRect : layoutList_[static_cast<size_t>(e.parent)].laidRect;
            e.laidRect = e.rect ? e.rect->layout(parentRect) : coverParent(*e.transform, parentRect);
            ++i;
        }
    }
    return true;
}

void UISystem::layoutSubtree(Transform& t) {
    // The chain from the top canvas down to t's parent, each laid out in turn.
    Transform* chain[32];
    size_t n = 0;
    Canvas* top = nullptr;
    Transform* topT = nullptr;
    for (Transform* p = &t; p; p = p->parent()) {
        // The walk continues past a match, so the outermost enabled canvas wins.
        if (Canvas* c = p->gameObject().getComponent<Canvas>(); c && c->isActiveAndEnabled()) {
            top = c;
            topT = p;
        }
    }
    // Without an enabled canvas above there is no rect to start from; add lays the branch out when
    // a canvas is registered.
    if (!top) return;
    // Holds t and its ancestors below the canvas, nearest first, hence the backward loop below.
    // When t is the canvas itself the chain stays empty and r remains the canvas rect.
    for (Transform* p = &t; p != topT && n < 32; p = p->parent()) chain[n++] = p;
    top->placeOnScreen();
    Rect r = top->rect();
    for (size_t i = n; i-- > 0;) {
        Transform& node = *chain[i];
        RectTransform* rt = node.gameObject().getComponent<RectTransform>();
        r = rt ? rt->layout(r) : coverParent(node, r);
    }
    layoutChildren(t, r);
}

// ---- hit tests -----------------------------------------------------------------------

namespace {
bool isTarget(const GameObject& g) {
    for (auto& comp : g.components()) {
        const Component* c = comp.get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* gr = dynamic_cast<const Graphic*>(c)) {
            // A graphic with raycastTarget off does not end the search: a control on the same
            // object still makes it a target, interactable or not.
            if (gr->raycastTarget) return true;
        } else if (dynamic_cast<const Selectable*>(c) || dynamic_cast<const PointerEvents*>(c)) {
            return true;
        }
    }
    return false;
}

bool containsScreenPoint(const Transform& t, const Rect& r, Vec2 screen) {
    Vec3 local = t.InverseTransformPoint(Vec3(screen, t.position().z));
    return r.contains(Vec2(local));
}
}  // namespace

GameObject* UISystem::hit(Transform& t, const Rect& parentRect, Vec2 screen, const Canvas* root) const {
    GameObject& g = t.gameObject();
    if (!g.activeInHierarchy()) return nullptr;
    Rect r;
    if (root) r = root->rect();
    else if (RectTransform* rt = g.getComponent<RectTransform>()) r = rt->rect();
    else r = coverParent(t, parentRect);
    // Children come before their parent and later siblings before earlier ones. They are tested
    // even when the point is outside this element's rect, so a child that sticks out can still be
    // hit.
    for (size_t i = t.childCount(); i-- > 0;)
        if (GameObject* h = hit(*t.getChild(i), r, screen, nullptr)) return h;
    if (isTarget(g) && containsScreenPoint(t, r, screen)) return &g;
    return nullptr;
}

GameObject* UISystem::raycast(Vec2 screen) const {
    // From the end of the sorted list, so the highest sortingOrder is asked first, and among
    // equals the later entry.
    for (size_t i = canvases_.size(); i-- > 0;) {
        Canvas* c = canvases_[i];
        if (c->renderMode != CanvasRenderMode::ScreenSpaceOverlay || !isRootCanvas(*c)) continue;
        if (GameObject* h = hit(c->transform(), Rect{}, screen, c)) return h;
    }
    return nullptr;
}

bool UISystem::isPointerOverUI() const {
    const InputState* in = engine_.findSubsystem<InputState>();
    if (!in) return false;
    // While there are touches the mouse position is not considered.
    if (in->touchCount() > 0) {
        for (const Touch& t : in->touches())
            if (raycast(t.position)) return true;
        return false;
    }
    return raycast(in->mousePosition()) != nullptr;
}

bool UISystem::isPointerOverUI(int32_t fingerId) const {
    const InputState* in = engine_.findSubsystem<InputState>();
    const Touch* t = in ? in->findTouch(fingerId) : nullptr;
    return t && raycast(t->position);
}

// Climbs from the hit element to the nearest one with an enabled control or PointerEvents, so a
// press on a button's label reaches the button. The canvas object is the last one examined.
GameObject* UISystem::handlerOf(GameObject* g) const {
    for (; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
        for (auto& comp : g->components()) {
            const Component* c = comp.get();
            if (c->isActiveAndEnabled() && (dynamic_cast<const Selectable*>(c) || dynamic_cast<const PointerEvents*>(c)))
                return g;
        }
        if (g->getComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

GameObject* UISystem::pressTarget(Vec2 screen) const { return handlerOf(raycast(screen)); }

// ---- pointer events ------------------------------------------------------------------

void UISystem::pointer(int32_t id, Vec2 pos, bool down, bool up, bool cancelled) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == id; });
    if (down) {
        GameObject* h = pressTarget(pos);
        if (it != presses_.end()) presses_.erase(it);
        // Stores the handler's id, not its pointer, because the object may be destroyed before the
        // release. A press over nothing is recorded too, so sliding onto a control later does not
        // operate it.
        presses_.push_back({id, h ? h->id() : ObjectId{}, pos});
        if (h) {
            if (auto* pe = h->getComponent<PointerEvents>(); pe && pe->isActiveAndEnabled())
                invokeEventCalls(pe->onPointerDown);
            // Pressing a slider moves its value to the pointer at once, before any drag.
            if (auto* s = h->getComponent<Slider>(); s && s->isInteractable()) s->dragTo(pos);
        }
        if (!up) return;
        // Down and up can arrive in the same frame. The entry is looked up again because the calls
        // above may have changed presses_.
        it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == id; });
    }
    if (it == presses_.end()) return;
    auto* h = dynamic_cast<GameObject*>(Object::resolve(it->handler));
    if (!up) {
        // A pointer held still does not drag, so a value set by code meanwhile is not overwritten.
        if (h && pos != it->lastPosition)
            if (auto* s = h->getComponent<Slider>(); s && s->isInteractable()) s->dragTo(pos);
        it->lastPosition = pos;
        return;
    }
    // Removed before the calls below run, so they find this press already ended.
    presses_.erase(it);
    if (!h) return;
    if (auto* pe = h->getComponent<PointerEvents>(); pe && pe->isActiveAndEnabled()) invokeEventCalls(pe->onPointerUp);
    // The up calls run wherever the release happens, but a click needs a release that was not
    // cancelled and still lands on the same handler.
    if (cancelled || pressTarget(pos) != h) return;
    if (auto* b = h->getComponent<Button>(); b && b->isInteractable()) b->click();
}

void UISystem::processPointers() {
    InputState* in = engine_.findSubsystem<InputState>();
    if (!in) return;
    if (in->touchCount() > 0) {
        // Walked by index: handlers do not feed input, but be safe against a shrink.
        for (size_t i = 0; i < in->touches().size(); ++i) {
            // Copied, so the values stay valid if a handler changes the touch list.
            Touch t = in->touches()[i];
            pointer(t.fingerId, t.position, t.phase == TouchPhase::Began,
                    t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled, t.phase == TouchPhase::Cancelled);
        }
        return;
    }
    if (in->mouseFromTouches()) return;  // the fingers were handled as touches
    bool down = in->getMouseButtonDown(0), up = in->getMouseButtonUp(0);
    // The mouse uses pointer id -1 and is passed on only while its button is held or changes.
    if (down || up || in->getMouseButton(0)) pointer(-1, in->mousePosition(), down, up, false);
}

void UISystem::lateFrame() {
    // sortingOrder is a plain field that can change without notice, so the order is renewed before
    // the hit tests depend on it.
    sortCanvases();
    processPointers();
    // After the pointers, so anchors moved by a drag or a handler take effect in the same frame.
    layoutAll();
    float scaled = engine_.time().deltaTime, real = engine_.time().unscaledDeltaTime;
    for (size_t i = 0; i < fades_.size();) {
        Graphic* g = fades_[i].get();
        // The index moves on only for a fade still running; finished or destroyed graphics are
        // erased and the next entry takes their place.
        if (g && g->advanceFade(scaled, real)) ++i;
        else fades_.erase(fades_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

namespace UI {
bool isPointerOverUI() { return Engine::current().subsystem<UISystem>().isPointerOverUI(); }
GameObject* raycast(Vec2 screen) { return Engine::current().subsystem<UISystem>().raycast(screen); }
}  // namespace UI

}  // namespace engine
