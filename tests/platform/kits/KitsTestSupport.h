/*
 * Each test gets its own engine, into which load() puts a scene parsed from JSON text. A test then
 * sets axes, touches or keys, advances time with frames() or seconds(), and reads components found
 * by path. Nothing moves on until one of those two calls ticks the engine.
 */
#pragma once
// Fixture of the kit tests: an engine that builds scenes from scene-file text, object
// lookup by path, frames of 1/60 s and the virtual axes.
#include "ObjectLookup.h"
#include "platform/input/InputState.h"
#include "platform/kits/VirtualAxes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace kitstest {

using namespace engine;

class KitTest : public ::testing::Test {
protected:
    void load(const std::string& text) {
        std::vector<GameObject*> roots;
        std::string error;
        ASSERT_TRUE(SceneLoader::loadText(e, text, "kits.json", roots, error)) << error;
        e.adoptRoots(roots);
    }
    std::string loadError(const std::string& text) {
        std::vector<GameObject*> roots;
        std::string error;
        if (!SceneLoader::loadText(e, text, "kits.json", roots, error)) return error;
        // On success the parsed roots are still detached, since only load() adopts them, so they
        // have to be discarded here.
        e.discardDetached(roots);
        return "";
    }
    GameObject& at(const std::string& path) { return testsupport::objectAt(e, path); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) e.tick(1.0f / 60);
    }
    // Adding 0.5 rounds to the nearest frame: 0.15 s becomes 9 ticks.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    float axis(const char* name) { return axes.value(std::string_view(name)); }
    void setAxis(const char* name, float v) { axes.set(axes.axisId(name), v); }

    // Must stay declared before input and axes, whose initialisers fetch subsystems from it.
    Engine e;
    InputState& input = e.subsystem<InputState>();
    VirtualAxes& axes = e.subsystem<VirtualAxes>();
};

}  // namespace kitstest
