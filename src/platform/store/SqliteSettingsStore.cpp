#include "platform/store/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

struct SqliteSettingsStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        // Statements first: sqlite3_close refuses a handle with live statements.
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_close(db);
    }
};

namespace {

using Connection = SqliteSettingsStore::Connection;

enum class Outcome { ok, corrupt, failed };

struct Attempt {
    Outcome outcome = Outcome::failed;
    std::string reason;
    int code = SQLITE_OK;   ///< the failing SQLite result code
    int systemErrno = 0;    ///< the operating system's error behind it, when known
    std::unique_ptr<Connection> connection;
    std::vector<std::string> notes;
};

// Only these codes say the file itself is damaged; anything else (permissions,
// locks, I/O) says nothing about its contents, so the file must not be moved.
Outcome classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return Outcome::corrupt;
    default:
        return Outcome::failed;
    }
}

Attempt fail(Outcome outcome, std::string reason) {
    Attempt attempt;
    attempt.outcome = outcome;
    attempt.reason = std::move(reason);
    return attempt;
}

Attempt fail(sqlite3* db, int rc) {
    Attempt attempt = fail(classify(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    attempt.code = rc;
    attempt.systemErrno = db ? sqlite3_system_errno(db) : 0;
    return attempt;
}

bool isBusy(const Attempt& attempt) {
    return (attempt.code & 0xff) == SQLITE_BUSY || (attempt.code & 0xff) == SQLITE_LOCKED;
}

// What a player can act on, ahead of SQLite's own words.
std::string plainWords(int code, int systemErrno) {
    switch (code & 0xff) {
    case SQLITE_FULL:
        return "disk full";
    case SQLITE_READONLY:
        return "folder not writable";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "in use by another program";
    default:
        break;
    }
    switch (systemErrno) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return "disk full";
    case EACCES:
    case EPERM:
    case EROFS:
        return "folder not writable";
    default:
        return {};
    }
}

std::string plainWords(const std::error_code& ec) {
    if (ec == std::errc::no_space_on_device) return "disk full";
    if (ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ||
        ec == std::errc::operation_not_permitted)
        return "folder not writable";
    return {};
}

// Runs one statement to the end, handing each result row to `row`.
int run(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row = {}) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            if (row)
                row(stmt);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

// Checks that `settings` is the table this store writes: exactly a TEXT primary
// key `key` and a NOT NULL INTEGER `value`. Anything else was written by some other
// program or an incompatible version, and upserts against it would misbehave.
std::string schemaProblem(sqlite3* db, int& rc) {
    std::string type;
    rc = run(db, "SELECT type FROM sqlite_schema WHERE name = 'settings' COLLATE NOCASE",
             [&](sqlite3_stmt* s) { type = columnText(s, 0); });
    if (rc != SQLITE_OK || type.empty())
        return {};
    if (type != "table")
        return "'settings' is a " + type + ", not a table";

    struct Column { std::string name, type; bool notNull; int pk; };
    std::vector<Column> columns;
    rc = run(db, "PRAGMA table_info(settings)", [&](sqlite3_stmt* s) {
        columns.push_back({columnText(s, 1), columnText(s, 2), sqlite3_column_int(s, 3) != 0,
                           sqlite3_column_int(s, 5)});
    });
    if (rc != SQLITE_OK)
        return {};
    const bool shaped = columns.size() == 2 &&
                        equalsNoCase(columns[0].name, "key") &&
                        equalsNoCase(columns[0].type, "TEXT") && columns[0].pk == 1 &&
                        equalsNoCase(columns[1].name, "value") &&
                        equalsNoCase(columns[1].type, "INTEGER") && columns[1].notNull &&
                        columns[1].pk == 0;
    return shaped ? std::string{} : "table 'settings' has the wrong columns";
}

int prepare(sqlite3* db, const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
}

// On any outcome but ok the file is closed again, so it can be renamed.
Attempt tryOpen(const std::filesystem::path& path) {
    auto connection = std::make_unique<Connection>();
    int rc = sqlite3_open_v2(path.c_str(), &connection->db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3* db = connection->db;
    if (rc != SQLITE_OK)
        return fail(db, rc);
    // Closing normally checkpoints the -wal into the main file and deletes it; a
    // damaged file must be moved aside as found, so that waits until it passed.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game (or the sim) may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 2000);

    // Before anything writes: a damaged file is to be moved aside untouched.
    std::string check;
    // The full check, not quick_check: a damaged index passes the quick one, and the first
    // write through it would then leave the file unreadable. A settings file is a few rows.
    rc = run(db, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* s) { check = columnText(s, 0); });
    if (rc != SQLITE_OK)
        return fail(db, rc);
    if (check != "ok")
        return fail(Outcome::corrupt, "integrity check: " + check);

    std::string problem = schemaProblem(db, rc);
    if (rc != SQLITE_OK)
        return fail(db, rc);
    if (!problem.empty())
        return fail(Outcome::corrupt, problem);

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Attempt attempt;
    std::string mode;
    rc = run(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = columnText(s, 0); });
    if (rc != SQLITE_OK)
        return fail(db, rc);
    if (!equalsNoCase(mode, "wal"))
        attempt.notes.push_back("settings store: WAL journal unavailable, using '" + mode + "'");
    rc = run(db, "PRAGMA synchronous = FULL");
    if (rc == SQLITE_OK)
        rc = run(db, "CREATE TABLE IF NOT EXISTS settings("
                     "key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    if (rc != SQLITE_OK)
        return fail(db, rc);

    // Reads trust the column to hold an int32; rows that break that were not
    // written by this store and are worth less than the rest of the file.
    rc = run(db, "DELETE FROM settings WHERE typeof(value) <> 'integer' "
                 "OR value NOT BETWEEN -2147483648 AND 2147483647");
    if (rc != SQLITE_OK)
        return fail(db, rc);
    if (int dropped = sqlite3_changes(db); dropped > 0)
        attempt.notes.push_back("settings store: dropped " + std::to_string(dropped) +
                                " row(s) whose value is not a 32-bit integer");

    rc = prepare(db, "SELECT value FROM settings WHERE key = ?1", &connection->select);
    if (rc == SQLITE_OK)
        rc = prepare(db,
                     "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     &connection->upsert);
    if (rc == SQLITE_OK)
        rc = prepare(db, "DELETE FROM settings WHERE key = ?1", &connection->remove);
    if (rc != SQLITE_OK)
        return fail(db, rc);

    attempt.outcome = Outcome::ok;
    attempt.connection = std::move(connection);
    return attempt;
}

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// The values of a database this run cannot write: read through a read-only, immutable
// connection (no -wal or -shm files needed), so the player keeps their progress.
std::map<std::string, int32_t, std::less<>> readOnlySnapshot(const std::filesystem::path& path) {
    std::map<std::string, int32_t, std::less<>> values;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return values;
    sqlite3* db = nullptr;
    // In a URI, every byte but the plain ones is written as %XX ("?" and "#" would end the path).
    std::string uri = "file:";
    for (char c : path.native()) {
        if (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/._-~", c)) {
            uri += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        }
    }
    uri += "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        run(db,
            "SELECT key, value FROM settings WHERE typeof(value) = 'integer' "
            "AND value BETWEEN -2147483648 AND 2147483647",
            [&](sqlite3_stmt* stmt) {
                values[columnText(stmt, 0)] = static_cast<int32_t>(sqlite3_column_int64(stmt, 1));
            });
    }
    sqlite3_close(db);
    return values;
}

// settings.db.corrupt-20240501T101500Z, with -2, -3... when the game hit a corrupt
// file twice in one second: an earlier copy is evidence and must not be replaced.
std::filesystem::path asidePath(const std::filesystem::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::filesystem::path base = withSuffix(path, std::string(".corrupt-") + stamp);
    std::filesystem::path candidate = base;
    for (int n = 2;; ++n) {
        std::error_code ec;
        bool taken = false;
        for (std::string_view companion : {"", "-wal", "-shm"})
            taken = taken || std::filesystem::exists(withSuffix(candidate, companion), ec);
        if (!taken)
            return candidate;
        candidate = withSuffix(base, "-" + std::to_string(n));
    }
}

} // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path path, Reporter report,
                                         std::unique_ptr<Connection> connection)
    : path_(std::move(path)), report_(std::move(report)), connection_(std::move(connection)) {}

SqliteSettingsStore::~SqliteSettingsStore() = default;

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::filesystem::path& dir,
                                                               Reporter report) {
    const std::filesystem::path path = dir.empty() ? std::filesystem::path{} : dir / fileName;
    std::vector<std::string> lines;
    // Lines are reported in the order things happened, through the store's reporter.
    auto finish = [&](std::unique_ptr<Connection> connection, const std::string& unavailable) {
        std::unique_ptr<SqliteSettingsStore> store(
            new SqliteSettingsStore(path, std::move(report), std::move(connection)));
        for (const std::string& line : lines)
            store->report(line);
        if (!unavailable.empty())
            store->report("settings store unavailable (" + unavailable +
                          "); settings will last only this run");
        return store;
    };

    if (dir.empty())
        return finish(nullptr, "no data folder");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec && !std::filesystem::is_directory(dir))
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        std::string words = plainWords(ec);
        return finish(nullptr, "cannot use folder " + dir.string() + ": " + (words.empty() ? "" : words + ", ") +
                                   ec.message());
    }

    // Copies of the game (or the sim) opening the same fresh profile at once race to
    // create it; some steps of that (switching the journal to WAL) report "busy" without
    // waiting for the busy timeout. They are tried again until one copy has made it.
    auto tryOpenPatiently = [&path] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        Attempt attempt = tryOpen(path);
        for (int round = 1; isBusy(attempt) && std::chrono::steady_clock::now() < deadline; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2 + (round * 7) % 23));
            attempt = tryOpen(path);
        }
        return attempt;
    };
    Attempt attempt = tryOpenPatiently();
    lines = std::move(attempt.notes);
    if (attempt.outcome == Outcome::corrupt) {
        const std::filesystem::path aside = asidePath(path);
        std::filesystem::rename(path, aside, ec);
        if (ec)
            return finish(nullptr, path.string() + " is corrupt (" + attempt.reason +
                                       ") and could not be moved aside: " + ec.message());
        // A stale -wal beside the fresh database would be replayed into it.
        for (std::string_view companion : {"-wal", "-shm"}) {
            std::error_code ignored;
            std::filesystem::rename(withSuffix(path, companion), withSuffix(aside, companion),
                                    ignored);
        }
        lines.push_back("settings store corrupt, moved aside to " + aside.string() +
                        "; starting fresh (" + attempt.reason + ")");
        attempt = tryOpenPatiently();
        for (std::string& note : attempt.notes)
            lines.push_back(std::move(note));
    }
    if (attempt.outcome != Outcome::ok) {
        std::string words = plainWords(attempt.code, attempt.systemErrno);
        auto store = finish(nullptr, "cannot open " + path.string() + ": " + (words.empty() ? "" : words + ", ") +
                                         attempt.reason);
        for (auto& [key, value] : readOnlySnapshot(path))
            store->unsaved_.emplace(key, value);
        return store;
    }
    return finish(std::move(attempt.connection), {});
}

void SqliteSettingsStore::report(const std::string& line) const {
    if (report_)
        report_(line);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

namespace {

// SQLITE_STATIC: the statement is reset before the caller's key goes away. An empty
// view may have a null data pointer, which SQLite would bind as NULL, not ''.
int bindKey(sqlite3_stmt* stmt, std::string_view key) {
    return sqlite3_bind_text64(stmt, 1, key.empty() ? "" : key.data(), key.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

} // namespace

std::optional<int32_t> SqliteSettingsStore::readStored(std::string_view key) {
    sqlite3_stmt* stmt = connection_->select;
    int rc = bindKey(stmt, key);
    std::optional<int32_t> value;
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const sqlite3_int64 stored = sqlite3_column_int64(stmt, 0);
        // Another program may have written the file since it was opened.
        if (sqlite3_column_type(stmt, 0) == SQLITE_INTEGER &&
            stored >= std::numeric_limits<int32_t>::min() &&
            stored <= std::numeric_limits<int32_t>::max())
            value = static_cast<int32_t>(stored);
    } else if (rc != SQLITE_DONE && !readFaultReported_) {
        readFaultReported_ = true;
        report("settings store read failed (" + std::string(sqlite3_errmsg(connection_->db)) +
               "); absent keys read as 0");
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return value;
}

bool SqliteSettingsStore::writeStored(std::string_view key, std::optional<int32_t> value) {
    sqlite3_stmt* stmt = value ? connection_->upsert : connection_->remove;
    int rc = bindKey(stmt, key);
    if (rc == SQLITE_OK && value)
        rc = sqlite3_bind_int64(stmt, 2, *value);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    const bool written = rc == SQLITE_DONE;
    std::string why = written ? std::string{} : sqlite3_errmsg(connection_->db);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!written) {
        std::string change = value ? "save '" + std::string(key) + "' = " + std::to_string(*value)
                                   : "delete '" + std::string(key) + "'";
        report("settings store could not " + change + " (" + why + "); kept for this run only");
    }
    return written;
}

int32_t SqliteSettingsStore::getInt(std::string_view key) {
    if (auto it = unsaved_.find(key); it != unsaved_.end())
        return it->second.value_or(0);
    if (!connection_)
        return 0;
    return readStored(key).value_or(0);
}

bool SqliteSettingsStore::hasKey(std::string_view key) {
    if (auto it = unsaved_.find(key); it != unsaved_.end())
        return it->second.has_value();
    return connection_ && readStored(key).has_value();
}

void SqliteSettingsStore::setInt(std::string_view key, int32_t value) {
    auto it = unsaved_.find(key);
    if (connection_ && writeStored(key, value)) {
        if (it != unsaved_.end())
            unsaved_.erase(it);
        return;
    }
    if (it != unsaved_.end())
        it->second = value;
    else
        unsaved_.emplace(std::string(key), value);
}

void SqliteSettingsStore::deleteKey(std::string_view key) {
    auto it = unsaved_.find(key);
    if (connection_ && writeStored(key, std::nullopt)) {
        if (it != unsaved_.end())
            unsaved_.erase(it);
        return;
    }
    if (!connection_) {
        if (it != unsaved_.end())
            unsaved_.erase(it);
    } else if (it != unsaved_.end()) {
        it->second = std::nullopt;
    } else {
        unsaved_.emplace(std::string(key), std::nullopt);
    }
}

} // namespace engine
