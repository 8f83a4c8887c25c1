// The position logger writes one round of lines per period of level time, on whole
// periods, naming each object carrying the component by its path; a bad setting is
// refused at load.
#include "SceneTestSupport.h"

#include "platform/scene/PositionLogger.h"

namespace scenetest {
namespace {

class PositionLogging : public EngineTest {};

std::vector<std::string> positionLines(const Engine& e) {
    std::vector<std::string> out;
    for (const auto& l : e.log().lines())
        if (l.text.rfind("position ", 0) == 0) out.push_back(l.text);
    return out;
}

TEST_F(PositionLogging, OneRoundPerPeriodOnWholePeriods) {
    load(R"({"objects": [
        {"name": "Yard", "children": [{"name": "Walker", "position": [1, 2, 3.25], "components": [{"type": "Probe"}]}]},
        {"name": "Idle"},
        {"name": "Log", "components": [{"type": "PositionLogger", "fields": {"componentType": "Probe", "period": 0.5}}]}
    ]})");
    frames(61);  // a little over one second
    EXPECT_EQ(positionLines(e), (std::vector<std::string>{"position 0.5 s Yard/Walker (1.000, 2.000, 3.250)",
                                                         "position 1 s Yard/Walker (1.000, 2.000, 3.250)"}));
    // A fast-forwarded frame that passes many periods writes one round, not one per period.
    e.time().timeScale = 600;
    frames(1);
    EXPECT_EQ(positionLines(e).size(), 3u);
    EXPECT_EQ(positionLines(e).back(), "position 11 s Yard/Walker (1.000, 2.000, 3.250)");
}

TEST_F(PositionLogging, BadSettingsAreRefusedAtLoad) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("componentType": "Probe", "period": 0)", "period: must be above 0"},
        {R"("componentType": "Nothing")", "componentType: no component type 'Nothing'"},
    };
    for (auto& [fields, message] : cases) {
        std::vector<GameObject*> roots;
        std::string error;
        std::string text = std::string(R"({"objects": [{"name": "Log", "components": [{"type": "PositionLogger", "fields": {)") +
                           fields + "}}]}]}";
        EXPECT_FALSE(SceneLoader::loadText(e, text, "bad.json", roots, error));
        EXPECT_EQ(error, std::string("bad.json: object 'Log', component PositionLogger, field ") + message);
    }
}

}  // namespace
}  // namespace scenetest
