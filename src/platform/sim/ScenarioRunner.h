#pragma once
// Runs scenario scripts headless: a fresh engine per script, fixed frames of 1/60 s.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

class SettingsStore;

struct ScenarioOptions {
    /// Settings folder (--profile); empty: an in-memory store, so runs leave no trace.
    std::string profile;
    uint64_t seed = 1;
    bool echoLog = false;
    /// Folders of fixture scenes that `scene NAME` finds by name (--scenes, repeatable).
    std::vector<std::string> sceneDirs;
    /// Most frames one script may run in all (0: no limit beyond each command's own);
    /// past it the script stops with an error. For fuzzing, where a script may ask for a
    /// simulated day.
    int64_t frameBudget = 0;
};

struct ScenarioResult {
    int passed = 0;
    int failed = 0;
    int64_t frames = 0;  ///< frames the scripts ran (benchmarks divide by it)
    double frameSeconds = 0;  ///< CPU seconds those frames took (ScenarioContext::frameSeconds)
};

class ScenarioRunner {
public:
    ScenarioRunner(ScenarioOptions options, std::ostream& out);
    ~ScenarioRunner();
    /// Runs one script file; failures are printed as "FILE:LINE: message".
    ScenarioResult runFile(const std::string& path);
    /// Runs script text (tests); `label` stands for the file name in messages.
    ScenarioResult runText(const std::string& text, const std::string& label, const std::string& scriptDir);

private:
    ScenarioOptions options_;
    std::ostream& out_;
};

}  // namespace engine
