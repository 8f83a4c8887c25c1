#pragma once
// WeaponSelectionScript: the weapon-choice panel, in both views: three firearms ("m1911",
// "mp5", "m200") and the night-vision toggle. The choice is kept in the shared mission
// state (GameConstants.weaponName / weaponIndex); in first person it also switches the
// weapon manager, in third person it shows the matching weapon model on the agent.
// `changeFTPS` says which view (and so which control canvas) is current.
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

class GamePlayScript;
class PlayerWeapons;

class WeaponSelectionScript : public engine::Component {
    GHOSTLINE_COMPONENT(WeaponSelectionScript, engine::Component)
public:
    engine::Ref<GamePlayScript> gameplayScript;  ///< not read
    engine::Ref<PlayerWeapons> playerWeaponScript;
    engine::Ref<engine::GameObject> weaponSelection_UI;
    engine::Ref<engine::GameObject> TPS_UI, FPS_UI;
    engine::Ref<engine::GameObject> PauseButton, hintButton, weaponSelection_Button;
    /// True while the first-person view is active; false on creation.
    bool changeFTPS = false;
    /// The cameras of the two views; each carries the night-vision effect.
    engine::Ref<engine::GameObject> tps_Camera, fps_Camera;
    /// The agent's weapon models, in weaponIndex order.
    std::vector<engine::Ref<engine::GameObject>> tps_weapon_array;
    engine::Ref<engine::AudioSource> buttonClick_Sound;

    void WeaponSelection_Button_OnClick();
    void Back_Button_OnClick();
    void NightVision();
    /// "m1911", "mp5" or "m200"; any other name only clicks (and is logged).
    void SelectWeapon(std::string weapon);

    void Start() override;

private:
    void click();
    void showAgentWeapon(size_t index);
};

}  // namespace game
