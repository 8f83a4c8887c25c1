// Class-wide fields, reading and writing fields by path, and the seeded random generator.
#include "SceneTestSupport.h"

#include "platform/scene/FieldPath.h"
#include "platform/scene/Random.h"
#include "platform/scene/StaticFields.h"

#include <set>

namespace scenetest {

// Finds fields by name and reads or writes them through a cursor, which pairs a type with an
// address. Static fields come ready from a registry lookup, while a probe's fields are found
// through its reflected type and then reached by walking the rest of the path. Either way
// readField and writeField act on the spot where the cursor ends, and a refusal returns false with
// a message. The static variables belong to the whole process, so the test that changes them puts
// them back at its end. The random tests compare generators that share a seed and check both ends
// of each range.
struct Consts {
    static int32_t LevelNo;
    static bool goToHome;
    static std::string weaponName;
    static int32_t totals[3];
};
// These starting values are what resetAll must bring back, so the end of the static field test
// repeats them.
int32_t Consts::LevelNo = 1;
bool Consts::goToHome = true;
std::string Consts::weaponName = "M1911";
int32_t Consts::totals[3] = {5, 6, 7};

// Lookups use the names given here, not the C++ ones. The array is registered once, as a whole,
// and its elements are reached by an index in the lookup name.
GHOSTLINE_STATIC_FIELDS(Consts, s) {
    s.field("LevelNo", &Consts::LevelNo)
        .field("goToHome", &Consts::goToHome)
        .field("weaponName", &Consts::weaponName)
        .field("totals", &Consts::totals);
}

namespace {

// The cursor holds the variable's own address, so a write through it changes the static itself.
FieldCursor cursorOf(const StaticField& f) { return {f.type, f.address}; }

TEST(StaticFieldsTest, ClassFieldsAreFoundReadAndWrittenAndResetByName) {
    StaticFields& fields = StaticFields::instance();
    EXPECT_TRUE(fields.hasClass("Consts"));
    EXPECT_FALSE(fields.hasClass("Nope"));
    EXPECT_EQ(fields.find("Consts", "Nope"), nullptr);
    EXPECT_EQ(fields.find("Other", "LevelNo"), nullptr);

    const StaticField* level = fields.find("Consts", "LevelNo");
    // The index is part of the looked-up name: "totals[2]" leads to the third element, which
    // starts at 7.
    const StaticField* total = fields.find("Consts", "totals[2]");
    const StaticField* weapon = fields.find("Consts", "weaponName");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(total, nullptr);
    ASSERT_NE(weapon, nullptr);
    std::string error;
    ASSERT_TRUE(writeField(cursorOf(*level), int32_t{3}, error)) << error;
    ASSERT_TRUE(writeField(cursorOf(*total), int32_t{70}, error)) << error;
    ASSERT_TRUE(writeField(cursorOf(*weapon), std::string("MP5"), error)) << error;
    EXPECT_EQ(Consts::LevelNo, 3);
    EXPECT_EQ(Consts::totals[2], 70);
    EXPECT_EQ(Consts::weaponName, "MP5");
    Value v;
    ASSERT_TRUE(readField(cursorOf(*level), v, error));
    EXPECT_EQ(v, Value(int32_t{3}));

    // A string is not converted to bool. The refused write leaves the variable as it was and names
    // both kinds in the error.
    EXPECT_FALSE(writeField(cursorOf(*fields.find("Consts", "goToHome")), std::string("yes"), error));
    EXPECT_EQ(error, "expected bool, got string");
    EXPECT_TRUE(Consts::goToHome);

    fields.resetAll();
    EXPECT_EQ(Consts::LevelNo, 1);
    EXPECT_EQ(Consts::totals[2], 7);
    EXPECT_EQ(Consts::weaponName, "M1911");
}

class FieldPaths : public EngineTest {
protected:
    // The target sits on an object other than the probe's holder, so reads of `target` and
    // `partner` must give different ids. The first waypoint's last member stays empty to cover an
    // unset reference.
    FieldPaths() {
        target = e.createObject("Target");
        probe = e.createObject("Holder")->addComponent<Probe>();
        probe->route = {{{1, 2, 3}, 0.5f, {}}, {{4, 5, 6}, 1.5f, target}};
        probe->numbers = {1, 2, 3};
        probe->tint = {0.1f, 0.2f, 0.3f, 0.4f};
        probe->mood = Mood::Alert;
        probe->target = target;
        probe->anchor = &target->transform();
        probe->partner = probe;
    }
    /// A cursor at `path`, which starts with a field of the probe ("route[1].wait").
    FieldCursor at(std::string_view path, std::string* error = nullptr, int32_t* length = nullptr) {
        // Splits off the field name: "route[1].wait" is cut at 5 into "route" and "[1].wait". With
        // no separator the whole path is the name and the walk gets an empty rest.
        size_t end = path.find_first_of(".[");
        const TypeInfo* owner = nullptr;
        const FieldInfo* f = Probe::staticType().findField(path.substr(0, end), &owner);
        EXPECT_NE(f, nullptr) << path;
        // The lookup also reports the owning type, and the field's address is worked out from that
        // type's view of the probe.
        FieldCursor c{f->type, f->at(owner->self(probe))};
        std::string err;
        bool ok = walkFieldPath(c, end == std::string_view::npos ? "" : path.substr(end), err, length);
        // A caller that passes `error` expects to inspect the outcome, so a failed walk is only
        // reported there, and success empties the string. Without it a failed walk fails the test.
        if (error) *error = ok ? "" : err;
        else EXPECT_TRUE(ok) << path << ": " << err;
        return c;
    }
    Value read(std::string_view path) {
        Value v;
        std::string error;
        EXPECT_TRUE(readField(at(path), v, error)) << path << ": " << error;
        return v;
    }
    GameObject* target;
    Probe* probe;
};

TEST_F(FieldPaths, ReadAndWriteThroughRecordsArraysAndVectorParts) {
    EXPECT_EQ(read("route[1].wait"), Value(1.5f));
    EXPECT_EQ(read("route[0].at.y"), Value(2.0f));
    EXPECT_EQ(read("route[1].at"), Value(Vec3(4, 5, 6)));
    EXPECT_EQ(read("tint.g"), Value(0.2f));
    EXPECT_EQ(read("numbers[2]"), Value(int32_t{3}));
    // An enum travels as its name in lower case, not as a number.
    EXPECT_EQ(read("mood"), Value(std::string("alert")));
    EXPECT_EQ(read("target"), Value(ObjectArg{target->id()}));
    EXPECT_EQ(read("anchor"), Value(ObjectArg{target->id()}));  // a transform reads as its object
    // A component reference reads as the object that carries it, here the probe's own holder.
    EXPECT_EQ(read("partner"), Value(ObjectArg{probe->gameObject().id()}));
    EXPECT_EQ(read("route[0].look"), Value(ObjectArg{}));
    EXPECT_EQ(read("spawn"), Value(std::string()));

    // Starts at -1 so that a walk which never sets the length cannot pass for one that does.
    int32_t length = -1;
    std::string error;
    at("numbers.length", &error, &length);
    EXPECT_EQ(error, "");
    EXPECT_EQ(length, 3);

    ASSERT_TRUE(writeField(at("route[1].wait"), 4.0f, error)) << error;
    // An int is accepted for a float part, so 9 arrives as 9.0f.
    ASSERT_TRUE(writeField(at("route[0].at.z"), int32_t{9}, error)) << error;
    ASSERT_TRUE(writeField(at("mood"), std::string("calm"), error)) << error;
    EXPECT_FLOAT_EQ(probe->route[1].wait, 4.0f);
    EXPECT_FLOAT_EQ(probe->route[0].at.z, 9.0f);
    EXPECT_EQ(probe->mood, Mood::Calm);
}

TEST_F(FieldPaths, BadPathsAndValuesSayWhatIsWrong) {
    struct Case {
        const char* path;
        const char* error;
    };
    // Each path starts with a real field of the probe, so the first lookup succeeds and the error
    // comes from the walk over the rest. For "route[0]wait" that rest is "[0]wait", which breaks
    // off after the bracket.
    const Case walks[] = {
        {"route[5]", "index 5 out of range (size 2)"},
        {"route[x]", "bad index 'x'"},
        {"route[0", "missing ']'"},
        {"route[0].nope", "Waypoint has no field 'nope'"},
        {"speed[0]", "'float' is not an array"},
        {"speed.x", "'float' has no part 'x'"},
        {"v2.z", "'Vec2' has no part 'z'"},
        {"route[0]wait", "expected '.' or '[' in field path"},
    };
    for (const Case& c : walks) {
        std::string error;
        at(c.path, &error);
        EXPECT_EQ(error, c.error) << c.path;
    }
    std::string error;
    Value v;
    // The path itself is fine here; it is the whole Vec4 that does not fit in a Value.
    EXPECT_FALSE(readField(at("v4"), v, error));
    EXPECT_EQ(error, "cannot read a Vec4 as a single value; name a part of it");
    EXPECT_FALSE(writeField(at("count"), std::string("seven"), error));
    EXPECT_EQ(error, "expected int, got string");
    EXPECT_FALSE(writeField(at("mood"), std::string("angry"), error));
    EXPECT_EQ(error, "expected a Mood name as a string");
    // Reading and writing differ: a whole Vec3 can be read, as the test above does with
    // "route[1].at", but it can only be set part by part.
    EXPECT_FALSE(writeField(at("v3"), Vec3(1, 2, 3), error));
    EXPECT_EQ(error, "cannot set a Vec3 from a scenario value");
    EXPECT_EQ(probe->count, 0);
    EXPECT_EQ(probe->mood, Mood::Alert);
}

TEST_F(FieldPaths, ValuesPrintAsTheScenarioRunnerShowsThem) {
    // Strings print in double quotes and objects as their name in single quotes, so the two cannot
    // be confused. An empty Value and an empty object reference also print differently.
    const std::pair<Value, std::string> cases[] = {
        {Value{}, "nothing"},
        {true, "true"},
        {int32_t{-3}, "-3"},
        {2.5f, "2.5"},
        {std::string("hi"), "\"hi\""},
        {Vec2(1, 2), "(1, 2)"},
        {Vec3(1, 2.5f, -3), "(1, 2.5, -3)"},
        {ObjectArg{target->id()}, "'Target'"},
        {ObjectArg{}, "none"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(valueToString(v), text);
}

// Moves `r` forward by n draws, so a second call continues the sequence instead of repeating it.
std::vector<uint64_t> draws(Random& r, int n) {
    std::vector<uint64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.nextU64());
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<uint64_t> first = draws(a, 100);
    EXPECT_EQ(first, draws(b, 100));
    EXPECT_NE(first, draws(c, 100));
    // Generator `a` is already 100 draws in; setting the seed again must rewind it fully.
    a.setSeed(42);
    EXPECT_EQ(draws(a, 100), first);

    // Rng::value() must follow the engine's seed. The first 20 values have to match a fresh
    // Random(7), so building the engine may not use up a draw.
    Engine seeded(EngineConfig{.seed = 7});
    Random reference(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Rng::value(), reference.value());
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random r(5);
    std::set<int32_t> seen;
    for (int i = 0; i < 1000; ++i) {
        // The int range leaves out its upper end, while the float range below may return it. So
        // (-2, 2) gives -2, -1, 0 or 1, the set expected after the loop.
        int32_t v = r.range(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 2);
        seen.insert(v);
        float f = r.range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{-2, -1, 0, 1}));
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_EQ(r.range(3, 1), 3);
    // The width of this range is 4294967295, more than an int32_t can hold, so it catches
    // arithmetic done in that type.
    int32_t wide = r.range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

}  // namespace
}  // namespace scenetest
