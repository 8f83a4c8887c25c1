#pragma once
// Fixture of the guidance tests: an engine with a small scene loaded from scene-file text,
// frames of 1/60 s, and lookups by path (hidden objects included).
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace guidancetest {

using namespace engine;

class GuidanceTest : public ::testing::Test {
protected:
    GuidanceTest();
    ~GuidanceTest() override;

    /// Loads `objects` (the items of a scene file's object list) and runs the first frame.
    void load(const std::string& objects);
    GameObject& at(const std::string& path);
    void frames(int n);
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    size_t played(const char* clip) { return e.subsystem<AudioSystem>().recorder().playCount(clip); }

    Engine e;
};

}  // namespace guidancetest
