/*
 * Tests SqliteSettingsStore on real files in temporary folders: what survives a reopen, what
 * becomes of a damaged database, and what happens when the folder or disk refuses writes. Most
 * tests open the store through Opened, which gathers its report lines, and check those lines as
 * well as the values. Where persistence matters, the store is destroyed and the folder opened
 * again, because only a second open shows what reached the disk. Some tests fork children, so that
 * a store can end without its destructor or several can start at once.
 */
#include "TempDir.h"

#include "platform/store/SqliteSettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

using storetest::readFile;
using storetest::TempDir;
using storetest::writeFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace fs = std::filesystem;

/// Opens a store on `dir`, collecting what it reports.
struct Opened {
    // Must stay above the store: open may report while the store member is being initialised, and
    // the callback then appends to this vector, which has to exist already. It also outlives the
    // store on destruction.
    std::vector<std::string> lines;
    std::unique_ptr<SqliteSettingsStore> store;

    // The callback holds this, so an Opened must stay where it was built; moving it would leave
    // the store reporting into the old object.
    explicit Opened(const fs::path& dir)
        : store(SqliteSettingsStore::open(dir, [this](std::string_view line) {
              lines.emplace_back(line);
          })) {}
};

/// Builds a database file by hand, the way another program (or an old version) could.
void makeDatabase(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // EXPECT rather than ASSERT, so a failing statement still reaches the two calls that free the
    // message and close the handle. The message is streamed only on failure; on success it is
    // null, which sqlite3_free accepts.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

fs::path dbPath(const TempDir& dir) { return dir.path() / "settings.db"; }

TEST(SqliteSettingsStore, CreatesMissingFoldersAndKeepsValuesAcrossReopen) {
    TempDir dir;
    // None of these three levels exists yet, so open has to create the whole chain.
    const fs::path profile = dir.path() / "a" / "b" / "profile";
    {
        Opened first(profile);
        EXPECT_THAT(first.lines, IsEmpty());
        first.store->setInt("unlocklevel", 4);
        // The second write to the same key must replace the first, so the reopened store reads 7
        // and not 4.
        first.store->setInt("unlocklevel", 7);
        first.store->setInt("pricemoney", std::numeric_limits<int32_t>::min());
        first.store->setInt("damage2", std::numeric_limits<int32_t>::max());
        first.store->setInt("rateus", 1);
        first.store->deleteKey("rateus");
    }
    Opened again(profile);
    EXPECT_THAT(again.lines, IsEmpty());
    EXPECT_TRUE(again.store->isPersistent());
    EXPECT_EQ(again.store->path(), profile / "settings.db");
    EXPECT_EQ(again.store->getInt("unlocklevel"), 7);
    EXPECT_EQ(again.store->getInt("pricemoney"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(again.store->getInt("damage2"), std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(again.store->hasKey("rateus"));
}

// The game may be killed at any moment; a write that returned must already be in
// the file, not in a buffer flushed at close. The journal must be WAL for that
// to hold with one fsync per write.
TEST(SqliteSettingsStore, WriteIsInTheFileBeforeTheStoreCloses) {
    TempDir dir;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The exit status tells the parent what went wrong: 2 for any report from the store, 3 for
        // a value that did not read back, 0 for success.
        auto store = SqliteSettingsStore::open(dir.path(), [](std::string_view) { _exit(2); });
        store->setInt("israted", 1);
        _exit(store->getInt("israted") == 1 ? 0 : 3); // no destructor, no close
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    sqlite3* db = nullptr;
    // A plain SQLite connection, independent of the store. WAL mode is recorded in the database
    // file itself, so this connection sees the mode the child left there.
    ASSERT_EQ(sqlite3_open_v2(dbPath(dir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    Opened again(dir.path());
    EXPECT_EQ(again.store->getInt("israted"), 1);
}

// One way to spoil a database. The function gets the path of settings.db and must leave a file
// there that the store refuses to use.
struct DamagedFile {
    const char* name;
    void (*make)(const fs::path& db);
};
void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

void garbage(const fs::path& db) {
    writeFile(db, std::string(3000, 'x') + "not a database");
    // The += works on a copy of the path and extends the file name, giving settings.db-wal; the /
    // operator would add a folder level instead.
    writeFile(fs::path(db) += "-wal", "stale wal");
    writeFile(fs::path(db) += "-shm", "stale shm");
}

void wrongColumns(const fs::path& db) {
    // Valid SQLite with a table of the right name, but the key column is called name and the value
    // is a REAL, so the damage lies in the schema and not in the bytes.
    makeDatabase(db, "CREATE TABLE settings(name TEXT, value REAL);"
                     "INSERT INTO settings VALUES('unlocklevel', 2.5);");
}

void viewNamedSettings(const fs::path& db) {
    // The view offers the expected name and columns, so a query on it would succeed. Only the kind
    // of object gives it away.
    makeDatabase(db, "CREATE TABLE t(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                     "CREATE VIEW settings AS SELECT * FROM t;");
}

// A database that opens fine but whose table pages are overwritten: only the
// integrity check sees it.
void damagedPages(const fs::path& db) {
    // The page size is fixed so that the byte offsets below fall on page boundaries. The 400 rows
    // with 44-character keys make the file large enough to have pages 2 and 3 to overwrite.
    makeDatabase(db, "PRAGMA page_size = 4096;"
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                     "INSERT INTO settings SELECT printf('key-%040d', i), i FROM n;");
    std::string bytes = readFile(db);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // SQLite counts pages from 1, so page 2 starts at byte 4096 and page 3 ends at byte 12287.
    // Page 1 holds the header and schema and stays intact, which is why the file still opens.
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xA5'); // pages 2 and 3
    writeFile(db, bytes);
}

// Table and index disagree (the index page of a file with one row fewer): the quick
// check passes it, and the first write through the index left the file unreadable.
void indexMissingARow(const fs::path& db) {
    // Left without its closing semicolon, so the same text can end in a third row for one file and
    // stop at two rows for the other.
    const char* schema = "PRAGMA page_size = 4096;"
                         "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                         "INSERT INTO settings VALUES('unlocklevel', 4), ('pricemoney', 960)";
    fs::path shorter = fs::path(db) += ".shorter";
    makeDatabase(db, (std::string(schema) + ", ('rateus', 2);").c_str());
    makeDatabase(shorter, (std::string(schema) + ";").c_str());
    std::string bytes = readFile(db), index = readFile(shorter);
    fs::remove(shorter);
    // Both files must be exactly three pages: the schema, the table, then the key index. Any other
    // layout would make the copy below replace something else.
    ASSERT_EQ(bytes.size(), 3u * 4096u);
    ASSERT_EQ(index.size(), bytes.size());
    // Afterwards the table has three rows while the index lists two: 'rateus' can be found by a
    // scan but not by its key.
    std::copy(index.begin() + 2 * 4096, index.end(), bytes.begin() + 2 * 4096);  // page 3: the key index
    writeFile(db, bytes);
}

class DamagedDatabase : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedDatabase, IsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    GetParam().make(dbPath(dir));
    // The original bytes and the presence of a -wal file are noted before opening, because open
    // moves these files away.
    const std::string original = readFile(dbPath(dir));
    const bool hadWal = fs::exists(fs::path(dbPath(dir)) += "-wal");

    Opened opened(dir.path());

    ASSERT_EQ(opened.lines.size(), 1u) << ::testing::PrintToString(opened.lines);
    const std::string prefix = "settings store corrupt, moved aside to ";
    ASSERT_THAT(opened.lines[0], StartsWith(prefix + (dir.path() / "settings.db.corrupt-").string()));
    EXPECT_THAT(opened.lines[0], HasSubstr("; starting fresh ("));
    // Cuts the path out of the report: drop the prefix, then keep everything up to the first
    // semicolon, where "; starting fresh (" begins. The ASSERT on the prefix above makes this
    // substr valid.
    const std::string rest = opened.lines[0].substr(prefix.size());
    const fs::path aside = rest.substr(0, rest.find(';'));
    EXPECT_EQ(readFile(aside), original) << "the damaged file is kept as it was";
    if (hadWal) {
        EXPECT_EQ(readFile(fs::path(aside) += "-wal"), "stale wal");
        // SQLite rebuilds the -shm index on open; only its presence is kept.
        EXPECT_TRUE(fs::exists(fs::path(aside) += "-shm"));
    }

    ASSERT_TRUE(opened.store->isPersistent());
    EXPECT_FALSE(opened.store->hasKey("unlocklevel"));
    // None of the damaged files holds 3 for this key, so reading 3 after the reopen proves it came
    // from the fresh database.
    opened.store->setInt("unlocklevel", 3);
    // Closes the first store, so the next open reads what is on disk with no other connection
    // alive.
    opened.store.reset();

    Opened again(dir.path());
    EXPECT_THAT(again.lines, IsEmpty());
    EXPECT_EQ(again.store->getInt("unlocklevel"), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDatabase,
                         ::testing::Values(DamagedFile{"Garbage", garbage},
                                           DamagedFile{"WrongColumns", wrongColumns},
                                           DamagedFile{"ViewNamedSettings", viewNamedSettings},
                                           DamagedFile{"DamagedPages", damagedPages},
                                           DamagedFile{"IndexMissingARow", indexMissingARow}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteSettingsStore, SecondCorruptionDoesNotOverwriteTheFirstCopy) {
    TempDir dir;
    garbage(dbPath(dir));
    Opened first(dir.path());
    first.store.reset();
    // The fresh database is closed by now and gets overwritten with different content, so the two
    // saved copies can be told apart by their bytes.
    writeFile(dbPath(dir), std::string(1000, 'y'));
    Opened second(dir.path());

    std::vector<fs::path> asides;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // The first corruption also moved a -wal and a -shm file aside. Skipping them leaves one
        // entry per damaged database.
        if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            asides.push_back(entry.path());
    }
    ASSERT_EQ(asides.size(), 2u);
    std::vector<std::string> contents = {readFile(asides[0]), readFile(asides[1])};
    // Directory order is unspecified. Sorting puts the copy starting with 'x' before the one made
    // of 'y', whichever was listed first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], std::string(3000, 'x') + "not a database");
    EXPECT_EQ(contents[1], std::string(1000, 'y'));
}

TEST(SqliteSettingsStore, RowsThatAreNotInt32AreDroppedAndTheRestKept) {
    TempDir dir;
    // INTEGER columns in SQLite still accept 'abc' as text and 2.5 as a real, and 1099511627776 is
    // 2^40, far beyond int32. So three of the four rows must go and only 740 stays.
    makeDatabase(dbPath(dir),
                 "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                 "INSERT INTO settings VALUES('pricemoney', 740), ('text', 'abc'),"
                 "('huge', 1099511627776), ('real', 2.5);");
    Opened opened(dir.path());
    EXPECT_THAT(opened.lines, ElementsAre("settings store: dropped 3 row(s) whose value is not "
                                          "a 32-bit integer"));
    EXPECT_EQ(opened.store->getInt("pricemoney"), 740);
    EXPECT_FALSE(opened.store->hasKey("text"));
    EXPECT_FALSE(opened.store->hasKey("huge"));
    EXPECT_FALSE(opened.store->hasKey("real"));
}

// One way to make a folder unusable. The function prepares the temporary folder, and reason is the
// text the report must contain.
struct UnusableFolder {
    const char* name;
    fs::path (*make)(const fs::path& tmp); // returns the folder handed to open
    const char* reason;
};
void PrintTo(const UnusableFolder& folder, std::ostream* out) { *out << folder.name; }

class UnusableProfile : public ::testing::TestWithParam<UnusableFolder> {};

// Works for root too, where permission bits would not stop anything.
TEST_P(UnusableProfile, RunsInMemoryAndSaysSo) {
    TempDir dir;
    const fs::path profile = GetParam().make(dir.path());

    Opened opened(profile);

    ASSERT_EQ(opened.lines.size(), 1u) << ::testing::PrintToString(opened.lines);
    EXPECT_THAT(opened.lines[0], StartsWith("settings store unavailable ("));
    EXPECT_THAT(opened.lines[0], HasSubstr(GetParam().reason));
    EXPECT_THAT(opened.lines[0], HasSubstr("settings will last only this run"));
    EXPECT_FALSE(opened.store->isPersistent());

    opened.store->setInt("FirstTime", 1);
    EXPECT_EQ(opened.store->getInt("FirstTime"), 1);
    opened.store->deleteKey("FirstTime");
    EXPECT_FALSE(opened.store->hasKey("FirstTime"));
    // The write and the delete above both stayed in memory, yet neither added a line to the one
    // given at open.
    EXPECT_EQ(opened.lines.size(), 1u) << "one line for the run, not one per call";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableProfile,
    ::testing::Values(
        UnusableFolder{"UnderARegularFile",
                       [](const fs::path& tmp) {
                           // A path below a regular file cannot be created by any user, so folder
                           // creation fails.
                           writeFile(tmp / "file", "x");
                           return tmp / "file" / "profile";
                       },
                       "cannot use folder"},
        UnusableFolder{"IsARegularFile",
                       [](const fs::path& tmp) {
                           writeFile(tmp / "file", "x");
                           return tmp / "file";
                       },
                       "cannot use folder"},
        UnusableFolder{"DatabaseIsAFolder",
                       [](const fs::path& tmp) {
                           // Here the folder itself is fine, but its database name is taken by a
                           // directory. The failure therefore comes later and is reported as
                           // "cannot open".
                           fs::create_directory(tmp / "settings.db");
                           return tmp;
                       },
                       "cannot open"},
        UnusableFolder{"NoFolderAtAll", [](const fs::path&) { return fs::path{}; },
                       "no data folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// Makes every write to a regular file fail (EFBIG) while it lives, as a full disk
// would, without needing one.
class FileWritesFail {
public:
    FileWritesFail() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // The signal is ignored before the limit drops: by default SIGXFSZ ends the process, and
        // only when it is ignored does the write return an error.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        // Only the soft limit changes. The hard limit stays, so the destructor can raise the soft
        // one again without special rights.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FileWritesFail() {
        // The reverse order of the constructor: the limit is lifted first, so no write can meet
        // the default signal handling while still limited.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(SqliteSettingsStore, FailedWriteIsReportedAndKeptForTheRun) {
    TempDir dir;
    Opened opened(dir.path());
    SqliteSettingsStore& store = *opened.store;
    store.setInt("pricemoney", 500);
    store.setInt("rateus", 2);
    {
        FileWritesFail diskFull;
        store.setInt("pricemoney", 740);
        store.setInt("israted", 1);
        store.deleteKey("rateus");

        // Each refused call gives its own line, in call order, because this store did open its
        // database; a store without one reports once for the whole run.
        ASSERT_EQ(opened.lines.size(), 3u) << ::testing::PrintToString(opened.lines);
        EXPECT_THAT(opened.lines[0], StartsWith("settings store could not save 'pricemoney' = 740 ("));
        EXPECT_THAT(opened.lines[1], StartsWith("settings store could not save 'israted' = 1 ("));
        EXPECT_THAT(opened.lines[2], StartsWith("settings store could not delete 'rateus' ("));
        EXPECT_THAT(opened.lines[0], HasSubstr("); kept for this run only"));

        // While the disk still holds 500, reads must give the refused 740, and the refused delete
        // must hide a row that is still in the file.
        EXPECT_EQ(store.getInt("pricemoney"), 740);
        EXPECT_EQ(store.getInt("israted"), 1);
        EXPECT_FALSE(store.hasKey("rateus"));
    }
    // Space is back: the next write of a key reaches the disk again.
    store.setInt("israted", 1);
    EXPECT_EQ(opened.lines.size(), 3u);
    opened.store.reset();

    // Only israted was written again after space came back. That write does not carry the other
    // refused changes along, so pricemoney returns to 500 and the deleted rateus to 2.
    Opened again(dir.path());
    EXPECT_THAT(again.lines, IsEmpty());
    EXPECT_EQ(again.store->getInt("israted"), 1);
    EXPECT_EQ(again.store->getInt("pricemoney"), 500) << "the refused write never reached disk";
    EXPECT_EQ(again.store->getInt("rateus"), 2);
}

TEST(SqliteSettingsStore, AProfileThatCannotBeWrittenKeepsItsValuesAndSaysWhyInPlainWords) {
    TempDir dir;
    {
        Opened first(dir.path());
        first.store->setInt("unlocklevel", 4);
        first.store->setInt("pricemoney", 960);
    }
    std::vector<std::string> lines;
    std::unique_ptr<SqliteSettingsStore> store;
    {
        FileWritesFail diskFull;  // no new -wal / -shm can be written
        store = SqliteSettingsStore::open(dir.path(), [&](std::string_view line) { lines.emplace_back(line); });
    }
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_THAT(lines[0], StartsWith("settings store unavailable (cannot open " + dbPath(dir).string() + ": disk full"));
    // The limit was lifted as soon as open returned, yet the store stays in memory: the choice
    // made at open is not revisited when space comes back.
    EXPECT_FALSE(store->isPersistent());
    EXPECT_EQ(store->getInt("unlocklevel"), 4) << "the progress on disk is kept for the run";
    EXPECT_EQ(store->getInt("pricemoney"), 960);
    // Must change the value for this run only. The reopen below has to find 960, not 1200.
    store->setInt("pricemoney", 1200);
    EXPECT_EQ(store->getInt("pricemoney"), 1200);
    store.reset();
    // The temporary Opened lives until the end of the full expression, so its store is still valid
    // while getInt runs.
    EXPECT_EQ(Opened(dir.path()).store->getInt("pricemoney"), 960) << "the file itself is untouched";
}

TEST(SqliteSettingsStore, AReadOnlyFolderIsNamedAsNotWritable) {
    if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    TempDir dir;
    // Without the write bit the folder can be entered and listed, but the profile folder cannot be
    // created inside it.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    Opened opened(dir.path() / "profile");
    // Restored before the checks, because an ASSERT that returns early would otherwise leave a
    // locked folder behind.
    fs::permissions(dir.path(), fs::perms::owner_all);
    ASSERT_EQ(opened.lines.size(), 1u);
    EXPECT_THAT(opened.lines[0], HasSubstr("folder not writable"));
    EXPECT_THAT(opened.lines[0], HasSubstr((dir.path() / "profile").string()));
}

// Two or three copies of the game started together on a fresh profile: every one gets
// the database, none falls back to memory, and every copy's write is in the file.
TEST(SqliteSettingsStore, CopiesCreatingOneFreshProfileTogetherAllGetIt) {
    TempDir dir;
    constexpr int kRounds = 15, kCopies = 3;
    for (int round = 0; round < kRounds; ++round) {
        // A new folder per round, since the race to create the database can happen only once per
        // profile.
        const fs::path profile = dir.path() / std::to_string(round);
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        pid_t copies[kCopies];
        for (int k = 0; k < kCopies; ++k) {
            copies[k] = fork();
            ASSERT_GE(copies[k], 0);
            if (copies[k] == 0) {
                // Every child must close its inherited write end. While one stays open, the read
                // below never sees end of file and the copies wait forever.
                close(gate[1]);
                char go;
                // Nothing is ever written to the pipe, so a normal start is read returning 0 at
                // end of file; a negative result is a real error.
                if (read(gate[0], &go, 1) < 0) _exit(3);  // all start when the gate closes
                int lines = 0;
                auto store = SqliteSettingsStore::open(profile, [&](std::string_view) { ++lines; });
                store->setInt("copy" + std::to_string(k), k + 1);
                // Leaves through _exit so the child neither destroys the parent's temporary folder
                // nor carries on with the test. Falling back to memory or reporting even one line
                // counts as failure.
                _exit(store->isPersistent() && lines == 0 ? 0 : 1);
            }
        }
        close(gate[0]);
        // Closing the parent's write end is the starting signal. It comes after the fork loop, so
        // all three copies exist before any of them opens the store.
        close(gate[1]);
        for (int k = 0; k < kCopies; ++k) {
            int status = 0;
            waitpid(copies[k], &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ", copy " << k;
        }
        Opened after(profile);
        EXPECT_THAT(after.lines, IsEmpty());
        // The values are k + 1, so copy 0 stores 1; a stored 0 would look the same as a write that
        // was lost.
        for (int k = 0; k < kCopies; ++k) EXPECT_EQ(after.store->getInt("copy" + std::to_string(k)), k + 1);
    }
}

} // namespace
} // namespace engine
