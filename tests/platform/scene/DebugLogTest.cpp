// The debug log keeps the newest lines within its capacity and counts the rest; what it
// prints has every line, whole.
#include "platform/scene/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::DebugLog;

std::vector<std::string> texts(const DebugLog& log) {
    std::vector<std::string> out;
    for (const auto& l : log.lines()) out.push_back(l.text);
    return out;
}

TEST(DebugLog, KeepsTheNewestLinesAndCountsTheDropped) {
    DebugLog log;
    EXPECT_EQ(log.capacity(), DebugLog::kDefaultCapacity);
    log.setCapacity(3);
    for (int i = 0; i < 5; ++i) log.write("line " + std::to_string(i), static_cast<uint64_t>(i), 0);
    EXPECT_EQ(texts(log), (std::vector<std::string>{"line 2", "line 3", "line 4"}));
    EXPECT_EQ(log.dropped(), 2u);
    EXPECT_FALSE(log.contains("line 1"));
    EXPECT_TRUE(log.contains("line 4"));
    EXPECT_EQ(log.lines().front().frame, 2u);

    log.setCapacity(1);
    EXPECT_EQ(texts(log), std::vector<std::string>{"line 4"});
    EXPECT_EQ(log.dropped(), 4u);
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.dropped(), 0u);
}

TEST(DebugLog, EchoPrintsEveryLineWholeEvenPastTheCapacity) {
    DebugLog log;
    log.setCapacity(1);
    log.setEcho(true);
    testing::internal::CaptureStdout();
    log.write(std::string("before\0after", 12), 7, 0.5);
    log.write("second", 8, 0.5);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "[7 0.500] before\\x00after\n[8 0.500] second\n");
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
