// ghostline-sim: the game headless and deterministic, driven by scenario scripts.
#include "platform/scene/AssetRegistry.h"
#include "platform/sim/ScenarioRunner.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* kUsage =
    "usage: ghostline-sim [--profile DIR] [--seed N] [--log] [--timing] [--assets DIR] [--scenes DIR]... SCRIPT...\n"
    "  Runs each scenario script headless with frames of 1/60 s and exits 0 only when\n"
    "  every expectation holds.\n"
    "  --profile DIR  settings folder to use (default: an in-memory store, nothing saved)\n"
    "  --seed N       seed of the engine's random generator (default 1)\n"
    "  --log          print every debug-log line as it is written\n"
    "  --timing       also print the CPU seconds the frames took (scene loads left out)\n"
    "  --assets DIR   the assets folder (default: $GHOSTLINE_ASSETS or the source tree's)\n"
    "  --scenes DIR   a folder of fixture scenes that `scene NAME` finds by name (repeatable;\n"
    "                 searched in order, after the game's own scenes)\n";

// Returns 2, the status main() also uses for an unusable assets root, so a caller can tell a bad
// command line from failed expectations (1).
int usageError(const std::string& msg) {
    std::fprintf(stderr, "ghostline-sim: %s\n%s", msg.c_str(), kUsage);
    return 2;
}

}  // namespace

// Reads the whole command line before any script runs, so an option counts for every script, even
// one named before it. With a repeated --seed or --profile the last one wins, while each --scenes
// adds a folder.
int main(int argc, char** argv) {
    engine::ScenarioOptions options;
    bool timing = false;
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the flag and moves `i` onto it (captured by reference), so the
        // loop does not read it again as an option or a script. Gives nullptr when the flag is the
        // last argument; the callers must test for that before using the pointer.
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)flag;
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--log") {
            options.echoLog = true;
        } else if (a == "--timing") {
            timing = true;
        } else if (a == "--profile") {
            const char* v = value("--profile");
            if (!v || !*v) return usageError("--profile needs a folder");
            options.profile = v;
        } else if (a == "--assets") {
            const char* v = value("--assets");
            if (!v || !*v) return usageError("--assets needs a folder");
            engine::AssetRegistry::instance().setRoot(v);
        } else if (a == "--scenes") {
            const char* v = value("--scenes");
            if (!v || !*v) return usageError("--scenes needs a folder");
            // The error_code overload reports a path that cannot be examined as false instead of
            // throwing, so it ends in the same usage error.
            if (std::error_code ec; !std::filesystem::is_directory(v, ec))
                return usageError(std::string("--scenes: no folder at '") + v + "'");
            options.sceneDirs.push_back(v);
        } else if (a == "--seed") {
            const char* v = value("--seed");
            uint64_t seed = 0;
            if (!v) return usageError("--seed needs a number");
            auto [p, ec] = std::from_chars(v, v + std::strlen(v), seed);
            // from_chars stops at the first character that is no digit, so the end has to be
            // checked too: "12x" parses as 12 but leaves `p` on the x. A sign, an empty value or a
            // number beyond 64 bits gives an error code.
            if (ec != std::errc() || *p != '\0') return usageError(std::string("--seed: not a whole number: ") + v);
            options.seed = seed;
        } else if (a.rfind("--", 0) == 0) {
            return usageError("unknown option " + a);
        } else {
            scripts.push_back(a);
        }
    }
    if (scripts.empty()) return usageError("no scenario script given");
    // Checked only after the loop, since --assets may come anywhere on the line and changes the
    // root.
    if (std::string error; !engine::AssetRegistry::instance().checkRoot(error)) {
        std::fprintf(stderr, "ghostline-sim: %s\n", error.c_str());
        return 2;
    }

    engine::ScenarioRunner runner(options, std::cout);
    engine::ScenarioResult total;
    for (auto& s : scripts) {
        engine::ScenarioResult r = runner.runFile(s);
        total.passed += r.passed;
        total.failed += r.failed;
        total.frames += r.frames;
        total.frameSeconds += r.frameSeconds;
    }
    std::cout << total.passed << " passed, " << total.failed << " failed, " << total.frames << " frames\n";
    if (timing) std::printf("frames took %.6f s of CPU\n", total.frameSeconds);
    return total.failed == 0 ? 0 : 1;
}
