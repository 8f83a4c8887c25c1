/*
 * Turns the command line into a filled AppOptions, or into a one-line error or a request for help.
 * One pass over argv matches each word exactly against the known options, takes the next word
 * where a value is needed, and stops at the first bad one. Numbers go through one strict parser,
 * so half-numeric text is refused. Rules that join two options are checked after the pass, which
 * lets the options come in any order.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace app {

namespace {

// Succeeds only if the whole text is one number that fits T: "12x" stops at the x and fails, as do
// a leading space or plus sign and an overflowing value. On "12x" `out` already holds 12, so a
// caller must not use it after a false.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

// The ranges and defaults in this text are typed by hand: a change to a limit in parseAppOptions
// or a default in AppOptions has to be repeated here.
const char* appUsage() {
    return "usage: ghostline [options]\n"
           "  Opens the game window and starts in the splash scene.\n"
           "  --level N          start the gameplay scene on level N (1-10), skipping the menus\n"
           "  --map              with --level: a top-down map of the level instead of the game\n"
           "  --scene NAME|FILE  start this scene instead (a scene name or a .json file)\n"
           "  --profile DIR      settings folder (default: $XDG_DATA_HOME/ghostline)\n"
           "  --assets DIR       the assets folder (default: $GHOSTLINE_ASSETS or the source tree's)\n"
           "  --seed N           seed of the engine's random generator (default 1)\n"
           "  --log              print every debug-log line as it is written\n"
           "  --frames N         render N frames, then exit\n"
           "  --screenshot FILE  with --frames: save the last frame as a PNG\n"
           "  --size WxH         window size at start (default 1280x720)\n"
           "  --play FILE        play a script of clicks, keys and screenshots (walk-through tests)\n"
           "  --uncapped         no vsync or frame pacing (measuring frame cost)\n"
           "  --help             this text\n"
           "  Keys: F11 fullscreen, F3 frame time, Escape back, WASD / arrows move, J punch, K kick.\n"
           "  First person: mouse drag looks, F fire, Z zoom, R reload, 1 2 3 weapons,\n"
           "    Q / E previous / next weapon, G throw, U use, C crouch, V / B lean, X prone,\n"
           "    Shift sprint, Space jump, T back.\n";
}

// Writes into `out` as it goes, so after Error or Help it may hold the options read before the
// stop. A repeated option overwrites its earlier value.
ParseResult parseAppOptions(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Every option but the flags takes the next word as its value.
        auto value = [&](std::string_view& v) {
            // An empty word counts as missing, because an empty string in AppOptions means the
            // option was not given.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = std::string(a) + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option.
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            // Returns at once: words after the help option are not checked, while a bad word
            // before it has already ended in Error.
            return ParseResult::Help;
        } else if (a == "--log") {
            out.echoLog = true;
        } else if (a == "--map") {
            out.map = true;
        } else if (a == "--uncapped") {
            out.uncapped = true;
        } else if (a == "--level") {
            if (!value(v)) return ParseResult::Error;
            // Parsed into a local so that `out.level` is set only once the range has been checked.
            int32_t n = 0;
            if (!parseNumber(v, n) || n < 1 || n > 10) {
                error = "--level: expected a level from 1 to 10, got '" + std::string(v) + "'";
                return ParseResult::Error;
            }
            out.level = n;
        } else if (a == "--scene") {
            if (!value(v)) return ParseResult::Error;
            out.scene = v;
        } else if (a == "--profile") {
            if (!value(v)) return ParseResult::Error;
            out.profile = v;
        } else if (a == "--assets") {
            if (!value(v)) return ParseResult::Error;
            out.assets = v;
        } else if (a == "--seed") {
            if (!value(v)) return ParseResult::Error;
            if (!parseNumber(v, out.seed)) {
                error = "--seed: not a whole number: '" + std::string(v) + "'";
                return ParseResult::Error;
            }
        } else if (a == "--frames") {
            if (!value(v)) return ParseResult::Error;
            // Zero is refused because 0 in `out.frames` stands for no limit, and the screenshot
            // check below relies on that.
            if (!parseNumber(v, out.frames) || out.frames == 0) {
                error = "--frames: expected a frame count above 0, got '" + std::string(v) + "'";
                return ParseResult::Error;
            }
        } else if (a == "--play") {
            if (!value(v)) return ParseResult::Error;
            out.play = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return ParseResult::Error;
            out.screenshot = v;
        } else if (a == "--size") {
            if (!value(v)) return ParseResult::Error;
            size_t x = v.find('x');
            int w = 0, h = 0;
            // "800x600" splits at index 3 into "800" and "600"; "800x600x2" fails because "600x2"
            // is not a whole number.
            if (x == std::string_view::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size: expected WIDTHxHEIGHT between 64 and 8192, got '" + std::string(v) + "'";
                return ParseResult::Error;
            }
            out.width = w;
            out.height = h;
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return ParseResult::Error;
        }
    }
    // An explicit 0 was refused above, so 0 here means that --frames was absent.
    if (!out.screenshot.empty() && out.frames == 0) {
        error = "--screenshot needs --frames N (the frame to save)";
        return ParseResult::Error;
    }
    // Tests whether a level was given, not its value.
    if (out.map && !out.level) {
        error = "--map needs --level N (the level to draw)";
        return ParseResult::Error;
    }
    if (out.level && !out.scene.empty()) {
        error = "--level and --scene both choose the first scene: give one";
        return ParseResult::Error;
    }
    return ParseResult::Run;
}

}  // namespace app
