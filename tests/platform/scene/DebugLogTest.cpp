// The debug log: what it keeps, and the echo that --log prints.
#include "platform/scene/Debug.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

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
}  // namespace engine
