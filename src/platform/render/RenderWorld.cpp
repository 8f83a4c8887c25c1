/*
 * Keeps lists of plain pointers to the components that take part in drawing; nothing here creates
 * or deletes them. Additions and removals go through two helpers that keep entries unique and in
 * order of arrival. Cameras depart from that order, since cameras() sorts their list in place
 * whenever it is called. mainCamera() walks the same list, so its pick follows the last sort plus
 * any cameras added since.
 */
#include "platform/render/RenderWorld.h"

#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {
template <class T>
void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void removeKeepingOrder(std::vector<T*>& list, T& item) {
    // Removing an absent item does nothing; erase closes the gap without swapping, since
    // equal-depth cameras rely on list order.
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}
}  // namespace

const std::vector<Camera*>& RenderWorld::cameras() {
    // Insertion sort: stable, allocation-free, and the list is a handful of cameras.
    for (size_t i = 1; i < cameras_.size(); ++i) {
        Camera* c = cameras_[i];
        size_t j = i;
        // The strict comparison keeps ties in place: A, B, C with depths 1, 0, 0 become B, C, A,
        // as C stops behind B.
        for (; j > 0 && cameras_[j - 1]->depth > c->depth; --j) cameras_[j] = cameras_[j - 1];
        cameras_[j] = c;
    }
    return cameras_;
}

Camera* RenderWorld::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

void RenderWorld::lateFrame() {
    float dt = engine_.time().deltaTime;
    // Indexed walk: a system that stops itself stays in the list, none is removed here.
    for (size_t i = 0; i < particles_.size(); ++i) particles_[i]->simulate(dt);
}

void RenderWorld::add(Camera& c) {
    addOnce(cameras_, c);
}
void RenderWorld::remove(Camera& c) { removeKeepingOrder(cameras_, c); }
void RenderWorld::add(Renderer& r) { addOnce(renderers_, r); }
void RenderWorld::remove(Renderer& r) { removeKeepingOrder(renderers_, r); }
void RenderWorld::add(ParticleSystem& p) { addOnce(particles_, p); }
void RenderWorld::remove(ParticleSystem& p) { removeKeepingOrder(particles_, p); }
void RenderWorld::add(Light& l) { addOnce(lights_, l); }
void RenderWorld::remove(Light& l) { removeKeepingOrder(lights_, l); }
void RenderWorld::add(Environment& e) { addOnce(environments_, e); }
void RenderWorld::remove(Environment& e) { removeKeepingOrder(environments_, e); }

}  // namespace engine
