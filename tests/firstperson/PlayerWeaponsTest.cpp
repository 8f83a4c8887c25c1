// The weapon manager: the first frame's quiet selection, cycling with wrap-around, direct
// slots, the switch block, throwing (the backup rule), the drop at death, the rig's second
// audio source following the pause, and bad slots skipped with a log line.
#include "FirstPersonTestSupport.h"

#include "firstperson/InputControl.h"
#include "firstperson/PlayerWeapons.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/kits/WeaponBehavior.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Debug.h"

namespace fptest {
namespace {

using game::InputControl;
using game::PlayerWeapons;

const char* kWeapons = "Player/Rig/Camera/Weapons";

// Each test starts one frame after the load, so the manager has already made its first selection
// but still ignores input. `pw` and `ic` point into the loaded scene, so a test that reloads must
// fetch them again.
class WeaponsTest : public FirstPersonTest {
protected:
    void SetUp() override {
        load(rigScene());
        frames(1);
        pw = &get<PlayerWeapons>(kWeapons);
        ic = &get<InputControl>("Player");
    }
    WeaponBehavior& slot(int i) { return *pw->behaviourAt(i); }
    /// Sets a press flag for one frame.
    void press(bool InputControl::*flag) {
        // The flag is up for exactly one tick and then cleared, so later frames do not read the
        // same press again.
        ic->*flag = true;
        frames(1);
        ic->*flag = false;
    }
    // 2.5 s outlasts the first 2 s after the load, in which presses are ignored and the change
    // sound stays silent.
    void settle() { seconds(2.5); }
    PlayerWeapons* pw = nullptr;
    InputControl* ic = nullptr;
};

TEST_F(WeaponsTest, FirstFrameSelectsTheStartingSlotQuietly) {
    EXPECT_EQ(pw->currentWeapon, 1);
    EXPECT_TRUE(at(std::string(kWeapons) + "/Pistol").activeSelf());
    EXPECT_FALSE(at(std::string(kWeapons) + "/Rifle").activeSelf());
    EXPECT_EQ(played("Click"), 0u);  // within 2 s of the load: no change sound
    // The starting slot is the backup: it can't be thrown and is left out of the count, so
    // carrying it together with slots 2 and 3 gives a total of 2.
    EXPECT_FALSE(slot(1).droppable);
    EXPECT_FALSE(slot(1).addsToTotalWeaps);
    EXPECT_EQ(pw->totalWeapons, 2);
    EXPECT_EQ(slot(3).weaponNumber, 3);
    EXPECT_EQ(get<FirstPersonPlayer>("Player").currentWeapon.get(), &slot(1));
    press(&InputControl::selectNextPress);  // input waits out the first 2 s
    EXPECT_EQ(pw->currentWeapon, 1);
}

TEST_F(WeaponsTest, CyclingWrapsAroundTheCarriedSlots) {
    // Previous from 1 must wrap past the low end to 3, and next from 3 must wrap to 1. Neither may
    // stop on slot 0 or on the missing slot 2.
    slot(2).haveWeapon = false;  // carried: 1 and 3
    settle();
    press(&InputControl::selectPrevPress);
    seconds(1);
    EXPECT_EQ(pw->currentWeapon, 3);
    EXPECT_EQ(played("Click"), 1u);
    press(&InputControl::selectNextPress);
    seconds(1);
    EXPECT_EQ(pw->currentWeapon, 1);
}

TEST_F(WeaponsTest, DirectSlotsAndTheSwitchBlock) {
    settle();
    press(&InputControl::selectWeap2Press);
    EXPECT_TRUE(pw->switching);
    // This press comes one frame after the first. It must be lost rather than queued: slot 2 is
    // still current after the block ends, and only the fresh press further down reaches slot 3.
    press(&InputControl::selectWeap3Press);  // blocked: still within 0.87 s
    seconds(0.3);
    EXPECT_EQ(pw->currentWeapon, 2);
    seconds(0.7);
    EXPECT_FALSE(pw->switching);
    press(&InputControl::selectWeap9Press);  // no slot 9: nothing
    seconds(1);
    EXPECT_EQ(pw->currentWeapon, 2);
    press(&InputControl::selectWeap3Press);
    seconds(1);
    EXPECT_EQ(pw->currentWeapon, 3);
}

TEST_F(WeaponsTest, ASprintChangeBlocksInputForItsOwnTime) {
    settle();
    ic->forwardHold = true;
    ic->sprintHold = true;
    seconds(0.5);
    ic->sprintHold = false;  // the sprint ends: the weapon comes up again
    ic->forwardHold = false;
    frames(1);
    EXPECT_TRUE(pw->sprintSwitching);
    // A sprint change has its own, shorter block. This press falls inside it and is dropped; after
    // 0.3 + 0.2 s the block is over and the same press works.
    press(&InputControl::selectWeap2Press);
    seconds(0.3);
    EXPECT_EQ(pw->currentWeapon, 1);
    seconds(0.2);
    EXPECT_FALSE(pw->sprintSwitching);
    press(&InputControl::selectWeap2Press);
    seconds(0.5);
    EXPECT_EQ(pw->currentWeapon, 2);
}

TEST_F(WeaponsTest, ThrowingTheLastOtherWeaponFallsBackOnTheBackup) {
    struct Case {
        float hitPoints;
        int32_t after;
    };
    // Both rounds take the same steps and differ only in hit points: with 100 the backup in slot 1
    // comes up, with 1 the manager ends on slot 0.
    for (Case c : {Case{100, 1}, Case{1, 0}}) {
        SCOPED_TRACE(c.hitPoints);
        // The scene is rebuilt for each round, so the first round's thrown object and lost weapon
        // don't carry over. SetUp also renews `pw` and `ic`, which pointed into the unloaded
        // scene.
        e.unloadScene();
        SetUp();
        // With slot 3 gone, slot 2 is the only counted weapon, so throwing it takes the total from
        // 1 to 0.
        slot(3).haveWeapon = false;
        settle();
        press(&InputControl::selectWeap2Press);
        seconds(1);
        get<FirstPersonPlayer>("Player").hitPoints = c.hitPoints;
        press(&InputControl::dropPress);
        EXPECT_FALSE(slot(2).haveWeapon);
        EXPECT_EQ(pw->totalWeapons, 0);
        std::vector<GameObject*> thrown = e.findAllWithTag("Drop");
        ASSERT_EQ(thrown.size(), 1u);
        EXPECT_NE(thrown[0]->getComponent<Rigidbody>(), nullptr);
        seconds(1);
        EXPECT_EQ(pw->currentWeapon, c.after);
    }
}

TEST_F(WeaponsTest, TheBackupCannotBeThrownButDeathDropsItAnyway) {
    settle();
    press(&InputControl::dropPress);
    EXPECT_TRUE(slot(1).haveWeapon);
    // Damage far above the player's hit points forces a death, and that path drops even the slot
    // that refused the throw just before.
    get<FirstPersonPlayer>("Player").ApplyDamage(1000);
    frames(1);
    EXPECT_TRUE(pw->deadDropped);
    EXPECT_FALSE(slot(1).haveWeapon);
    seconds(1);
    EXPECT_EQ(pw->currentWeapon, 0);
}

TEST_F(WeaponsTest, TheSecondAudioSourceFollowsThePause) {
    auto* second = pw->aSources.at(1).get();
    // The source must be playing before the pause, otherwise the stop and the resume would show
    // nothing.
    second->Play();
    e.time().timeScale = 0;
    frames(1);
    EXPECT_TRUE(pw->audioPaused);
    EXPECT_FALSE(second->isPlaying());
    e.time().timeScale = 1;
    frames(1);
    EXPECT_FALSE(pw->audioPaused);
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(WeaponsTest, BadSlotsAreLoggedAndSkipped) {
    // One index past the end and one below zero cover both bounds; the current slot must stay at
    // 1.
    pw->MyCurrentWeapon(7);
    pw->MyCurrentWeapon(-1);
    pw->DropWeapon(9);
    frames(1);
    EXPECT_EQ(pw->currentWeapon, 1);
    EXPECT_TRUE(e.log().contains("PlayerWeapons: no slot 7 (slots 0 to 3); the switch is skipped"));
    EXPECT_TRUE(e.log().contains("PlayerWeapons: no weapon in slot 9 to drop"));

    get<PlayerWeapons>(kWeapons).weaponOrder.clear();  // an empty list: still no crash
    e.unloadScene();
    load(R"({"objects": [{"name": "Rig", "components": [{"type": "PlayerWeapons"}]}]})");
    frames(1);
    // This rig never sets `weaponOrder`, so the list is empty and the message's last slot, size
    // minus one, reads -1.
    get<PlayerWeapons>("Rig").MyCurrentWeapon(1);
    get<PlayerWeapons>("Rig").DropWeapon(0);
    frames(1);
    EXPECT_TRUE(e.log().contains("PlayerWeapons: weaponOrder is empty; no weapon to select"));
    EXPECT_TRUE(e.log().contains("PlayerWeapons: no slot 1 (slots 0 to -1); the switch is skipped"));
}

}  // namespace
}  // namespace fptest
