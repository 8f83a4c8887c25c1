#pragma once
// RenderWorld: the per-engine lists of what there is to draw (enabled cameras, renderers
// and particle systems), kept up to date by the components' OnEnable/OnDisable, and the
// particle simulation. The window build's renderer reads these lists after each frame;
// headless runs keep them for tests and scenario checks.
#include "platform/scene/Engine.h"

#include <vector>

namespace engine {

class Camera;
class Renderer;
class ParticleSystem;

class RenderWorld final : public Subsystem {
public:
    SubsystemOrder order() const override { return SubsystemOrder::Render; }
    explicit RenderWorld(Engine& e) : engine_(e) {}

    /// Enabled cameras on active objects, sorted by depth (lowest draws first); ties keep
    /// the order in which they were enabled. Sorted on each call (depth is a plain field).
    const std::vector<Camera*>& cameras();
    /// The first enabled camera on an active object tagged "MainCamera", or nullptr.
    Camera* mainCamera() const;
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

    /// Phase 6: advances every particle system by the frame's scaled time.
    void lateFrame() override;

    // ---- called by the components ---------------------------------------------------
    void add(Camera& c);
    void remove(Camera& c);
    void add(Renderer& r);
    void remove(Renderer& r);
    void add(ParticleSystem& p);
    void remove(ParticleSystem& p);

private:
    Engine& engine_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
