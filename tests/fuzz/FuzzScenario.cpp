// Fuzz target: a scenario script, checked and run on a fresh engine with the game's
// scenes, within a budget of simulated frames (a script may ask for a simulated day).
#include "platform/scene/AssetRegistry.h"
#include "platform/sim/ScenarioRunner.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool assetsReady = [] {
        engine::AssetRegistry::instance().setRoot(GHOSTLINE_SOURCE_DIR "/assets");
        return true;
    }();
    (void)assetsReady;
    engine::ScenarioOptions options;
    options.frameBudget = 600;
    std::ostringstream out;
    engine::ScenarioRunner runner(options, out);
    runner.runText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.scenario",
                   GHOSTLINE_SOURCE_DIR "/tests/scenarios");
    return 0;
}
