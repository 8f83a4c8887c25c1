/*
 * Reads scenario scripts and gives their commands the means to act on a live engine. Text is split
 * into numbered lines of tokens, and tokens then become numbers, values, operators or scene
 * objects. The tokenizer collects its errors in a list, while the later steps throw ScenarioError.
 * ScenarioContext finds objects and components and steps the engine, with tick as the one place
 * that counts frames and CPU time. Commands and conditions are looked up by name in one registry
 * for the whole process.
 */
#include "platform/sim/Scenario.h"

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/NearestNames.h"
#include "platform/scene/SceneManager.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace engine {

ScenarioRegistry& ScenarioRegistry::instance() {
    // Built on the first call, so an entry registered from another file's static initializer finds
    // it ready.
    static ScenarioRegistry r;
    return r;
}

const ScenarioRegistry::CommandEntry* ScenarioRegistry::command(std::string_view verb) const {
    auto it = commands_.find(verb);
    return it == commands_.end() ? nullptr : &it->second;
}

const ScenarioRegistry::ConditionEntry* ScenarioRegistry::condition(std::string_view kind) const {
    auto it = conditions_.find(kind);
    return it == conditions_.end() ? nullptr : &it->second;
}

// Good lines are kept even when others fail; false says only that at least one error was added.
// Blank and comment lines yield nothing but are still counted, so the numbers match those in an
// editor.
bool tokenizeScript(std::string_view text, std::vector<ScenarioLine>& lines, std::vector<std::string>& errors) {
    int number = 0;
    size_t pos = 0;
    bool ok = true;
    // Editors on some systems start a UTF-8 file with a byte-order mark: not a command.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        ScenarioLine line;
        line.number = number;
        size_t i = 0;
        while (i < raw.size()) {
            char c = raw[i];
            if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
            // Starts a comment only where a token could begin: in a#b it is part of the word, and
            // between quotes it is text.
            if (c == '#') break;
            Token t;
            if (c == '"') {
                t.quoted = true;
                ++i;
                bool closed = false;
                while (i < raw.size()) {
                    // Only an escaped quote and an escaped backslash are special. Any other
                    // backslash stays as written, so \n remains two characters.
                    if (raw[i] == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
                        t.text += raw[i + 1];
                        i += 2;
                        continue;
                    }
                    if (raw[i] == '"') { closed = true; ++i; break; }
                    t.text += raw[i++];
                }
                if (!closed) {
                    errors.push_back(std::to_string(number) + ": unterminated string");
                    ok = false;
                    // Drops the tokens already read, so that a line with an open string is left
                    // out whole instead of being passed on cut short.
                    line.tokens.clear();
                    break;
                }
            } else {
                while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') t.text += raw[i++];
            }
            // No blank is needed after a closing quote: "a"b gives two tokens, a and b.
            line.tokens.push_back(std::move(t));
        }
        if (!line.tokens.empty()) lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    return ok;
}

double parseNumber(const Token& t, const char* what) {
    if (t.quoted) throw ScenarioError(std::string("expected ") + what + ", got a string");
    double d = 0;
    auto [p, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), d);
    // The whole token must be used up: 12abc stops after 12 and is refused. The words inf and nan
    // do parse, and fail on isfinite.
    if (ec != std::errc() || p != t.text.data() + t.text.size() || !std::isfinite(d))
        throw ScenarioError(std::string("expected ") + what + ", got '" + t.text + "'");
    return d;
}

Value parseValue(const Token& t) {
    if (t.quoted) return t.text;
    if (t.text == "true") return true;
    if (t.text == "false") return false;
    // A number without a point or exponent is tried as an integer first, so 3 becomes an int32_t,
    // while 3.0 and 3e0 become floats.
    bool integral = t.text.find_first_of(".eE") == std::string::npos;
    if (integral) {
        // Read in 64 bits so that 3000000000 is recognized as an integer and refused by name, not
        // quietly rounded to a float.
        int64_t i = 0;
        auto [p, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), i);
        if (ec == std::errc() && p == t.text.data() + t.text.size()) {
            if (i < INT32_MIN || i > INT32_MAX) throw ScenarioError("integer '" + t.text + "' does not fit in 32 bits");
            return static_cast<int32_t>(i);
        }
    }
    double d = 0;
    auto [p, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), d);
    if (ec == std::errc() && p == t.text.data() + t.text.size() && std::isfinite(d)) return static_cast<float>(d);
    throw ScenarioError("bad value '" + t.text + "': use a number, true/false, or a \"quoted string\"");
}

// `first` is where the word count may stand. With nothing there, one occurrence or more passes.
// `count 3` asks for exactly 3, and `count >= 3` has one token more, which carries the operator.
Check countCheck(size_t n, const std::vector<Token>& args, size_t first, const char* none) {
    const std::string found = n == 1 ? "1 time" : std::to_string(n) + " times";
    if (args.size() <= first) return {n > 0, n == 0 ? none : found};
    if (args[first].quoted || args[first].text != "count" || args.size() < first + 2 || args.size() > first + 3)
        throw ScenarioError("expected 'count N' or 'count OP N' after the text");
    const CompareOp op = args.size() == first + 3 ? parseOp(args[first + 1]) : CompareOp::Eq;
    const double want = parseNumber(args.back(), "a count");
    if (want < 0 || want != std::floor(want)) throw ScenarioError("a count is a whole number >= 0");
    std::string why;
    // Both sides go in as floats and take the numeric path of compare; whole numbers stay exact up
    // to 16777216.
    const bool ok = compare(Value(static_cast<float>(n)), op, Value(static_cast<float>(want)), why);
    return {ok, found};
}

CompareOp parseOp(const Token& t) {
    static const std::pair<const char*, CompareOp> ops[] = {{"==", CompareOp::Eq}, {"!=", CompareOp::Ne},
                                                            {"<", CompareOp::Lt},  {"<=", CompareOp::Le},
                                                            {">", CompareOp::Gt},  {">=", CompareOp::Ge},
                                                            {"~=", CompareOp::Approx}};
    if (!t.quoted)
        for (auto& [s, op] : ops)
            if (t.text == s) return op;
    throw ScenarioError("bad comparison '" + t.text + "' (use == != < <= > >= ~=)");
}

namespace {
// A bool is not a number here, so comparing true with 1 ends as a mismatch of kinds.
bool asNumber(const Value& v, double& out) {
    if (auto* i = std::get_if<int32_t>(&v)) { out = *i; return true; }
    if (auto* f = std::get_if<float>(&v)) { out = *f; return true; }
    return false;
}
}  // namespace

bool compare(const Value& found, CompareOp op, const Value& expected, std::string& why) {
    double a, b;
    // Numbers meet as doubles, which hold both kinds exactly, so int 2 equals float 2.0. For ~=
    // with 500 expected the tolerance is 0.5 and 500.4 passes; with 5 expected it is 0.01.
    if (asNumber(found, a) && asNumber(expected, b)) {
        switch (op) {
            case CompareOp::Eq: return a == b;
            case CompareOp::Ne: return a != b;
            case CompareOp::Lt: return a < b;
            case CompareOp::Le: return a <= b;
            case CompareOp::Gt: return a > b;
            case CompareOp::Ge: return a >= b;
            // Approximate: within 0.01, or 0.1 % of the expected value when that is larger.
            case CompareOp::Approx: return std::fabs(a - b) <= std::max(0.01, std::fabs(b) * 1e-3);
        }
    }
    // For anything but two numbers, ~= means plain equality.
    bool equalityOnly = op == CompareOp::Eq || op == CompareOp::Ne || op == CompareOp::Approx;
    bool eq;
    if (auto* o = std::get_if<ObjectArg>(&found)) {
        auto* s = std::get_if<std::string>(&expected);
        if (!s) { why = "an object compares with a \"path\" or \"\" for none"; return false; }
        auto* g = dynamic_cast<GameObject*>(Object::resolve(o->id));
        // A live object matches by its full path or its bare name; an id that resolves to no
        // GameObject matches only the empty string.
        eq = g ? (g->path() == *s || g->name() == *s) : s->empty();
    } else if (found.index() == expected.index()) {
        eq = found == expected;
    } else {
        why = std::string("cannot compare ") + valueKindName(found) + " with " + valueKindName(expected);
        return false;
    }
    // Tested last, so that a mismatch of kinds is the reason given first.
    if (!equalityOnly) { why = "only == and != compare non-numbers"; return false; }
    return op == CompareOp::Ne ? !eq : eq;
}

GameObject& ScenarioContext::object(const Token& path) const {
    const std::string& p = path.text;
    if (p.empty()) throw ScenarioError("empty object path");
    if (p[0] != '@') {  // "@Type" depends on components too: never cached
        // A new hierarchy version empties the whole cache, since a name may by then mean another
        // object, or several.
        if (lookupsVersion_ != engine.hierarchyVersion()) {
            lookups_.clear();
            lookupsVersion_ = engine.hierarchyVersion();
        }
        // The cache holds ids, so an object that has gone is looked up again instead of being
        // used. Only ids of GameObjects are stored, which is what makes the static_cast valid.
        if (auto it = lookups_.find(p); it != lookups_.end())
            if (Object* o = Object::resolve(it->second)) return static_cast<GameObject&>(*o);
    }
    GameObject& g = lookup(path);
    if (p[0] != '@') lookups_[p] = g.id();
    return g;
}

// Takes @Type for the object carrying a component, a path with slashes that starts at a root, or a
// bare name. None and several both throw, so a script does not come to depend on scene order.
GameObject& ScenarioContext::lookup(const Token& path) const {
    const std::string& p = path.text;
    std::vector<GameObject*> found;
    if (p[0] == '@') {
        const TypeInfo* t = TypeRegistry::instance().find(p.substr(1));
        if (!t)
            throw ScenarioError("unknown component type '" + p.substr(1) + "'" +
                                didYouMean(p.substr(1), TypeRegistry::instance().names()));
        engine.forEachObject([&](GameObject& g) {
            if (g.getComponent(*t)) found.push_back(&g);
            return true;
        });
        if (found.empty()) throw ScenarioError("no object carries " + t->name);
        if (found.size() > 1)
            throw ScenarioError(std::to_string(found.size()) + " objects carry " + t->name + " ('" + found[0]->path() +
                                "', '" + found[1]->path() + "'...): use a path");
        return *found[0];
    }
    if (p.find('/') != std::string::npos) {
        std::string_view rest = p;
        size_t slash = rest.find('/');
        std::string_view first = rest.substr(0, slash);
        rest = rest.substr(slash + 1);
        // Tries every root with the first name, in the scene and among the persistent ones. find
        // returns at most one match per root, so the count below is of roots, not of namesakes
        // further down.
        for (const auto* roots : {&engine.sceneRoots(), &engine.persistentRoots()})
            for (GameObject* r : *roots)
                if (r->name() == first)
                    if (Transform* t = r->transform().find(rest)) found.push_back(&t->gameObject());
        if (found.empty()) throw ScenarioError("no object at path '" + p + "'");
        if (found.size() > 1) throw ScenarioError("path '" + p + "' names " + std::to_string(found.size()) + " objects");
        return *found[0];
    }
    // Usually one object bears the name: it is found without walking the scene.
    GameObject* only = nullptr;
    int named = 0;
    for (GameObject* g : engine.objectsNamed(p))
        if (g->inScene()) {
            only = g;
            ++named;
        }
    if (named == 1) return *only;
    if (named > 1)  // the walk names the first two in the hierarchy's order
        engine.forEachObject([&](GameObject& g) {
            if (g.name() == p) found.push_back(&g);
            return true;
        });
    // With no object of that name the walk above is skipped, so `found` is empty here too.
    if (found.empty()) throw ScenarioError("no object named '" + p + "'");
    if (found.size() > 1)
        throw ScenarioError("name '" + p + "' is not unique (" + std::to_string(found.size()) + " objects, e.g. '" +
                            found[0]->path() + "' and '" + found[1]->path() + "'): use a path");
    return *found[0];
}

// Splits at the first dot only: Animator.parameters.Speed gives the type Animator and leaves
// parameters.Speed in `rest`, the form readAnimatorParameter expects. Without a dot `rest` is
// empty.
Component& ScenarioContext::component(GameObject& g, std::string_view componentField, std::string& rest) const {
    size_t dot = componentField.find('.');
    std::string typeName(componentField.substr(0, dot));
    rest = dot == std::string_view::npos ? "" : std::string(componentField.substr(dot + 1));
    Component* c = findComponent(g, typeName);
    if (!c) throw ScenarioError("'" + g.path() + "' has no " + typeName);
    return *c;
}

// An unknown type name throws, while a known type that the object lacks gives null and leaves the
// choice to the caller; component() turns it into an error.
Component* ScenarioContext::findComponent(GameObject& g, std::string_view typeName) const {
    const TypeInfo* t = TypeRegistry::instance().find(typeName);
    if (!t)
        throw ScenarioError("unknown component type '" + std::string(typeName) + "'" +
                            didYouMean(typeName, TypeRegistry::instance().names()));
    return g.getComponent(*t);
}

// The wanted type decides how a token reads: for an object slot the bare word Door is looked up in
// the scene, elsewhere parseValue refuses it.
Value ScenarioContext::valueFor(const Token& t, const ValueType* want) const {
    const bool objectSlot = want && (want->kind == ValueKind::ObjectRef || want->kind == ValueKind::TransformRef ||
                                     want->kind == ValueKind::ComponentRef);
    if (!objectSlot) return parseValue(t);
    // Only the bare word means no object; "none" in quotes looks for an object of that name.
    if (!t.quoted && t.text == "none") return Value{};
    return ObjectArg{object(t).id()};
}

double ScenarioContext::seconds(const Token& token, const char* what) {
    double s = parseNumber(token, "seconds");
    // parseNumber has already refused NaN and infinity, so these two tests cover the range.
    if (s < 0 || s > kMaxSeconds)
        throw ScenarioError(std::string(what) + " takes 0 to " + std::to_string(static_cast<int64_t>(kMaxSeconds)) +
                            " seconds, got '" + token.text + "'");
    return s;
}

void ScenarioContext::frames(int64_t n) {
    // Goes through tick, so the budget can run out part way, with the earlier frames already run.
    for (int64_t i = 0; i < n; ++i) tick();
}

void ScenarioContext::tick(float seconds) {
    // A negative framesLeft means no limit: it is neither refused nor counted down. With 2 left,
    // two ticks run and the third throws before the engine moves.
    if (framesLeft == 0) throw ScenarioError("frame budget used up");
    if (framesLeft > 0) --framesLeft;
    ++framesRun;
    // Thread CPU time, not the wall clock: a busy machine then only slows the run, not the
    // figure (two reads a frame cost well under 1 % of one).
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    engine.tick(seconds);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    // The two parts are subtracted separately, and a negative nanosecond part evens out: from 1.9
    // s to 2.1 s is 1 - 0.8 = 0.2.
    frameSeconds += double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
}

// The condition is tested before the first frame, so one that already holds costs none. Running
// out of time does not throw: the last failed Check is returned, and the caller must look at `ok`.
Check ScenarioContext::runUntil(const std::function<Check()>& cond, double limitSeconds) {
    Check c = cond();
    // Part of a frame counts as a whole one, so 60.5 gives 61. The small subtraction absorbs
    // rounding error: 60.0000001 gives 60, not 61.
    int64_t limit = static_cast<int64_t>(std::ceil(limitSeconds / kFrame - 1e-6));
    for (int64_t i = 0; i < limit && !c.ok; ++i) {
        size_t errors = engine.scenes().errors().size();
        tick();
        // Leaves before the condition is tested again, so `c` still holds the failed result from
        // before this frame.
        if (engine.scenes().errors().size() != errors) break;  // the runner reports it
        c = cond();
    }
    return c;
}

}  // namespace engine
