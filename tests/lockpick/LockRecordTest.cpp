// The lock record and its grades: the assignment of bad-pin tags for each grade (fresh
// draws from the engine's generator, stored indices, the log lines), the record's flags
// read at scene creation across reloads, one record per process, and the scene checks.
#include "LockTestSupport.h"

#include "lockpick/ResetScript.h"
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace game::test {
namespace {

std::array<std::string, 5> tagsOf(const LockManagerScript& m) {
    std::array<std::string, 5> out;
    for (size_t i = 0; i < 5; ++i) out[i] = m.Pins[i]->tag();
    return out;
}

void tagAll(LockManagerScript& m, const std::string& tag) {
    for (auto& p : m.Pins) p->setTag(tag);
}

std::vector<std::string> logSince(engine::Engine& e, size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < e.log().lines().size(); ++i) out.push_back(e.log().lines()[i].text);
    return out;
}

using LockRecord = LockSceneTest;

/// One fresh assignment of `grade` (as the agent controller asks for one after a door),
/// on pins tagged "Scene" beforehand. Returns the tags.
std::array<std::string, 5> freshAssignment(LockRig& t, const char* grade) {
    tagAll(*t.lockManager, "Scene");
    t.difficulty->ChangeDifficulty(grade);
    t.difficulty->SetDifficulty("Newbie");
    return tagsOf(*t.lockManager);
}

TEST(LockGrades, FreshDrawsFollowTheGradeTableForEverySeed) {
    const char* grades[] = {"Newbie", "Apprentice", "Pioneer", "Professional", "Master"};
    for (int n = 1; n <= 5; ++n) {
        const char* grade = grades[n - 1];
        std::set<std::array<std::string, 5>> seen;
        for (uint64_t seed = 1; seed <= 16; ++seed) {
            SCOPED_TRACE(std::string(grade) + " seed " + std::to_string(seed));
            LockRig t(seed);
            t.loadLockScene();
            size_t logFrom = t.e.log().lines().size();
            auto tags = freshAssignment(t, grade);
            seen.insert(tags);

            for (int k = 1; k <= 5; ++k) {
                std::string bad = "BadPin" + std::to_string(k);
                auto at = std::find(tags.begin(), tags.end(), bad);
                if (k > n) {
                    EXPECT_EQ(at, tags.end()) << bad;
                    EXPECT_EQ(t.record->badPin(k), 99);
                    continue;
                }
                ASSERT_NE(at, tags.end()) << bad;
                EXPECT_EQ(std::count(tags.begin(), tags.end(), bad), 1) << bad;
                EXPECT_EQ(t.record->badPin(k), at - tags.begin()) << bad;
            }
            // Pin 4 is bad only in "Master", and then it is always "BadPin5".
            EXPECT_EQ(tags[4], n == 5 ? "BadPin5" : (n <= 2 ? "GoodPin" : "Scene"));
            // The two easiest grades set the other pins to "GoodPin"; the others leave them.
            for (const auto& tag : tags) {
                if (tag.rfind("BadPin", 0) != 0) {
                    EXPECT_EQ(tag, n <= 2 ? "GoodPin" : "Scene");
                }
            }
            EXPECT_FALSE(t.record->needsReset);

            // Multi-pin grades log each bad pin's drawn index, "BadPinN" first.
            std::vector<std::string> expected;
            const char* places[] = {"", " - 5th", " - 4th", " - 3rd", " - 2nd", " - 1st"};
            if (n >= 2)
                for (int k = n; k >= 1; --k) expected.push_back(std::to_string(t.record->badPin(k)) + places[k]);
            EXPECT_EQ(logSince(t.e, logFrom), expected);

            // The same seed replays the same draw.
            LockRig again(seed);
            again.loadLockScene();
            EXPECT_EQ(freshAssignment(again, grade), tags);
        }
        // The draws do vary with the seed ("Master" has 24 orders, "Newbie" 4 pins).
        EXPECT_GE(seen.size(), n == 1 ? 3u : 5u) << grade;
    }
}

TEST_F(LockRecord, StoredIndicesAreUsedWithoutADraw) {
    struct Row {
        const char* name;
        void (LockManagerScript::*assign)();
        std::array<int32_t, 5> stored;
        std::array<const char*, 5> before, after;
        std::vector<std::string> log;
    };
    const Row rows[] = {
        {"Master in a stored order", &LockManagerScript::SetMaster, {3, 2, 1, 0, 4},
         {"GoodPin", "GoodPin", "GoodPin", "GoodPin", "GoodPin"},
         {"BadPin4", "BadPin3", "BadPin2", "BadPin1", "BadPin5"},
         {"10 - 1st", "10 - 2nd", "10 - 3rd", "10 - 4th", "10 - 5th"}},
        {"Pioneer right after a Master assignment", &LockManagerScript::SetPioneer, {0, 1, 2, 3, 4},
         {"BadPin1", "BadPin2", "BadPin3", "BadPin4", "BadPin5"},
         {"BadPin1", "BadPin2", "BadPin3", "BadPin4", "BadPin5"},
         {"10 - 3rd", "10 - 4th", "10 - 5th"}},
        {"Newbie resets the other pins", &LockManagerScript::SetNewbie, {1, 99, 99, 99, 99},
         {"BadPin3", "GoodPin", "BadPin2", "GoodPin", "BadPin5"},
         {"GoodPin", "BadPin1", "GoodPin", "GoodPin", "GoodPin"},
         {}},
        {"Apprentice with both stored", &LockManagerScript::SetApprentice, {4, 0, 99, 99, 99},
         {"BadPin3", "GoodPin", "GoodPin", "GoodPin", "GoodPin"},
         {"BadPin2", "GoodPin", "GoodPin", "GoodPin", "BadPin1"},
         {"10 - 4th", "10 - 5th"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (int k = 1; k <= 5; ++k) record->badPin(k) = r.stored[static_cast<size_t>(k - 1)];
        for (size_t i = 0; i < 5; ++i) lockManager->Pins[i]->setTag(r.before[i]);
        record->needsReset = true;
        size_t logFrom = e.log().lines().size();
        (lockManager->*r.assign)();
        auto tags = tagsOf(*lockManager);
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(tags[i], r.after[i]) << "pin " << i;
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(record->badPin(k), r.stored[static_cast<size_t>(k - 1)]) << k;
        EXPECT_FALSE(record->needsReset);
        EXPECT_EQ(logSince(e, logFrom), r.log);
    }
}

TEST_F(LockRecord, TheRecordsGradeDecidesAndAnUnknownGradeAssignsNothing) {
    // ChangeDifficulty stores the grade and marks a fresh assignment; no tag changes.
    newbieWithBadPin(1);
    record->resetSame = true;
    difficulty->ChangeDifficulty("Master");
    EXPECT_EQ(record->difficulty, "Master");
    EXPECT_TRUE(record->needsReset);
    EXPECT_FALSE(record->resetSame);
    EXPECT_EQ(pin(1).tag(), "BadPin1");

    // SetDifficulty's argument is not used: a "Newbie" record makes a "Newbie" lock.
    record->difficulty = "Newbie";
    difficulty->SetDifficulty("Master");
    auto tags = tagsOf(*lockManager);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "BadPin1"), 1);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "GoodPin"), 4);

    // A grade that is none of the five clears the stored pins and leaves the tags.
    record->difficulty = "Expert";
    difficulty->SetDifficulty("Expert");
    EXPECT_EQ(tagsOf(*lockManager), tags);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(record->badPin(k), 99);
}

// What the difficulty manager's first frame makes of the record's flags when the scene is
// loaded again. The fixture scene tags every pin "GoodPin".
TEST_F(LockRecord, FlagsDecideThePinsAtEverySceneCreation) {
    struct Row {
        const char* name;
        const char* grade;
        bool needsReset, resetSame;
        std::array<int32_t, 5> stored;
        const char* expected;  ///< tags by pin, or "fresh" for a fresh one-pin draw
    };
    const Row rows[] = {
        {"a fresh draw after needsReset", "Newbie", true, false, {99, 99, 99, 99, 99}, "fresh"},
        {"needsReset wins over resetSame", "Newbie", true, true, {4, 99, 99, 99, 99}, "fresh"},
        {"resetSame gives the stored pins back", "Master", false, true, {3, 2, 1, 0, 4},
         "BadPin4 BadPin3 BadPin2 BadPin1 BadPin5"},
        {"resetSame restores only the grade's pins", "Newbie", false, true, {1, 2, 3, 0, 4},
         "GoodPin BadPin1 GoodPin GoodPin GoodPin"},
        {"a stored index above 4 is skipped", "Apprentice", false, true, {99, 0, 99, 99, 99},
         "BadPin2 GoodPin GoodPin GoodPin GoodPin"},
        {"an unknown grade restores nothing", "Expert", false, true, {0, 1, 2, 3, 4},
         "GoodPin GoodPin GoodPin GoodPin GoodPin"},
        // The draw made after the last door is the next lock's: every lock has its bad pin.
        {"a stored draw goes to the next lock", "Newbie", false, false, {2, 99, 99, 99, 99},
         "GoodPin GoodPin BadPin1 GoodPin GoodPin"},
        {"with nothing stored the scene's tags stand", "Newbie", false, false, {99, 99, 99, 99, 99},
         "GoodPin GoodPin GoodPin GoodPin GoodPin"},
    };
    engine::ObjectId recordId = record->gameObject().id();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        record->difficulty = r.grade;
        record->needsReset = r.needsReset;
        record->resetSame = r.resetSame;
        for (int k = 1; k <= 5; ++k) record->badPin(k) = r.stored[static_cast<size_t>(k - 1)];
        loadLockScene();

        // The record is the same one, and there is no other.
        ASSERT_EQ(record->gameObject().id(), recordId);
        EXPECT_EQ(e.findAllWithTag("VariableManager").size(), 1u);
        EXPECT_EQ(record->difficulty, r.grade);
        auto tags = tagsOf(*lockManager);
        if (std::string(r.expected) == "fresh") {
            EXPECT_FALSE(record->needsReset);
            ASSERT_LE(record->theBadPin1, 3);
            EXPECT_EQ(tags[static_cast<size_t>(record->theBadPin1)], "BadPin1");
            EXPECT_EQ(std::count(tags.begin(), tags.end(), "GoodPin"), 4);
        } else {
            std::string joined;
            for (const auto& t : tags) joined += (joined.empty() ? "" : " ") + t;
            EXPECT_EQ(joined, r.expected);
            EXPECT_EQ(record->resetSame, r.resetSame);
            for (int k = 1; k <= 5; ++k) EXPECT_EQ(record->badPin(k), r.stored[static_cast<size_t>(k - 1)]) << k;
        }
    }
}

TEST(LockRecordCreation, OneRecordPerProcessWhateverTheScenesHold) {
    engine::Engine e;
    // Two managers in one scene, then a scene loaded later: the first makes the record,
    // every later one finds it by its tag.
    const char* scene = R"({"objects": [
      {"name": "A", "components": [{"type": "VmanManager", "fields": {"variableManager": "LockRecord"}}]},
      {"name": "B", "components": [{"type": "VmanManager", "fields": {"variableManager": "LockRecord"}}]}]})";
    for (int load = 0; load < 3; ++load) {
        e.unloadScene();
        std::vector<engine::GameObject*> roots;
        std::string error;
        ASSERT_TRUE(engine::SceneLoader::loadText(e, scene, "two_managers.json", roots, error)) << error;
        e.adoptRoots(roots);
        e.tick(1.0f / 60);
        auto records = e.findAllWithTag("VariableManager");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_TRUE(records[0]->persistent());
        EXPECT_EQ(records[0]->transform().position(), engine::Vec3(0));
        ASSERT_NE(records[0]->getComponent<VariableManager>(), nullptr);
        // The template's wear settings; the grade until a difficulty manager runs.
        EXPECT_EQ(records[0]->getComponent<VariableManager>()->difficulty, "none");
    }
}

TEST_F(LockRecord, ResetLevelMarksAFreshAssignmentAndLoadsTheLevel) {
    newbieWithBadPin(3);
    record->resetSame = true;
    engine::GameObject* button = e.createObject("Restart");
    auto* reset = button->addComponent<ResetScript>();
    reset->level = lockScenePath();
    frames(1);
    EXPECT_EQ(reset->varMan.get(), record);

    reset->ResetLevel();
    EXPECT_TRUE(record->needsReset);
    EXPECT_FALSE(record->resetSame);
    frames(2);  // the load happens at the end of the frame; the first frame assigns
    EXPECT_EQ(e.find("Restart"), nullptr);
    EXPECT_FALSE(record->needsReset);
    EXPECT_LE(record->theBadPin1, 3);
}

TEST(LockSceneChecks, BadLockDataIsRejectedNamingTheField) {
    engine::Engine e;
    struct Row {
        const char* components;
        const char* error;
    };
    const Row rows[] = {
        {R"({"type": "VariableManager", "fields": {"pickBreaks": true, "lockpickStamina": 0}})",
         "lockpickStamina: must be 1 or more when pickBreaks is on"},
        {R"({"type": "VariableManager", "fields": {"lockpickDamage": -2}})", "lockpickDamage: must be 0 or more"},
        {R"({"type": "LockManagerScript", "fields": {"Pins": ["P", "P", "P"]}})",
         "Pins: the lock has 5 pins, the list holds 3"},
        {R"({"type": "PinHitScript", "fields": {"jumpSpeed": -300}})", "jumpSpeed: must be 0 or more"},
    };
    for (const Row& r : rows) {
        std::string text = std::string(R"({"objects": [{"name": "P", "components": [)") + r.components + "]}]}";
        std::vector<engine::GameObject*> roots;
        std::string error;
        EXPECT_FALSE(engine::SceneLoader::loadText(e, text, "lock.json", roots, error)) << r.error;
        EXPECT_NE(error.find(r.error), std::string::npos) << error;
    }
    // A pickBreaks-off record needs no stamina.
    std::vector<engine::GameObject*> roots;
    std::string error;
    EXPECT_TRUE(engine::SceneLoader::loadText(
        e, R"({"objects": [{"name": "P", "components": [{"type": "VariableManager", "fields": {"lockpickStamina": 0}}]}]})",
        "lock.json", roots, error))
        << error;
    e.discardDetached(roots);
}

}  // namespace
}  // namespace game::test
