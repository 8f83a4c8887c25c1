#pragma once
// FPS: the first-person mode controller, on the first-person player set-up. It gives the
// starting weapon its damage from the settings store, turns the crosshair red while it
// points at a guard's hit volume and hides it while the view is zoomed, counts kills
// against the level's target, shows the blood overlay on a hit, and switches back to the
// third-person view. It also shows the rounds of the weapon in hand (clip / reserve) in
// currentBulletsLeft, rewriting the text only when they change.
//
// The starting weapon keeps its scene damage when the store has no "damage<slot>" key:
// an absent key would otherwise make it a weapon that cannot hurt a guard's body.
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Camera;
class FirstPersonPlayer;
class Image;
class Text;
}  // namespace engine

namespace game {

class GameOverScript;
class GamePlayScript;
class PlayerWeapons;
class WeaponSelectionScript;

class FPS : public engine::Component {
    GHOSTLINE_COMPONENT(FPS, engine::Component)
public:
    engine::Ref<engine::FirstPersonPlayer> fpsPlayer;
    engine::Ref<GamePlayScript> gamePlayScript;  ///< not read
    engine::Ref<GameOverScript> gameOverScript;
    engine::Ref<engine::Text> currentBulletsLeft;  ///< the rounds of the weapon in hand
    engine::Ref<engine::Camera> fpsCamera, tpsCamera;
    engine::Ref<engine::Image> crossheir;
    engine::AssetRef<engine::Sprite> whiteCrossheir, redCrossheir;
    engine::Ref<engine::GameObject> fps_UI, tps_UI;
    engine::Ref<engine::AudioSource> playerAudioSource_Component;  ///< not used
    engine::AssetRef<engine::AudioClip> playerDeathSound;          ///< not used
    float maxHealth = 100, currentHealth = 100;
    engine::Ref<engine::Image> bloodDemage_Sprite;
    engine::Ref<PlayerWeapons> playerWeapon;
    engine::Ref<WeaponSelectionScript> weaponSelectionScript;
    std::vector<std::string> weaponNameForTPS{"m1911", "mp5", "m200"};
    engine::Ref<engine::GameObject> fps_Player_camera, fps_Player, tps_Player;
    engine::Color crossfadeColor{1, 1, 1, 1};
    float fadeTime = 2, fadeValue = 0;
    int32_t currentKills = 0, currentCarsDestroy = 0, currentBoatDestory = 0;
    engine::Ray ray{};
    engine::Vec3 hitPoint{0};  ///< where the last crosshair ray hit
    bool hitSomething = false; ///< the last crosshair ray hit a collider

    void SetWeaponSpecification();
    void SetKills();
    void Damage();
    void SwitchToTPS();
    /// Bound to the kit player's death: the mission is lost.
    void GameOver();
    void MissionComplete();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void showRounds();
    int32_t shownClip_ = -1, shownReserve_ = -1;
};

}  // namespace game
