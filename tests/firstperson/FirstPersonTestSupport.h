#pragma once
// Fixture of the first-person tests: an engine that builds scenes from scene-file text,
// object lookup by path, frames of 1/60 s, and a first-person rig (player with the kit,
// input and mode controller, camera rig, camera with view kick, weapon rig with slots 0
// to 3) that the tests load with extra objects of their own.
#include "ObjectLookup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputState.h"
#include "platform/kits/VirtualAxes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/StaticFields.h"

#include <gtest/gtest.h>

#include <string>

namespace fptest {

using namespace engine;

/// The rig. Slot 0 is empty-handed; slots 1 to 3 are firearms; slot 2's weapon has a drop
/// template. `extra` is appended to the object list (",{...}").
inline std::string rigScene(const std::string& extra = "") {
    return R"({"objects": [
  {"name": "Player", "tag": "Player", "components": [
    {"type": "CharacterController", "fields": {"center": [0, 1, 0]}},
    {"type": "FirstPersonPlayer"}, {"type": "FirstPersonWalker", "fields": {"cameraRig": "Player/Rig"}},
    {"type": "FirstPersonSights", "fields": {"camera": "Player/Rig/Camera"}}, {"type": "InputControl"}],
   "children": [{"name": "Rig", "position": [0, 1.6, 0], "children": [
     {"name": "Camera", "components": [{"type": "Camera"}, {"type": "CameraKick", "fields": {"playerObj": "Player"}},
                                       {"type": "Animation"}, {"type": "PostProcessPass", "enabled": false}],
      "children": [{"name": "Weapons", "components": [
        {"type": "PlayerWeapons", "fields": {"firstWeapon": 1, "backupWeapon": 1, "playerObj": "Player",
          "cameraObj": "Player/Rig/Camera", "changesnd": "Click",
          "weaponOrder": ["Player/Rig/Camera/Weapons/Hands", "Player/Rig/Camera/Weapons/Pistol",
                          "Player/Rig/Camera/Weapons/Rifle", "Player/Rig/Camera/Weapons/Sniper"]}},
        {"type": "AudioSource"}, {"type": "AudioSource", "fields": {"clip": "Click", "loop": true}}],
       "children": [
        {"name": "Hands", "active": false, "components": [{"type": "WeaponBehavior",
          "fields": {"haveWeapon": false, "bulletsLeft": 0}}]},
        {"name": "Pistol", "active": false, "components": [{"type": "WeaponBehavior",
          "fields": {"damage": 30, "bulletsPerClip": 7, "bulletsToReload": 7, "bulletsLeft": 7, "ammo": 14}}]},
        {"name": "Rifle", "active": false, "components": [{"type": "WeaponBehavior",
          "fields": {"weaponDropObj": "RifleDrop", "semiAuto": false, "fireRate": 0.1, "bulletsPerClip": 30,
                     "bulletsToReload": 30, "bulletsLeft": 30}}]},
        {"name": "Sniper", "active": false, "components": [{"type": "WeaponBehavior", "fields": {"zoomFov": 12}}]}
       ]}]}]}]},
  {"name": "RifleDrop", "tag": "Drop", "active": false, "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
  {"name": "Floor", "position": [0, -0.5, 0], "scale": [100, 1, 100], "components": [{"type": "BoxCollider"}]})" +
           extra + "]}";
}

class FirstPersonTest : public ::testing::Test {
protected:
    FirstPersonTest() { StaticFields::instance().resetAll(); }
    ~FirstPersonTest() override { StaticFields::instance().resetAll(); }

    void load(const std::string& text) {
        std::vector<GameObject*> roots;
        std::string error;
        ASSERT_TRUE(SceneLoader::loadText(e, text, "firstperson.json", roots, error)) << error;
        e.adoptRoots(roots);
    }
    GameObject& at(const std::string& path) { return testsupport::objectAt(e, path); }
    template <class T> T& get(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error(path + " has no such component");
        return *c;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) e.tick(1.0f / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    size_t played(const char* clip) { return e.subsystem<AudioSystem>().recorder().playCount(clip); }

    Engine e;
    InputState& input = e.subsystem<InputState>();
    VirtualAxes& axes = e.subsystem<VirtualAxes>();
};

}  // namespace fptest
