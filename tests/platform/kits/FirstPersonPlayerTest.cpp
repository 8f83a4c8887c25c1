// The first-person kit's player: each hit runs onDamage, damage down to death runs onDeath
// once; healing stops at the maximum.
#include "KitsTestSupport.h"

#include "platform/kits/FirstPersonPlayer.h"

namespace kitstest {
namespace {

class Deaths : public Component {
    GHOSTLINE_COMPONENT(Deaths, Component)
public:
    int count = 0, hits = 0;
    void Died() { ++count; }
    void Hit() { ++hits; }
};
GHOSTLINE_REFLECT(Deaths, t) { t.op("Died", &Deaths::Died).op("Hit", &Deaths::Hit); }

TEST_F(KitTest, FirstPersonPlayerDiesOnceAtZeroHitPoints) {
    load(R"({"objects": [
      {"name": "Player", "components": [{"type": "FirstPersonPlayer", "fields": {"hitPoints": 50,
        "onDamage": [{"target": "Player", "component": "Deaths", "operation": "Hit"}],
        "onDeath": [{"target": "Player", "component": "Deaths", "operation": "Died"}]}}, {"type": "Deaths"}]}]})");
    auto* p = at("Player").getComponent<FirstPersonPlayer>();
    auto* d = at("Player").getComponent<Deaths>();
    p->ApplyDamage(-80);
    EXPECT_FLOAT_EQ(p->hitPoints, 100);
    p->ApplyDamage(99);
    EXPECT_FALSE(p->isDead());
    p->ApplyDamage(p->maximumHitPoints + 1);
    EXPECT_TRUE(p->isDead());
    EXPECT_FLOAT_EQ(p->hitPoints, 0);
    p->ApplyDamage(5);
    EXPECT_EQ(d->count, 1);
    EXPECT_EQ(d->hits, 2);  // the heal is no hit, and the dead take none
}

}  // namespace
}  // namespace kitstest
