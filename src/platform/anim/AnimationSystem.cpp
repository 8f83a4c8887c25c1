/*
 * Advances the enabled animators and then the animations, once per frame or per fixed step. Each
 * component stores its own index in its list, so adding and removing need no search. A standard
 * exception from one component is logged and the walk goes on with the next.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Debug.h"

#include <exception>

namespace engine {

template <class T>
void AnimationSystem::addTo(List<T>& list, T& item) {
    if (item.systemSlot_ >= 0) return;
    item.systemSlot_ = static_cast<int32_t>(list.items.size());
    list.items.push_back(&item);
}

template <class T>
void AnimationSystem::removeFrom(List<T>& list, T& item) {
    if (item.systemSlot_ < 0) return;
    list.items[static_cast<size_t>(item.systemSlot_)] = nullptr;
    item.systemSlot_ = -1;
    ++list.holes;
    // During a walk the slot just becomes a null hole; closing it now would move later items under
    // the running index and make step pass one over.
    if (!walking_) compact(list);
}

template <class T>
void AnimationSystem::compact(List<T>& list) {
    if (list.holes == 0) return;
    size_t out = 0;
    for (T* a : list.items)
        if (a) {
            a->systemSlot_ = static_cast<int32_t>(out);
            list.items[out++] = a;
        }
    list.items.resize(out);
    list.holes = 0;
}

template <class T>
void AnimationSystem::step(List<T>& list, float dt, bool fixedPhase) {
    float unscaled = engine_.time().unscaledDeltaTime;
    // The length is taken once, so a component added by an event waits for the next walk. Indexing
    // stays valid when push_back moves the storage.
    for (size_t i = 0, n = list.items.size(); i < n; ++i) {
        T* a = list.items[i];
        if (!a) continue;
        bool physics = a->updateMode == AnimationUpdateMode::AnimatePhysics;
        if (physics != fixedPhase) continue;
        try {
            a->advance(a->updateMode == AnimationUpdateMode::UnscaledTime ? unscaled : dt);
        } catch (const std::exception& e) {
            Debug::log(std::string("exception in ") + a->type().name + " on '" + a->gameObject().path() + "': " + e.what());
        }
    }
}

void AnimationSystem::add(Animation& a) { addTo(animations_, a); }
void AnimationSystem::remove(Animation& a) { removeFrom(animations_, a); }
void AnimationSystem::add(Animator& a) { addTo(animators_, a); }
void AnimationSystem::remove(Animator& a) { removeFrom(animators_, a); }

void AnimationSystem::walk(float dt, bool fixedPhase) {
    ++walking_;
    step(animators_, dt, fixedPhase);
    step(animations_, dt, fixedPhase);
    --walking_;
    // With nested walks, the outermost one closes the holes.
    if (!walking_) {
        compact(animators_);
        compact(animations_);
    }
}

void AnimationSystem::frameUpdate(float dt) { walk(dt, false); }
void AnimationSystem::fixedStep(float dt) { walk(dt, true); }

}  // namespace engine
