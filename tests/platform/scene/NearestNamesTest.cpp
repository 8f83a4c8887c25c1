// Suggestions for names that matched nothing.
#include "platform/scene/NearestNames.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NearestNames, SuggestTheCloseNamesClosestFirst) {
    const std::vector<std::string_view> known = {"hintButotn", "pauseButton", "LevelConstans", "GameConstants",
                                                 "speed", "spread", "visiable"};
    struct Case {
        const char* name;
        std::vector<std::string> expected;
    } cases[] = {
        {"hintButton", {"hintButotn"}},                        // letters swapped: the odd spelling wins
        {"LevelConstants", {"LevelConstans"}},                 // not GameConstants: too far
        {"levelconstans", {"LevelConstans"}},                  // case does not count
        {"visible", {"visiable"}},
        {"sped", {"speed"}},
        {"x", {}},                                             // too short to be near anything
        {"hitpoints", {}},
        {"speed", {}},                                         // an exact name is no suggestion
    };
    for (const Case& c : cases) EXPECT_EQ(nearestNames(c.name, known), c.expected) << c.name;
}

TEST(NearestNames, DidYouMeanListsThemForAMessage) {
    EXPECT_EQ(didYouMean("sped", {"speed", "spend", "shed", "sped"}), " (did you mean \"speed\", \"spend\" or \"shed\"?)");
    EXPECT_EQ(didYouMean("hintButton", {"hintButotn"}), " (did you mean \"hintButotn\"?)");
    EXPECT_EQ(didYouMean("zzz", {"speed"}), "");
}

}  // namespace
}  // namespace engine
