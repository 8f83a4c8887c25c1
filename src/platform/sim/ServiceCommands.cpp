// Scenario commands that play the game through its user interface, input and sound:
// press, touch, key, expect text, expect played, and forget (what was logged and played).
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Engine.h"
#include "platform/sim/Scenario.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Reads two neighbouring tokens without a bounds check, so the command's minimum argument count
// must cover first + 1. For touch, first is 3 and the fourth argument is token 4.
Vec2 screenPoint(const ScenarioLine& l, size_t first) {
    return {static_cast<float>(parseNumber(l.tokens[first], "X")), static_cast<float>(parseNumber(l.tokens[first + 1], "Y"))};
}

// Initializing this constant runs the lambda, which fills the registry as a side effect. Each
// entry gives the least and most arguments, the handler and the usage text. A command handler gets
// the whole line, so its arguments start at token 1; a condition handler gets only arguments,
// starting at a[0].
const bool registered = [] {
    auto& r = ScenarioRegistry::instance();

    r.addCommand("press", {1, 1, [](ScenarioContext& ctx, const ScenarioLine& l) {
                               std::string why;
                               // The button's reason for refusing becomes a ScenarioError, which
                               // runText prints with the line number.
                               if (!Button::press(ctx.object(l.tokens[1]), &why)) throw ScenarioError(why);
                           },
                           "press PATH"});
    r.addCommand("touch", {4, 4, [](ScenarioContext& ctx, const ScenarioLine& l) {
                               double id = parseNumber(l.tokens[1], "a finger id");
                               // The cast drops any fraction, so 2.5 becomes 2 and no longer
                               // matches, while 2 passes.
                               if (id < 0 || id != static_cast<int32_t>(id)) throw ScenarioError("finger ids are whole numbers >= 0");
                               const std::string& phase = l.tokens[2].text;
                               Vec2 p = screenPoint(l, 3);
                               auto& input = ctx.engine.subsystem<InputState>();
                               std::string error;
                               bool ok;
                               // An unknown phase throws before ok is read, so ok needs no
                               // starting value.
                               if (phase == "begin") ok = input.beginTouch(static_cast<int32_t>(id), p, &error);
                               else if (phase == "move") ok = input.moveTouch(static_cast<int32_t>(id), p, &error);
                               else if (phase == "end") ok = input.endTouch(static_cast<int32_t>(id), p, &error);
                               else throw ScenarioError("touch phase is begin, move or end, not '" + phase + "'");
                               if (!ok) throw ScenarioError(error);
                           },
                           "touch ID begin|move|end X Y   (screen pixels, origin bottom left)"});
    r.addCommand("key", {2, 2, [](ScenarioContext& ctx, const ScenarioLine& l) {
                             KeyCode k = keyCodeFromName(l.tokens[1].text);
                             // None doubles as the "no such name" result, so it can't be pressed
                             // from a script.
                             if (k == KeyCode::None) throw ScenarioError("unknown key '" + l.tokens[1].text + "'");
                             auto& input = ctx.engine.subsystem<InputState>();
                             const std::string& dir = l.tokens[2].text;
                             std::string error;
                             bool ok;
                             // Down and up are separate lines so that a script can put other
                             // commands between them.
                             if (dir == "down") ok = input.pressKey(k, &error);
                             else if (dir == "up") ok = input.releaseKey(k, &error);
                             else throw ScenarioError("key takes down or up, not '" + dir + "'");
                             if (!ok) throw ScenarioError(error);
                         },
                         "key NAME down|up"});

    // Scripts played one after another in one run (the campaign's missions) each wait for
    // and check their own log lines and sounds: forget puts both records back to empty.
    r.addCommand("forget", {0, 0, [](ScenarioContext& ctx, const ScenarioLine&) {
                                // Both records must go together: after this, play counts start
                                // again from 0 and old log lines can't satisfy a later check.
                                ctx.engine.log().clear();
                                ctx.engine.subsystem<AudioSystem>().recorder().clear();
                            },
                            "forget   (clears the debug log and the record of sounds played)"});

    r.addCondition("text", {2, 2, [](ScenarioContext& ctx, const std::vector<Token>& a) {
                                GameObject& g = ctx.object(a[0]);
                                auto* t = g.getComponent<Text>();
                                // A missing component is an error in the script, not a failed
                                // comparison, so it throws instead of returning a Check.
                                if (!t) throw ScenarioError("'" + g.path() + "' has no Text");
                                // The comparison is exact, and the quotes around the found text
                                // make an empty string or trailing spaces visible in the message.
                                return Check{t->text == a[1].text, "\"" + t->text + "\""};
                            },
                            "text PATH \"TEXT\""});
    r.addCondition("played", {1, 4, [](ScenarioContext& ctx, const std::vector<Token>& a) {
                                  // The 1 is the index just past the clip name, where the optional
                                  // count starts. CLIP, count, OP and N together make the maximum
                                  // of four arguments.
                                  return countCheck(ctx.engine.subsystem<AudioSystem>().recorder().playCount(a[0].text), a, 1, "never played");
                              },
                              "played CLIP [count [OP] N]"});
    r.addCondition("notplayed", {1, 1, [](ScenarioContext& ctx, const std::vector<Token>& a) {
                                     size_t n = ctx.engine.subsystem<AudioSystem>().recorder().playCount(a[0].text);
                                     // A clip played 3 times fails with "played 3 times" as the
                                     // found value.
                                     return Check{n == 0, n == 0 ? "never played" : "played " + std::to_string(n) + " times"};
                                 },
                                 "notplayed CLIP"});
    return true;
}();

}  // namespace
}  // namespace engine
