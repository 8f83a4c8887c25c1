// A player's machine loses power, or the game is killed, in the middle of saving. A child
// process saves settings as fast as it can and reports each write the store acknowledged;
// it is killed with SIGKILL at a random moment. After every kill the file opens cleanly
// and holds every acknowledged write.
//
// GHOSTLINE_KILL_ROUNDS sets the number of kills (default 30; 1,000 for a long run).
#include "TempDir.h"

#include "platform/store/SqliteSettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

using storetest::TempDir;

int rounds() {
    const char* env = std::getenv("GHOSTLINE_KILL_ROUNDS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 30;
}

/// Writes key "k<i>" = i for i = from, from + 1, ... and sends i down `ack` once the
/// store returned (the write is then durable). Never returns.
[[noreturn]] void writeForever(const std::filesystem::path& profile, int from, int ack) {
    auto store = SqliteSettingsStore::open(profile, [](std::string_view) {});
    if (!store->isPersistent()) _exit(2);
    for (int32_t i = from;; ++i) {
        store->setInt("k" + std::to_string(i % 50), i);  // a few keys, rewritten: updates as well as inserts
        store->setInt("last", i);
        if (write(ack, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
}

TEST(SettingsKill, EveryAcknowledgedWriteSurvivesASigkill) {
    TempDir dir;
    std::mt19937 random(20261225);
    int32_t acknowledged = -1;  // the last write the child reported as done
    const int n = rounds();
    for (int round = 0; round < n; ++round) {
        int ack[2];
        ASSERT_EQ(pipe(ack), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ack[0]);
            writeForever(dir.path(), acknowledged + 1, ack[1]);
        }
        close(ack[1]);
        // Let it write for a random while (each write takes about a millisecond), then kill it.
        int writes = std::uniform_int_distribution<int>(1, 40)(random);
        int32_t i = 0;
        for (int got = 0; got < writes && read(ack[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i); ++got)
            acknowledged = i;
        usleep(std::uniform_int_distribution<useconds_t>(0, 1500)(random));
        kill(child, SIGKILL);
        // Writes acknowledged between our last read and the kill count too.
        while (read(ack[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) acknowledged = i;
        close(ack[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself";

        std::vector<std::string> lines;
        auto store = SqliteSettingsStore::open(dir.path(), [&](std::string_view l) { lines.emplace_back(l); });
        ASSERT_TRUE(store->isPersistent()) << "round " << round;
        ASSERT_THAT(lines, ::testing::IsEmpty()) << "round " << round;
        ASSERT_GE(store->getInt("last"), acknowledged) << "round " << round;
        for (int32_t k = std::max(0, acknowledged - 49); k <= acknowledged; ++k)
            ASSERT_GE(store->getInt("k" + std::to_string(k % 50)), k) << "round " << round << ", write " << k;
    }
}

}  // namespace
}  // namespace engine
