/*
 * Builds the scenes the NPC tests run in: waypoint paths, movers that log the messages they
 * receive, fully wired guards, an agent and a mission-end controller. The builders put their
 * objects in the fixture's own engine and return pointers to them, so a test can adjust the fields
 * before it runs the first frame. For movement, a path goes to a mover, its waypoints are given
 * numbered messages, and the recorder on the same object keeps what arrives for later comparison.
 * The mission flags are static and shared by all tests, so the fixture resets them at both ends.
 */
#include "NpcTestSupport.h"

#include "core/GameConstants.h"
#include "core/GameOverScript.h"
#include "npc/EnemyRayCast.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/StaticFields.h"

namespace npctest {

// These strings are the names messages are sent by; reportEveryWaypoint writes "Reached" as text,
// so the two must stay equal.
GHOSTLINE_REFLECT(MessageRecorder, t) {
    t.op("Reached", &MessageRecorder::Reached)
        .op("Plain", &MessageRecorder::Plain)
        .op("Obj", &MessageRecorder::Obj)
        .op("Txt", &MessageRecorder::Txt)
        .op("Vec2Arg", &MessageRecorder::Vec2Arg)
        .op("Vec3Arg", &MessageRecorder::Vec3Arg);
}

// Stores the game time and position at the moment of the call, plus the current point of the
// hoMove on the same object, or -1 if it has none.
void MessageRecorder::record(std::string text) {
    auto* m = getComponent<game::hoMove>();
    calls.push_back({std::move(text), gameObject().engine().time().time, m ? m->currentPoint : -1,
                     transform().position()});
}

// The cast drops the fraction, so 2.0 is logged as "Reached:2", the form reached() parses.
void MessageRecorder::Reached(float waypoint) { record("Reached:" + std::to_string(static_cast<int>(waypoint))); }
void MessageRecorder::Plain() { record("Plain"); }
void MessageRecorder::Obj(engine::GameObject* g) { record("Obj:" + (g ? g->name() : std::string("null"))); }
void MessageRecorder::Txt(std::string s) { record("Txt:" + s); }
void MessageRecorder::Vec2Arg(engine::Vec2 v) {
    record("Vec2:" + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)));
}
void MessageRecorder::Vec3Arg(engine::Vec3 v) {
    record("Vec3:" + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + "," +
           std::to_string(static_cast<int>(v.z)));
}

std::vector<int> MessageRecorder::reached() const {
    std::vector<int> out;
    // The prefix is 8 characters long, so "Reached:3" yields 3; other messages are skipped and
    // arrival order is kept.
    for (const Call& c : calls)
        if (c.text.rfind("Reached:", 0) == 0) out.push_back(std::stoi(c.text.substr(8)));
    return out;
}

// The class-wide mission flags outlive an engine: every test starts from the defaults.
NpcTest::NpcTest() { engine::StaticFields::instance().resetAll(); }
NpcTest::~NpcTest() { engine::StaticFields::instance().resetAll(); }

game::PathManager* NpcTest::path(const std::string& name, const std::vector<engine::Vec3>& points) {
    engine::GameObject* g = engine.createObject(name);
    auto* p = g->addComponent<game::PathManager>();
    for (size_t i = 0; i < points.size(); ++i) {
        engine::GameObject* w = engine.createObject("WP" + std::to_string(i));
        w->transform().setParent(&g->transform());
        // Set after parenting, so the points are world positions, not offsets from the path
        // object.
        w->transform().setPosition(points[i]);
        p->waypoints.emplace_back(&w->transform());
    }
    return p;
}

game::hoMove* NpcTest::mover(const std::string& name, game::PathManager* p) {
    engine::GameObject* g = engine.createObject(name);
    auto* m = g->addComponent<game::hoMove>();
    m->pathContainer = p;
    g->addComponent<MessageRecorder>();
    return m;
}

// Replaces the mover's messages with one per waypoint, entry i carrying the number i. The path
// must be assigned first, since its waypoint count is read here.
void NpcTest::reportEveryWaypoint(game::hoMove& m) {
    m._messages.clear();
    for (size_t i = 0; i < m.pathContainer->waypoints.size(); ++i) {
        game::MessageOptions o;
        o.AddMessageToOption();
        o.message[0] = "Reached";
        o.type[0] = game::MessageOptions::ValueType::Numeric;
        o.num[0] = static_cast<float>(i);
        m._messages.push_back(o);
    }
}

namespace {
// Shared by guard(), which declares each name as a bool that starts false, and boolsOn(), which
// can report only names listed here.
const char* const kParameters[] = {"walk", "idle", "run", "fire", "check", "lookingAround", "simpleIdle", "aim", "dead"};

engine::GameObject* child(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec3 local) {
    engine::GameObject* g = e.createObject(name);
    g->transform().setParent(&parent.transform(), false);
    g->transform().setLocalPosition(local);
    return g;
}
}  // namespace

// Wires a guard by hand, without a prefab. The fields can still be changed before the first frame,
// as the gunfire tests do when they clear both timers.
NpcTest::Guard NpcTest::guard(const std::string& name, engine::Vec3 position, engine::Transform* player) {
    using namespace engine;
    GameObject* g = engine.createObject(name);
    g->transform().setPosition(position);
    Guard out{};
    out.object = g;
    auto* body = g->addComponent<Rigidbody>();
    body->isKinematic = true;
    auto* capsule = g->addComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    // Half the height, so the capsule stands on the guard's origin and spans 0 to 1.8.
    capsule->center = {0, 0.9f, 0};
    auto* animator = g->addComponent<Animator>();
    AnimatorControllerData c;
    for (const char* p : kParameters) c.parameters.push_back({p, AnimatorParameterType::Bool, false, 0, 0});
    c.states.push_back({"idle", "", "", 1, 1, true});
    animator->controllerData = c;
    out.animator = animator;
    g->addComponent<AudioSource>();
    g->addComponent<game::hoMove>();
    auto* firing = g->addComponent<game::EnemyFiring>();
    out.fireDelay = child(engine, *g, "FireDelay", Vec3(0))->addComponent<Timer>();
    out.shots = child(engine, *g, "Shots", Vec3(0))->addComponent<Timer>();
    // With both timers assigned, the guard needs no "fireTimer" template in the scene.
    firing->enemyFireTime = out.fireDelay;
    firing->FiringTime = out.shots;
    auto* enemy = g->addComponent<game::Enemy>();
    out.enemy = enemy;
    enemy->enemyAnimator_Component = animator;
    enemy->player = player;
    enemy->bodyCollider = g;
    auto* bodyHits = g->addComponent<game::EnemyColliderDetection>();
    bodyHits->enemyScript = enemy;

    out.head = child(engine, *g, "Head", {0, 1.6f, 0});
    auto* headShape = out.head->addComponent<SphereCollider>();
    headShape->radius = 0.25f;
    headShape->isTrigger = true;
    auto* headHits = out.head->addComponent<game::EnemyColliderDetection>();
    headHits->enemyScript = enemy;
    // Marks strikes here as head hits; the body's detector keeps its default part.
    headHits->enemyColliderPart = game::EnemyColliderPart::head;
    enemy->headCollider = out.head;

    out.detection = child(engine, *g, "Detection", {0, 1, 3});
    // The box reaches from z 0 to 6 in front of the guard and encloses his eye, so on a
    // ray-castable layer it could block his sight.
    out.detection->setLayer(Layers::kIgnoreRaycast);
    auto* zone = out.detection->addComponent<BoxCollider>();
    zone->size = {4, 2, 6};
    zone->isTrigger = true;
    enemy->playerDetectionCollider = out.detection;

    out.target = child(engine, *g, "TargetPoint", {0, 1.2f, 0.5f});
    enemy->enemyTargetPoint = out.target;
    out.eye = child(engine, *g, "Eye", {0, 1.6f, 0});
    out.eye->addComponent<game::EnemyRayCast>();
    return out;
}

engine::GameObject* NpcTest::agent(engine::Vec3 position) {
    engine::GameObject* g = engine.createObject("Agent");
    g->setTag("Player");
    g->transform().setPosition(position);
    auto* box = g->addComponent<engine::BoxCollider>();
    box->size = {1, 2, 1};
    box->center = {0, 1, 0};
    return g;
}

// The result follows the order of kParameters, not the order in which the bools were set.
std::vector<std::string> NpcTest::boolsOn(const engine::Animator& a) {
    std::vector<std::string> on;
    for (const char* p : kParameters)
        if (a.GetBool(p)) on.push_back(p);
    return on;
}

engine::GameObject* NpcTest::gameOverScript() {
    engine::GameObject* g = engine.createObject("GameOverScript");
    engine::GameObject* dialog = engine.createObject("Dialog");
    // Starts hidden, so a test that finds it active knows the mission end was shown.
    dialog->SetActive(false);
    g->addComponent<game::GameOverScript>()->gameOver_Dialog = dialog;
    return g;
}

}  // namespace npctest
