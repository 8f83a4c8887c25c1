// A steady frame must not allocate: per-frame hooks, moved transforms, messages, objects
// switched on and off, resumed sequences and repeating invokes all run on storage that
// was set up before. Counts global operator new.
#include "SceneTestSupport.h"

#include "AllocationCounter.h"

namespace scenetest {
namespace {

/// Busy every frame without allocating; its operation name is too long for a short string.
class Spinner : public Component {
    GHOSTLINE_COMPONENT(Spinner, Component)
public:
    int ticks = 0;
    int calls = 0;
    int spins = 0;
    GameObject* blinker = nullptr;  ///< switched on and off every frame
    void FixedUpdate() override { ++ticks; }
    void Update() override {
        ++ticks;
        transform().setPosition(transform().position() + Vec3(0, 0.01f, 0));  // movers do this every frame
        gameObject().SendMessage("Spin");
        gameObject().BroadcastMessage("Spin");
        if (blinker) blinker->SetActive(!blinker->activeSelf());
    }
    void LateUpdate() override { ++ticks; }
    void CalledEveryFewFramesByName() { ++calls; }
    void Spin() { ++spins; }
};

GHOSTLINE_REFLECT(Spinner, t) {
    t.op("CalledEveryFewFramesByName", &Spinner::CalledEveryFewFramesByName).op("Spin", &Spinner::Spin);
}

/// Counts one resume after each wait that `next` gives.
template <class Next>
Sequence countResumes(Next next, int* n) {
    for (;;) {
        co_await next();
        ++*n;
    }
}

TEST(SteadyFrame, AllocatesNothing) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "the address sanitizer owns operator new";
    Engine e;
    int resumed = 0;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 100; ++i) {
        Spinner* s = e.createObject("S")->addComponent<Spinner>();
        int* n = &resumed;
        s->startSequence(countResumes([] { return nextFrame(); }, n));
        s->startSequence(countResumes([] { return wait(0.05f); }, n));
        s->startSequence(countResumes([] { return nextFixedStep(); }, n));
        s->startSequence(countResumes([n] { return until([n] { return *n >= 0; }); }, n));
        if (i % 10 == 0) {
            s->InvokeRepeating("CalledEveryFewFramesByName", 0.0f, 0.05f);
            GameObject* child = e.createObject("Child");
            child->transform().setParent(&s->transform());
            e.createObject("Grandchild")->addComponent<Spinner>()->transform().setParent(&child->transform());
            s->blinker = child;
        }
        spinners.push_back(s);
    }
    for (int i = 0; i < 30; ++i) e.tick(1.0f / 60.0f);  // containers reach their working size

    int resumedBefore = resumed, callsBefore = spinners[0]->calls;
    testsupport::AllocationCounter::start();
    for (int i = 0; i < 60; ++i) e.tick(1.0f / 60.0f);
    EXPECT_EQ(testsupport::AllocationCounter::stop(), 0);
    EXPECT_GT(resumed - resumedBefore, 100 * 60 * 2);  // the loops did run
    EXPECT_GE(spinners[0]->calls - callsBefore, 19);
    EXPECT_GT(spinners[0]->spins, 60);
}

}  // namespace
}  // namespace scenetest
