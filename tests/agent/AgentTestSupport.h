#pragma once
// Fixture of the agent tests: the agent controller wired to a small scene (overlay
// buttons, task panels and bars, the meter, the mission-end controller, the weapon and
// hint components, two guards, zones of every tag with a leaf and a marker child each),
// loaded from scene-file text. Zones are handed to the contact hooks directly: these
// tests check the controller's table; the scenarios walk the agent through real volumes.
#include "agent/TPS.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace agenttest {

using namespace engine;
using game::TPS;

/// Every tag the controller knows, and one it does not.
inline const char* const kZoneTags[] = {"visibilty", "enemystartfiring", "doorcrack", "prison", "doorhacking",
                                        "securityhacking", "datatransfering", "cameradisable", "elevator",
                                        "elevator2", "filesteal", "JumpOver", "ClimbUp", "StepUp", "level2",
                                        "level3", "level10", "EnterLadderBottom", "EnterLadderTop", "Untagged"};

class AgentTest : public ::testing::Test {
protected:
    AgentTest();
    ~AgentTest() override;

    /// The fixture scene plus `extraObjects` (",{...}" items appended to its list).
    void load(const std::string& extraObjects = "");
    GameObject& at(const std::string& path);
    /// The zone object with that tag ("Zones/<tag>").
    GameObject& zone(const std::string& tag) { return at("Zones/" + tag); }
    Collider& volume(const std::string& tag);
    void frames(int n = 1, float dt = 1.0f / 60);
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    bool shown(const std::string& path) { return at(path).activeSelf(); }
    size_t played(const char* clip) { return e.subsystem<AudioSystem>().recorder().playCount(clip); }

    Engine e;
    TPS* tps = nullptr;
};

}  // namespace agenttest
