// The debug log keeps the newest lines within its capacity and counts the rest; what it
// prints has every line, whole, and survives an abrupt end of the program.
#include "platform/scene/Debug.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

// With stdout redirected to a file, a process that dies right after a line was written
// (here: _exit, which flushes nothing, as a kill or a crash) still leaves the line behind.
TEST(DebugLog, EchoedLinesSurviveAnAbruptEnd) {
    char path[] = "/tmp/ghostline-log-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    std::fflush(stdout);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(fd, STDOUT_FILENO);
        std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);  // as a redirected stdout is
        DebugLog log;
        log.setEcho(true);
        log.write("before the end", 7, 0.5);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    close(fd);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    unlink(path);
    EXPECT_EQ(text.str(), "[7 0.500] before the end\n");
}

}  // namespace
