#pragma once
// CurrentSubsystem<S>: the current engine's subsystem S, remembered between calls. The
// physics and navigation entry points (ray casts, overlaps, path queries) run hundreds of
// times a frame and need not search the engine's subsystem list every time. S calls
// forget(this) from its destructor, so a remembered pointer never outlives its subsystem.
#include "platform/scene/Engine.h"

namespace engine {

template <class S>
class CurrentSubsystem {
public:
    static S& get() {
        Engine& e = Engine::current();
        if (&e != engine_ || !subsystem_) {
            subsystem_ = &e.template subsystem<S>();
            engine_ = &e;
        }
        return *subsystem_;
    }
    static void forget(const S* s) {
        if (subsystem_ == s) {
            subsystem_ = nullptr;
            engine_ = nullptr;
        }
    }

private:
    static inline Engine* engine_ = nullptr;
    static inline S* subsystem_ = nullptr;
};

}  // namespace engine
