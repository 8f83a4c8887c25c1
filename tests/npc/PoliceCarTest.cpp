// The police car's hits, bar and removal, and a car left without its navigation agent.
// Its driving on a real navigation mesh is played by the police_car scenario.
#include "NpcTestSupport.h"

#include "npc/PoliceCarMovement.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace npctest {
namespace {
using namespace engine;

// Without a NavMeshAgent the car says so and stays put; its hits still count: the bar
// follows 1 -> 0.75 -> 0.25 -> 0, the fourth hit explodes it and the car is removed 2 s
// later (a hit after that changes nothing).
TEST_F(NpcTest, PoliceCarWithoutAgentTakesHitsAndExplodes) {
    GameObject* car = engine.createObject("Car");
    auto* c = car->addComponent<game::PoliceCarMovement>();
    GameObject* west = engine.createObject("West");
    GameObject* east = engine.createObject("East");
    east->transform().setPosition({30, 0, 0});
    c->carToTarget = &west->transform();
    c->car2ndTarget = &east->transform();
    GameObject* bar = engine.createObject("Fill");
    bar->transform().setLocalScale({1, 0.5f, 2});
    c->HealthBar_Child = bar;
    GameObject* boom = engine.createObject("Boom");
    boom->SetActive(false);
    c->explosion = boom->addComponent<ParticleSystem>();
    c->Total_Health = 4;
    frames(1);
    EXPECT_TRUE(engine.log().contains("PoliceCarMovement: no NavMeshAgent on Car; the car stays put"));
    seconds(1);
    EXPECT_EQ(car->transform().position(), Vec3(0));

    const float bars[] = {0.75f, 0.25f, 0, 0};
    for (int hit = 0; hit < 4; ++hit) {
        SCOPED_TRACE(hit);
        EXPECT_EQ(c->DoDemage(), 3 - hit);
        EXPECT_NEAR(bar->transform().localScale().x, bars[hit], 1e-6f);
        EXPECT_EQ(bar->transform().localScale().y, 0.5f);
        EXPECT_EQ(boom->activeSelf(), hit == 3);
    }
    EXPECT_TRUE(engine.log().contains("current health down0"));
    EXPECT_TRUE(c->explosion->isPlaying());
    Ref<GameObject> gone = car;
    seconds(1.9);
    EXPECT_TRUE(gone);
    EXPECT_EQ(c->DoDemage(), -1);
    seconds(0.2);
    EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace npctest
