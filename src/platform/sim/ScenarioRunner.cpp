/*
 * Turns a script into pass and fail counts in two stages: the whole text is tokenized and checked
 * against the command registry, and only a script without faults gets an Engine, on which its
 * lines run in order. A failed expectation or a ScenarioError is printed and counted, and the next
 * line still runs; a scene load error or a quit request ends the script. The frame figures come
 * from the ScenarioContext that all its lines share.
 */
#include "platform/sim/ScenarioRunner.h"

#include "platform/render/Application.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Printable.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/StaticFields.h"
#include "platform/sim/Scenario.h"
#include "platform/store/SqliteSettingsStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

ScenarioRunner::ScenarioRunner(ScenarioOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {}
ScenarioRunner::~ScenarioRunner() = default;

ScenarioResult ScenarioRunner::runFile(const std::string& path) {
    std::error_code ec;
    // With the error_code overload a missing path gives false instead of throwing, and then fails
    // at the open below.
    if (std::filesystem::is_directory(path, ec)) {
        out_ << printable(path) << ": is a folder, not a scenario file\n";
        return {0, 1};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out_ << printable(path) << ": cannot open scenario file\n";
        return {0, 1};
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string dir = std::filesystem::absolute(path).parent_path().string();
    return runText(ss.str(), path, dir);
}

ScenarioResult ScenarioRunner::runText(const std::string& text, const std::string& label, const std::string& scriptDir) {
    ScenarioResult result;
    std::vector<ScenarioLine> lines;
    std::vector<std::string> errors;
    tokenizeScript(text, lines, errors);
    for (auto& e : errors) {
        out_ << label << ":" << e << "\n";
        ++result.failed;
    }
    // Check every line's command and argument count before running anything, so a typo at
    // the end of a long script is reported at once.
    auto& reg = ScenarioRegistry::instance();
    for (auto& l : lines) {
        // A quoted first word is never looked up, so it is reported as an unknown command.
        const auto* cmd = l.tokens[0].quoted ? nullptr : reg.command(l.tokens[0].text);
        // The command name is not an argument: "touch 0 begin 10 20" has five tokens, so n is 4. A
        // negative maxArgs means no upper limit.
        int n = static_cast<int>(l.tokens.size()) - 1;
        if (!cmd) {
            out_ << label << ":" << l.number << ": unknown command '" << printable(l.tokens[0].text) << "'\n";
            ++result.failed;
        } else if (n < cmd->minArgs || (cmd->maxArgs >= 0 && n > cmd->maxArgs)) {
            out_ << label << ":" << l.number << ": usage: " << cmd->usage << "\n";
            ++result.failed;
        }
    }
    if (result.failed) return result;

    // StaticFields is a process-wide instance, so a new Engine alone would not clear what an
    // earlier script left there.
    StaticFields::instance().resetAll();
    std::unique_ptr<SqliteSettingsStore> store;  // declared first: outlives the engine
    Engine engine(EngineConfig{options_.seed, nullptr});
    engine.log().setEcho(options_.echoLog);
    if (!options_.profile.empty()) {
        store = SqliteSettingsStore::open(options_.profile,
                                          [&engine](std::string_view line) { engine.log().write(std::string(line), 0, 0); });
        engine.setSettings(store.get());
    }
    ScenarioContext ctx(engine, scriptDir);
    ctx.sceneDirs = options_.sceneDirs;
    if (options_.frameBudget > 0) ctx.framesLeft = options_.frameBudget;
    for (auto& l : lines) {
        const auto* cmd = reg.command(l.tokens[0].text);
        // Remembers how many errors existed before this line: if 2 grow to 3, only index 2 is
        // printed and blamed on it.
        size_t sceneErrors = engine.scenes().errors().size();
        // Only these two commands add to passed; other commands count only when they fail.
        bool isExpect = l.tokens[0].text == "expect" || l.tokens[0].text == "until";
        try {
            cmd->run(ctx, l);
            if (isExpect) ++result.passed;
        } catch (const ScenarioExpectationFailed& f) {
            std::string shown;
            for (auto& t : l.tokens) shown += (shown.empty() ? "" : " ") + (t.quoted ? "\"" + t.text + "\"" : t.text);
            out_ << label << ":" << l.number << ": " << shown << ": found " << f.what() << "\n";
            ++result.failed;
        } catch (const ScenarioError& e) {
            out_ << label << ":" << l.number << ": " << e.what() << "\n";
            ++result.failed;
        }
        auto& sceneErr = engine.scenes().errors();
        // However many load errors the line caused, they add one failure, even if its own
        // expectation passed.
        if (sceneErr.size() > sceneErrors && l.tokens[0].text != "scene") {
            for (size_t i = sceneErrors; i < sceneErr.size(); ++i)
                out_ << label << ":" << l.number << ": scene load failed: " << sceneErr[i] << "\n";
            ++result.failed;
            break;
        }
        if (l.tokens[0].text == "scene" && sceneErr.size() > sceneErrors) break;  // the rest would only add noise
        if (auto* app = engine.findSubsystem<ApplicationState>(); app && app->quitRequested()) break;  // the game quit
    }
    result.frames = ctx.framesRun;
    result.frameSeconds = ctx.frameSeconds;
    return result;
}

}  // namespace engine
