#pragma once
// AnimationSystem: advances every enabled Animation and Animator once per frame in the
// subsystem phase (after the tweens), or once per fixed step for those that animate with
// physics. Components register themselves while enabled; created on first use.
//
// Clip events and state behaviours run inside the walk. They may enable, disable, create
// and destroy animated objects: the lists are walked by index over the length they had
// when the walk began, and removals leave holes that are closed after it.
#include "platform/scene/Engine.h"

#include <cstdint>
#include <vector>

namespace engine {

class Animation;
class Animator;

class AnimationSystem final : public Subsystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    void add(Animation& a);
    void remove(Animation& a);
    void add(Animator& a);
    void remove(Animator& a);
    size_t animationCount() const { return animations_.items.size() - animations_.holes; }
    size_t animatorCount() const { return animators_.items.size() - animators_.holes; }

    void frameUpdate(float dt) override;
    void fixedStep(float dt) override;
    SubsystemOrder order() const override { return SubsystemOrder::Animation; }

private:
    template <class T>
    struct List {
        std::vector<T*> items;
        size_t holes = 0;
    };
    template <class T> void addTo(List<T>& list, T& item);
    template <class T> void removeFrom(List<T>& list, T& item);
    template <class T> void compact(List<T>& list);
    template <class T> void step(List<T>& list, float dt, bool fixedPhase);
    void walk(float dt, bool fixedPhase);

    Engine& engine_;
    List<Animation> animations_;
    List<Animator> animators_;
    int walking_ = 0;
};

}  // namespace engine
