#pragma once
// Scenario scripts: one command a line, `#` starts a comment (outside quotes).
// The command set is open: the core commands live in ScenarioCommands.cpp, services add
// their own (buttons, touches, sound) through ScenarioRegistry.
#include "platform/scene/Reflection.h"
#include "platform/scene/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Component;

struct Token {
    std::string text;
    bool quoted = false;
};

struct ScenarioLine {
    int number = 0;
    std::vector<Token> tokens;  ///< tokens[0] is the command word
};

/// A bad line (unknown command, bad path, bad value ...): the runner prints
/// "FILE:LINE: <message>" and counts a failure.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// An expectation that did not hold; `what` is the value found.
struct ScenarioExpectationFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What a condition found: `ok`, and the value seen (printed when an expectation fails).
struct Check {
    bool ok = false;
    std::string found;
};

/// Comparison operators of `expect field/static/setting`.
enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, Approx };

/// Runs one script's commands against one engine; handlers reach the game through it.
class ScenarioContext {
public:
    ScenarioContext(Engine& e, std::string scriptDir) : engine(e), scriptDir(std::move(scriptDir)) {}
    Engine& engine;
    std::string scriptDir;
    /// Folders searched, in order, for NAME.json when `scene NAME` names no scene of the
    /// game (ghostline-sim --scenes DIR).
    std::vector<std::string> sceneDirs;
    /// Frames this script may still run; negative: no limit.
    int64_t framesLeft = -1;
    /// Frames this script has run.
    int64_t framesRun = 0;
    /// CPU seconds of this thread those frames took (the engine's ticks alone: parsing,
    /// scene loads between frames and checks are left out), for the simulator's speed figure.
    double frameSeconds = 0;

    /// PATH: a hierarchy path ("Canvas/GameOver/Next"), a unique object name, or
    /// "@Component" for the one object that carries that component. Inactive objects count.
    GameObject& object(const Token& path) const;
    /// "Type.rest" on an object: the first component of that type; rest is returned.
    Component& component(GameObject& g, std::string_view typeAndRest, std::string& rest) const;
    /// The first component of the named type on `g`, or nullptr; an unknown type throws.
    Component* findComponent(GameObject& g, std::string_view typeName) const;
    /// A VALUE for a slot of type `want`: where an object goes (a reference field, an
    /// operation's object argument), the token is a PATH, or `none` for no object;
    /// anything else reads as parseValue does.
    Value valueFor(const Token& t, const ValueType* want) const;
    /// Runs frames of 1/60 s.
    void frames(int64_t n);
    /// Runs one frame (of `seconds`), counting it against framesLeft.
    void tick(float seconds = kFrame);
    /// Advances frame by frame until `cond` holds or `limitSeconds` pass.
    Check runUntil(const std::function<Check()>& cond, double limitSeconds);

    static constexpr float kFrame = 1.0f / 60.0f;
    /// Longest stretch one `run`, `frames` or `until ... within` may advance: a simulated
    /// day (5,184,000 frames). Longer values are refused rather than wrapped or cut.
    static constexpr double kMaxSeconds = 24 * 3600;
    static constexpr int64_t kMaxFrames = static_cast<int64_t>(kMaxSeconds * 60);
    /// `token` as seconds from 0 to kMaxSeconds; `what` names the command in the error.
    static double seconds(const Token& token, const char* what);

private:
    GameObject& lookup(const Token& path) const;
    // object()'s answers by path, while the engine's hierarchy is unchanged: `until`
    // checks its condition every frame, and a name scans every object.
    mutable std::unordered_map<std::string, ObjectId> lookups_;
    mutable uint64_t lookupsVersion_ = UINT64_MAX;
};

/// `Animator.parameters.NAME`: the parameter's value (a trigger reads true while set),
/// and setting it (a trigger: true sets it, false resets it). False when `c` is not an
/// Animator or `rest` does not start with "parameters."; throws ScenarioError for an
/// unknown parameter or a value of the wrong kind.
bool readAnimatorParameter(Component& c, std::string_view rest, Value& out);
bool writeAnimatorParameter(Component& c, std::string_view rest, const Token& value);

/// VALUE: a number, true/false, or a double-quoted string.
Value parseValue(const Token& t);
CompareOp parseOp(const Token& t);
bool compare(const Value& found, CompareOp op, const Value& expected, std::string& why);
double parseNumber(const Token& t, const char* what);
/// The optional tail "count N" or "count OP N" of `expect log` and `expect played`, from
/// args[first] on: checks `n` against it, or (no tail) that `n` is at least 1, in which
/// case `none` is what a failure shows.
Check countCheck(size_t n, const std::vector<Token>& args, size_t first, const char* none);

/// The table of commands and conditions. Registration happens in static initialisers of
/// the files that define them.
class ScenarioRegistry {
public:
    using Command = std::function<void(ScenarioContext&, const ScenarioLine&)>;
    using Condition = std::function<Check(ScenarioContext&, const std::vector<Token>& args)>;
    struct CommandEntry {
        int minArgs, maxArgs;  ///< counts after the command word; -1: no limit
        Command run;
        std::string usage;
    };
    struct ConditionEntry {
        int minArgs, maxArgs;
        Condition check;
        std::string usage;
    };

    static ScenarioRegistry& instance();
    void addCommand(std::string verb, CommandEntry e) { commands_[std::move(verb)] = std::move(e); }
    void addCondition(std::string kind, ConditionEntry e) { conditions_[std::move(kind)] = std::move(e); }
    const CommandEntry* command(std::string_view verb) const;
    const ConditionEntry* condition(std::string_view kind) const;
    const std::map<std::string, CommandEntry, std::less<>>& commands() const { return commands_; }
    const std::map<std::string, ConditionEntry, std::less<>>& conditions() const { return conditions_; }

private:
    std::map<std::string, CommandEntry, std::less<>> commands_;
    std::map<std::string, ConditionEntry, std::less<>> conditions_;
};

/// Splits a script into lines of tokens; returns false with "LINE: message" on an
/// unterminated quote.
bool tokenizeScript(std::string_view text, std::vector<ScenarioLine>& lines, std::vector<std::string>& errors);

}  // namespace engine
