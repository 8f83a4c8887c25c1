// The core scenario commands and conditions: scenes, time, class-wide state, settings,
// operations, fields, poses and the debug log.
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldPath.h"
#include "platform/scene/NearestNames.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/StaticFields.h"
#include "platform/sim/Scenario.h"
#include "platform/store/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {
namespace {

/// A list set longer than this by `set ... .length` is surely a typo.
constexpr int32_t kMaxListLength = 100000;

/// "Class.field[2].x" -> the static field's cursor. "Time.timeScale" and the other clock
/// values of the engine read (and the scale sets) like class-wide fields.
FieldCursor staticCursor(ScenarioContext& ctx, const Token& t, const StaticField** field = nullptr) {
    // The views made from here on point into the token's text, so they hold only while the token
    // lives. The returned cursor points at live storage: a write through it changes the field
    // itself.
    std::string_view s = t.text;
    size_t dot = s.find('.');
    if (dot == std::string_view::npos) throw ScenarioError("expected Class.field, got '" + t.text + "'");
    std::string cls(s.substr(0, dot));
    std::string_view rest = s.substr(dot + 1);
    // The clock is handled before the class lookup and returns straight away, so `field` is never
    // filled in for it. A caller that passes `field` must start it at null and test it before use,
    // as `static` does.
    if (cls == "Time") {
        TimeState& time = ctx.engine.time();
        if (rest == "timeScale") return {&valueTypeOf<float>(), &time.timeScale};
        if (rest == "deltaTime") return {&valueTypeOf<float>(), &time.deltaTime};
        throw ScenarioError("Time has timeScale and deltaTime, not '" + std::string(rest) + "'");
    }
    if (!StaticFields::instance().hasClass(cls)) throw ScenarioError("no class-wide fields for '" + cls + "'");
    // The field name may carry an index ("totalKills[3]") registered as its own field.
    size_t end = rest.find('.');
    // Both searches give npos when nothing is found, and npos is larger than any real position.
    // The smaller of the two therefore ends the bare name: "kills[3].x" gives "kills", "speed.x"
    // gives "speed", and a plain "speed" stays whole.
    size_t bracket = rest.find('[');
    std::string name(rest.substr(0, std::min(end, bracket)));
    const StaticField* f = nullptr;
    // This holds only when a bracket comes before the first dot, so an index further down the
    // path, as in "a.b[1]", is left for walkFieldPath.
    if (bracket < end) {
        size_t close = rest.find(']', bracket);
        if (close != std::string_view::npos) {
            // The name with its index is tried first. For "totalKills[3].x" the key is
            // "totalKills[3]", and if that is registered only ".x" remains to be walked. If not,
            // `f` stays null and the lookup below tries "totalKills", leaving "[3].x" as the path.
            f = StaticFields::instance().find(cls, rest.substr(0, close + 1));
            if (f) rest = rest.substr(close + 1);
        }
    }
    if (!f) {
        f = StaticFields::instance().find(cls, name);
        if (!f) throw ScenarioError("'" + cls + "' has no class-wide field '" + name + "'");
        rest = rest.substr(name.size());
    }
    // The cursor starts at the whole field, and walkFieldPath moves it along what is left of the
    // path. Its error is prefixed with the full token, so the message shows what the script wrote.
    FieldCursor c{f->type, f->address};
    std::string error;
    if (!walkFieldPath(c, rest, error)) throw ScenarioError(t.text + ": " + error);
    // Set only once the whole path has resolved, so a call that throws leaves the caller's pointer
    // as it was.
    if (field) *field = f;
    return c;
}

/// The reflected field `rest` ("list[2].x") of `c`; `shown` is the token for messages.
/// With `length`, a trailing ".length" of a list reads its size into it.
FieldCursor fieldOf(Component& c, std::string_view rest, const std::string& shown, int32_t* length) {
    // The name ends at the first dot or bracket: "list[2].x" splits into "list" and "[2].x". The
    // separator stays with the path, since walkFieldPath is given it in that form.
    const size_t end = rest.find_first_of(".[");
    const std::string name(rest.substr(0, end));
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = c.type().findField(name, &owner);
    if (!f) throw ScenarioError(c.type().name + " has no field '" + name + "'" + didYouMean(name, c.type().fieldNames()));
    // The field may belong to another type than the component's own, so findField also reports the
    // owner. The address has to be computed from the owner's view of the object, not from `&c`
    // directly.
    FieldCursor cur{f->type, f->at(owner->self(&c))};
    std::string error;
    // With no separator `end` is npos, and substr(npos) would throw std::out_of_range, so an empty
    // path is passed instead.
    if (!walkFieldPath(cur, end == std::string_view::npos ? std::string_view{} : rest.substr(end), error, length))
        throw ScenarioError(shown + ": " + error);
    return cur;
}

/// Reads PATH Type.field... including the Transform and GameObject pseudo-components.
Value readObjectField(ScenarioContext& ctx, GameObject& g, const Token& fieldToken) {
    // The two pseudo-components are matched by prefix before any component lookup, because their
    // values come from the object's getters and not from reflected fields. Everything else goes
    // through ctx.component and then, in order, the enabled flag, Animator parameters and
    // reflection.
    std::string_view s = fieldToken.text;
    // `rest` keeps its leading dot: "Transform.position.x" arrives here as ".x" and yields one
    // float, while an empty rest yields the whole vector.
    auto vecPart = [&](Vec3 v, std::string_view rest) -> Value {
        if (rest.empty()) return v;
        if (rest == ".x") return v.x;
        if (rest == ".y") return v.y;
        if (rest == ".z") return v.z;
        throw ScenarioError("bad part '" + std::string(rest) + "' (use .x, .y or .z)");
    };
    if (s.rfind("Transform.", 0) == 0) {
        // 10 is the length of "Transform.", and the 11 used further down is the length of
        // "GameObject.". Both must change along with the prefix they skip.
        std::string_view f = s.substr(10);
        size_t dot = f.find('.');
        std::string_view name = f.substr(0, dot);
        std::string_view rest = dot == std::string_view::npos ? std::string_view{} : f.substr(dot);
        const Transform& t = g.transform();
        if (name == "position") return vecPart(t.position(), rest);
        if (name == "localPosition") return vecPart(t.localPosition(), rest);
        if (name == "eulerAngles") return vecPart(t.eulerAngles(), rest);
        if (name == "localEulerAngles") return vecPart(t.localEulerAngles(), rest);
        if (name == "localScale") return vecPart(t.localScale(), rest);
        throw ScenarioError("Transform has no '" + std::string(name) +
                            "' (position, localPosition, eulerAngles, localEulerAngles, localScale)");
    }
    if (s.rfind("GameObject.", 0) == 0) {
        std::string_view f = s.substr(11);
        if (f == "activeSelf") return g.activeSelf();
        if (f == "activeInHierarchy") return g.activeInHierarchy();
        if (f == "name") return g.name();
        if (f == "tag") return g.tag();
        if (f == "layer") return g.layer();
        throw ScenarioError("GameObject has no '" + std::string(f) + "' (activeSelf, activeInHierarchy, name, tag, layer)");
    }
    std::string rest;
    Component& c = ctx.component(g, s, rest);
    if (rest.empty()) throw ScenarioError("expected Component.field, got '" + fieldToken.text + "'");
    // Tested before reflection, so the word `enabled` always means the component's own switch,
    // even if its type reflects a field of that name.
    if (rest == "enabled") return c.enabled();
    // A false return means the path is not an Animator parameter, and reading goes on with the
    // reflected fields. An unknown parameter on an Animator throws instead of falling through.
    if (Value v; readAnimatorParameter(c, rest, v)) return v;
    // -1 marks that no ".length" was read. An empty list reports 0, so the test below has to be
    // `>= 0` and not `> 0`.
    int32_t length = -1;
    FieldCursor cur = fieldOf(c, rest, fieldToken.text, &length);
    if (length >= 0) return length;
    Value v;
    std::string error;
    if (!readField(cur, v, error)) throw ScenarioError(fieldToken.text + ": " + error);
    return v;
}

// Shared by the `field`, `static` and `setting` conditions. A comparison can end in two ways: a
// plain true or false goes into the Check along with the value found, while a filled `why` means
// the comparison itself was refused and is raised as an error of the line.
Check compareCheck(const Value& found, const Token& opToken, const Token& valueToken) {
    CompareOp op = parseOp(opToken);
    Value expected = parseValue(valueToken);
    std::string why;
    bool ok = compare(found, op, expected, why);
    if (!why.empty()) throw ScenarioError(why);
    return {ok, valueToString(found)};
}

// Checks a fixed word of the syntax, such as the `=` of an assignment. A quoted "=" does not
// match, since quoting turns a token into data.
void requireToken(const Token& t, const char* text) {
    if (t.quoted || t.text != text) throw ScenarioError(std::string("expected '") + text + "', got '" + t.text + "'");
}

// Reads three tokens starting at `first` without checking that they exist, so the caller's
// argument count must cover them. `move` and `turn` pass 2, which skips the command word and PATH
// and reads tokens 2, 3 and 4.
Vec3 parseVec3(const ScenarioLine& l, size_t first) {
    return {static_cast<float>(parseNumber(l.tokens[first], "X")), static_cast<float>(parseNumber(l.tokens[first + 1], "Y")),
            static_cast<float>(parseNumber(l.tokens[first + 2], "Z"))};
}

/// What `scene` loads: a .json path (relative to the script), a scene of the game, or
/// NAME.json in the first --scenes folder that has it.
std::string scenePathFor(const ScenarioContext& ctx, const std::string& name) {
    namespace fs = std::filesystem;
    // Passing an error code selects the is_regular_file overload that does not throw. A path that
    // cannot be examined simply counts as not being a file, and the search goes on.
    std::error_code ec;
    // The suffix decides first, so a name ending in .json is never looked up among the game's
    // scenes or in the folders. An absolute path is passed on unchanged.
    if (name.ends_with(".json")) return fs::path(name).is_relative() ? (fs::path(ctx.scriptDir) / name).string() : name;
    // With no folders to search, an unknown name is also returned as it is, and it is then the
    // loader that has to report it. The error at the end is therefore reached only when at least
    // one folder was tried.
    if (fs::is_regular_file(ctx.engine.scenes().scenePath(name), ec) || ctx.sceneDirs.empty()) return name;
    // The order of the folders matters: the first one holding the file wins, and a file of the
    // same name in a later folder is not reached.
    for (const std::string& dir : ctx.sceneDirs) {
        fs::path p = fs::path(dir) / (name + ".json");
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    std::string dirs;
    for (const std::string& dir : ctx.sceneDirs) dirs += (dirs.empty() ? "" : ", ") + dir;
    throw ScenarioError("no scene '" + name + "': not a scene of the game, nor in --scenes " + dirs);
}

/// `expect KIND ...` / `until KIND ... [within S]`: the condition named by args[0].
std::function<Check()> conditionOf(ScenarioContext& ctx, const std::vector<Token>& args) {
    // Checks the kind and the argument count once, before any evaluation, and hands back a
    // function that can be called repeatedly. `expect` calls it a single time, `until` once per
    // check.
    if (args.empty()) throw ScenarioError("missing condition");
    auto* entry = ScenarioRegistry::instance().condition(args[0].text);
    if (!entry || args[0].quoted) {
        std::string kinds;
        for (auto& [k, e] : ScenarioRegistry::instance().conditions()) kinds += (kinds.empty() ? "" : ", ") + k;
        throw ScenarioError("unknown condition '" + args[0].text + "' (one of: " + kinds + ")");
    }
    // The condition word is dropped here, so a condition's args[0] is its first argument, whereas
    // a command's tokens[0] is the command word itself.
    std::vector<Token> rest(args.begin() + 1, args.end());
    int n = static_cast<int>(rest.size());
    // A negative maxArgs switches the upper limit off; the lower one still applies.
    if (n < entry->minArgs || (entry->maxArgs >= 0 && n > entry->maxArgs))
        throw ScenarioError("usage: " + entry->usage);
    // `rest` is copied because the function outlives this call. `ctx` is held by reference, so the
    // function must not outlive the context. `entry` points into the registry's std::map, where
    // adding other entries does not move it.
    return [&ctx, entry, rest] { return entry->check(ctx, rest); };
}

// The lambda runs during static initialisation, which fills the registry before main. The bool
// exists only to give that run something to initialise.
const bool registered = [] {
    // Entries are stored by assignment under their word, so registering the same word twice leaves
    // the later entry in place without any error.
    auto& r = ScenarioRegistry::instance();

    // The two counts exclude the command word, so {1, 1} means that tokens[1] is the last one
    // used. Once loaded, the scene gets one frame before the next line of the script; that frame
    // counts towards the script's limit like any other.
    r.addCommand("scene", {1, 1, [](ScenarioContext& ctx, const ScenarioLine& l) {
                               std::string error;
                               if (!ctx.engine.scenes().loadSceneNow(scenePathFor(ctx, l.tokens[1].text), &error))
                                   throw ScenarioError(error);
                               ctx.frames(1);
                           },
                           "scene NAME | FILE.json"});
    r.addCommand("static", {3, 3, [](ScenarioContext& ctx, const ScenarioLine& l) {
                                requireToken(l.tokens[2], "=");
                                const StaticField* field = nullptr;
                                FieldCursor c = staticCursor(ctx, l.tokens[1], &field);
                                Value v = parseValue(l.tokens[3]);
                                // The bounds are checked before the write, so a refused value
                                // leaves the field untouched. Only a value parsed as an int32 is
                                // held to them, and the Time values skip the check because `field`
                                // is null for them.
                                if (auto* i = std::get_if<int32_t>(&v); i && field && (*i < field->lowest || *i > field->highest))
                                    throw ScenarioError(l.tokens[1].text + " takes " + std::to_string(field->lowest) + " to " +
                                                        std::to_string(field->highest) + ", got " + l.tokens[3].text);
                                std::string error;
                                if (!writeField(c, v, error))
                                    throw ScenarioError(l.tokens[1].text + ": " + error);
                            },
                            "static Class.field = VALUE"});
    r.addCommand("setting", {3, 3, [](ScenarioContext& ctx, const ScenarioLine& l) {
                                 requireToken(l.tokens[2], "=");
                                 double v = parseNumber(l.tokens[3], "an integer");
                                 // These tests must come before the cast, since converting a
                                 // double outside the target's range is undefined behaviour. A
                                 // fraction such as 2.5 is refused, not rounded. A double holds
                                 // every 32-bit integer exactly, so nothing is lost on the way.
                                 if (v != std::floor(v) || v < INT32_MIN || v > INT32_MAX)
                                     throw ScenarioError("settings hold 32-bit integers, got '" + l.tokens[3].text + "'");
                                 ctx.engine.settings().setInt(l.tokens[1].text, static_cast<int32_t>(v));
                             },
                             "setting KEY = INT"});
    r.addCommand("run", {1, 1, [](ScenarioContext& ctx, const ScenarioLine& l) {
                             double s = ScenarioContext::seconds(l.tokens[1], "run");
                             // Rounding is needed because kFrame is a float slightly above 1/60:
                             // `run 1` divides to about 59.999997, which truncation would turn
                             // into 59 frames instead of 60. At the longest stretch the error is
                             // still only about 0.27 of a frame, so it rounds to kMaxFrames.
                             ctx.frames(static_cast<int64_t>(std::llround(s / ScenarioContext::kFrame)));
                         },
                         "run SECONDS"});
    r.addCommand("frames", {1, 1, [](ScenarioContext& ctx, const ScenarioLine& l) {
                                double n = parseNumber(l.tokens[1], "a frame count");
                                // The same limit that `run` has in seconds, expressed in frames.
                                // The value is known to be whole and in range before it is cast.
                                if (n < 0 || n != std::floor(n) || n > static_cast<double>(ScenarioContext::kMaxFrames))
                                    throw ScenarioError("frames takes a whole number from 0 to " +
                                                        std::to_string(ScenarioContext::kMaxFrames) + ", got '" +
                                                        l.tokens[1].text + "'");
                                ctx.frames(static_cast<int64_t>(n));
                            },
                            "frames N"});
    // One frame just long enough for one fixed (physics) step, and no more: a write or a
    // strike placed before it meets exactly one step.
    r.addCommand("step", {0, 0, [](ScenarioContext& ctx, const ScenarioLine&) {
                              // A reference, so the loop below sees the clock move as frames run.
                              // The scale, by contrast, is copied once and used for every frame of
                              // this step.
                              const TimeState& time = ctx.engine.time();
                              const float scale = time.timeScale;
                              // Written as a negated comparison so that it rejects zero, negative
                              // values and NaN alike, before the scale is used as a divisor.
                              if (!(scale > 0)) throw ScenarioError("the time scale is 0: no physics step runs");
                              const double before = time.fixedTime;
                              // A hair over, so float rounding cannot leave the step undone; a
                              // slow time scale may need more than one (capped) frame.
                              for (int i = 0; i < 100 && time.fixedTime <= before; ++i) {
                                  // What is still missing until the next fixed step, in scaled
                                  // time. With a fixed step of 0.02, 0.005 already accumulated and
                                  // a scale of 0.5, `need` is 0.015 and the frame lasts 0.03 s
                                  // plus the margin. The floor at 0 keeps the frame length from
                                  // going negative when enough has already accumulated.
                                  const double need = std::max(time.fixedDeltaTime - time.fixedAccumulator, 0.0);
                                  ctx.tick(static_cast<float>(std::min(need / scale + 1e-6, double(time.maximumDeltaTime))));
                              }
                              // Reached without a step when 100 capped frames were not enough, as
                              // can happen with a very small time scale. The command then fails
                              // instead of letting the script go on as if physics had run.
                              if (time.fixedTime <= before) throw ScenarioError("no physics step ran");
                          },
                          "step"});
    r.addCommand("call", {2, -1, [](ScenarioContext& ctx, const ScenarioLine& l) {
                              GameObject& g = ctx.object(l.tokens[1]);
                              std::string op;
                              Component& c = ctx.component(g, l.tokens[2].text, op);
                              if (op.empty()) throw ScenarioError("expected Component.Operation");
                              // Looked up here for its parameter types, which decide how each
                              // argument token is read: a PATH for an object parameter, a plain
                              // value otherwise.
                              const OpInfo* info = c.type().findOp(op);
                              if (!info) throw ScenarioError(c.type().name + " has no operation '" + op + "'");
                              std::vector<Value> args;
                              for (size_t i = 3; i < l.tokens.size(); ++i) {
                                  const size_t k = i - 3;
                                  // Arguments beyond the declared parameters have no type to guide
                                  // them and are passed on with a null one. The count is not
                                  // judged here; the list goes to invokeOperationWith, whose error
                                  // becomes the line's error.
                                  args.push_back(ctx.valueFor(l.tokens[i], k < info->params.size() ? info->params[k] : nullptr));
                              }
                              // One argument left out of a one-object operation is no object.
                              if (args.empty() && info->params.size() == 1 && info->params[0]->kind == ValueKind::ObjectRef)
                                  args.emplace_back();
                              std::string error;
                              if (!invokeOperationWith(c, op, args, error)) throw ScenarioError(error);
                          },
                          "call PATH Component.Operation [VALUE...]"});
    r.addCommand("set", {4, 4, [](ScenarioContext& ctx, const ScenarioLine& l) {
                             requireToken(l.tokens[3], "=");
                             GameObject& g = ctx.object(l.tokens[1]);
                             // Handled before ctx.component, since GameObject is not looked up as
                             // a component. Only two of the properties that `expect field` can
                             // read may be set this way.
                             if (l.tokens[2].text.starts_with("GameObject.")) {
                                 // A tag or a name (the lock judges pins by their tags).
                                 const std::string_view part = std::string_view(l.tokens[2].text).substr(11);
                                 const Value v = parseValue(l.tokens[4]);
                                 auto* s = std::get_if<std::string>(&v);
                                 if (part != "tag" && part != "name")
                                     throw ScenarioError("set takes GameObject.tag or GameObject.name, not '" + l.tokens[2].text + "'");
                                 if (!s) throw ScenarioError(l.tokens[2].text + " takes a \"quoted string\"");
                                 if (part == "tag") g.setTag(*s);
                                 else g.setName(*s);
                                 return;
                             }
                             std::string rest;
                             Component& c = ctx.component(g, l.tokens[2].text, rest);
                             // Comes before the reflected fields, in the same order as in
                             // readObjectField, so a path that reads a parameter also writes that
                             // parameter. False means the path is something else and the steps
                             // below handle it.
                             if (writeAnimatorParameter(c, rest, l.tokens[4])) return;
                             if (rest.empty()) throw ScenarioError("expected Component.field, got '" + l.tokens[2].text + "'");
                             if (rest == "enabled") {
                                 Value v = parseValue(l.tokens[4]);
                                 auto* b = std::get_if<bool>(&v);
                                 if (!b) throw ScenarioError("enabled takes true or false");
                                 c.setEnabled(*b);
                                 return;
                             }
                             // "list.length = N" resizes the list (new entries take their defaults).
                             const bool length = rest.size() > 7 && rest.ends_with(".length");
                             // ".length" has 7 characters, and the size test above demands at
                             // least one more, so the list's name cannot end up empty.
                             // "slots.length" becomes "slots", and the cursor then points at the
                             // list itself, whose type does the resizing.
                             if (length) rest.resize(rest.size() - 7);
                             FieldCursor cur = fieldOf(c, rest, l.tokens[2].text, nullptr);
                             std::string error;
                             if (length && cur.type->kind == ValueKind::Array) {
                                 const Value lengthValue = parseValue(l.tokens[4]);
                                 auto* n = std::get_if<int32_t>(&lengthValue);
                                 // The sign has to be checked before the cast to size_t, where -1
                                 // would become an enormous length. A value that is not an int32,
                                 // such as 2.5, leaves `n` null and is refused as well.
                                 if (!n || *n < 0 || *n > kMaxListLength)
                                     throw ScenarioError(l.tokens[2].text + " takes a whole number from 0 to " +
                                                         std::to_string(kMaxListLength));
                                 cur.type->resize(cur.address, static_cast<size_t>(*n));
                                 return;
                             }
                             if (length) throw ScenarioError(l.tokens[2].text + ": '" + rest + "' is not a list");
                             // The cursor's type tells valueFor how to read the token, so a
                             // reference field accepts a PATH or `none` while other fields take a
                             // literal.
                             if (!writeField(cur, ctx.valueFor(l.tokens[4], cur.type), error))
                                 throw ScenarioError(l.tokens[2].text + ": " + error);
                         },
                         "set PATH Component.field = VALUE"});
    r.addCommand("move", {4, 4, [](ScenarioContext& ctx, const ScenarioLine& l) {
                              // Sets the world position through the Transform directly, without
                              // running a frame.
                              ctx.object(l.tokens[1]).transform().setPosition(parseVec3(l, 2));
                          },
                          "move PATH X Y Z"});
    r.addCommand("turn", {4, 4, [](ScenarioContext& ctx, const ScenarioLine& l) {
                              ctx.object(l.tokens[1]).transform().setEulerAngles(parseVec3(l, 2));
                          },
                          "turn PATH X Y Z"});

    // Conditions, shared by `expect` and `until`.
    r.addCondition("active", {2, 2, [](ScenarioContext& ctx, const std::vector<Token>& a) {
                                  Value want = parseValue(a[1]);
                                  auto* b = std::get_if<bool>(&want);
                                  if (!b) throw ScenarioError("expect active PATH true|false");
                                  // Looks at the state in the hierarchy, so an object that is
                                  // switched on itself under an inactive parent counts as false.
                                  // `field PATH GameObject.activeSelf` asks about the object's own
                                  // switch.
                                  bool is = ctx.object(a[0]).activeInHierarchy();
                                  return Check{is == *b, is ? "true" : "false"};
                              },
                              "active PATH true|false"});
    r.addCondition("field", {4, 4, [](ScenarioContext& ctx, const std::vector<Token>& a) {
                                 GameObject& g = ctx.object(a[0]);
                                 return compareCheck(readObjectField(ctx, g, a[1]), a[2], a[3]);
                             },
                             "field PATH Component.field OP VALUE"});
    r.addCondition("static", {3, 3, [](ScenarioContext& ctx, const std::vector<Token>& a) {
                                  // The field's bounds are not requested, because they limit what
                                  // `static` may write and have no part in a comparison.
                                  FieldCursor c = staticCursor(ctx, a[0]);
                                  Value v;
                                  std::string error;
                                  if (!readField(c, v, error)) throw ScenarioError(a[0].text + ": " + error);
                                  return compareCheck(v, a[1], a[2]);
                              },
                              "static Class.field OP VALUE"});
    r.addCondition("setting", {3, 3, [](ScenarioContext& ctx, const std::vector<Token>& a) {
                                   return compareCheck(Value(ctx.engine.settings().getInt(a[0].text)), a[1], a[2]);
                               },
                               "setting KEY OP INT"});
    // The log is matched by part: a line counts when it holds TEXT anywhere.
    r.addCondition("log", {1, 4, [](ScenarioContext& ctx, const std::vector<Token>& a) {
                               // The 1 skips TEXT, so countCheck reads the tail alone. `log "hit"
                               // count 2` needs exactly what the tail states, while `log "hit"` is
                               // content with one line or more.
                               return countCheck(ctx.engine.log().countContaining(a[0].text), a, 1, "not logged");
                           },
                           "log \"TEXT\" [count [OP] N]"});
    r.addCondition("logline", {1, 4, [](ScenarioContext& ctx, const std::vector<Token>& a) {
                                   return countCheck(ctx.engine.log().count(a[0].text), a, 1, "not logged");
                               },
                               "logline \"TEXT\" [count [OP] N]   (whole lines)"});
    r.addCondition("nolog", {1, 1, [](ScenarioContext& ctx, const std::vector<Token>& a) {
                                 size_t n = ctx.engine.log().countContaining(a[0].text);
                                 // On failure the Check reports how often the text appeared, which
                                 // separates a single stray line from a repeated one.
                                 return Check{n == 0, n == 0 ? "not logged" : "logged " + std::to_string(n) + " times"};
                             },
                             "nolog \"TEXT\""});
    r.addCondition("component", {3, 3, [](ScenarioContext& ctx, const std::vector<Token>& a) {
                                     Value want = parseValue(a[2]);
                                     auto* b = std::get_if<bool>(&want);
                                     if (!b) throw ScenarioError("expect component PATH Type true|false");
                                     // A type name that does not exist throws, while a known type
                                     // missing from the object gives null. A misspelt name
                                     // therefore cannot pass as an absent component.
                                     Component* c = ctx.findComponent(ctx.object(a[0]), a[1].text);
                                     const bool on = c && c->enabled();
                                     // `false` is satisfied both by a missing component and by a
                                     // disabled one. The text found keeps the two apart, so a
                                     // failed expectation shows which it was.
                                     return Check{on == *b, !c ? "none" : on ? "present and enabled" : "present but disabled"};
                                 },
                                 "component PATH Type true|false   (present and enabled)"});
    r.addCondition("scene", {1, 1, [](ScenarioContext& ctx, const std::vector<Token>& a) {
                                 const std::string& s = ctx.engine.scenes().activeSceneName();
                                 return Check{s == a[0].text, s.empty() ? "no scene" : s};
                             },
                             "scene NAME"});

    // `expect` and `until` are commands over the conditions; the runner counts them.
    r.addCommand("expect", {1, -1, [](ScenarioContext& ctx, const ScenarioLine& l) {
                                std::vector<Token> args(l.tokens.begin() + 1, l.tokens.end());
                                // Evaluated once, at the current moment and without advancing
                                // time. A false result is thrown as a failed expectation, while a
                                // malformed condition leaves as a ScenarioError, so the two kinds
                                // of failure stay distinct.
                                Check c = conditionOf(ctx, args)();
                                if (!c.ok) throw ScenarioExpectationFailed(c.found);
                            },
                            "expect CONDITION"});
    r.addCommand("until", {1, -1, [](ScenarioContext& ctx, const ScenarioLine& l) {
                               std::vector<Token> args(l.tokens.begin() + 1, l.tokens.end());
                               double limit = 30;
                               // The tail has to come off before conditionOf counts the arguments.
                               // In `active Door true within 5` the last two of five tokens are
                               // removed, leaving the kind and its two arguments. A quoted
                               // "within" is left alone as data, and without a tail the limit
                               // stays at 30 seconds.
                               if (args.size() >= 2 && !args[args.size() - 2].quoted && args[args.size() - 2].text == "within") {
                                   limit = ScenarioContext::seconds(args.back(), "within");
                                   args.resize(args.size() - 2);
                               }
                               // Built outside the try below on purpose: an unknown condition or a
                               // wrong number of arguments ends the line at once, instead of being
                               // retried until the limit.
                               auto cond = conditionOf(ctx, args);
                               // An object that does not exist yet (a scene still to load) is
                               // "not yet", not an error; the message shows if time runs out.
                               Check c = ctx.runUntil([&] {
                                   try {
                                       return cond();
                                   } catch (const ScenarioError& e) {
                                       // The message takes the place of a found value, so on
                                       // timeout the failure reads "still", then this text, then
                                       // the limit. Only ScenarioError is treated this way; other
                                       // exceptions pass through.
                                       return Check{false, e.what()};
                                   }
                               }, limit);
                               if (!c.ok)
                                   throw ScenarioExpectationFailed("still " + c.found + " after " + valueToString(static_cast<float>(limit)) + " s");
                           },
                           "until CONDITION [within SECONDS]"});
    return true;
}();

}  // namespace
}  // namespace engine
