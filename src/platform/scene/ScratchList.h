#pragma once
// ScratchList<T>: a snapshot to walk while the walked container may change (hooks switch
// objects, receivers add components), for walks that run every frame and may nest (a hook
// deactivating another hierarchy, a message receiver sending a message). All snapshots of
// one T share one buffer used as a stack, so once it has grown nothing allocates: each
// snapshot takes the end of the buffer and gives it back when it goes out of scope.
//
// Only as a local variable (strictly nested lifetimes), on the frame-loop thread.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ScratchList {
public:
    /// Copies project(x) for every x of `items`.
    template <class Range, class Project>
    ScratchList(const Range& items, Project project) : base_(buffer().size()) {
        for (const auto& x : items) buffer().push_back(project(x));
        end_ = buffer().size();
    }
    ~ScratchList() { buffer().resize(base_); }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    size_t size() const { return end_ - base_; }
    /// By value: a nested snapshot may grow (and move) the buffer meanwhile.
    T operator[](size_t i) const { return buffer()[base_ + i]; }

private:
    static std::vector<T>& buffer() {
        thread_local std::vector<T> b;
        return b;
    }
    size_t base_;
    size_t end_;
};

}  // namespace engine
