#pragma once

#include "platform/store/SettingsStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The player's settings on disk: one SQLite database, `settings.db`, in the data
/// folder (see `SettingsLocation`), one row per key.
///
/// Durability: the database runs in WAL mode with `synchronous=FULL`, and every
/// `setInt` / `deleteKey` is its own transaction, so a change is on disk when the
/// call returns without a report.
///
/// Faults never throw and never crash; each is described by one line handed to the
/// reporter given to `open` (the engine writes them to its debug log):
/// - a database file that is not SQLite, fails its integrity check or holds a
///   table of the wrong shape is renamed to `settings.db.corrupt-<UTC time>`
///   (with its `-wal` / `-shm` files) and a fresh, empty database takes its place;
/// - rows whose value is not a 32-bit integer are dropped at open;
/// - when no database can be opened at all (folder not creatable, not writable,
///   disk full, locked by another program), the store keeps its values in memory for
///   this run, starting from what the existing file holds when it can still be read;
///   the line names the file and says why in plain words ("disk full", "folder not
///   writable") before SQLite's own;
/// - copies of the game opening one fresh profile at the same moment all get it: a
///   busy database during creation is tried again (for up to 10 s);
/// - when a write fails at run time (disk full, file made read-only), the value is
///   kept in memory, so reads in this run still see it, and it is written to disk
///   again by the next successful write of the same key.
class SqliteSettingsStore final : public SettingsStore {
public:
    /// Receives one human-readable line per fault. Called from inside `open` and
    /// from the store's operations; it must not call back into this store.
    using Reporter = std::function<void(std::string_view line)>;

    /// Name of the database file inside the data folder.
    static constexpr std::string_view fileName = "settings.db";

    /// Opens (creating it and its parent folders when missing) `dir/settings.db`.
    /// Always returns a usable store; see the class comment for what happens on a
    /// damaged or unusable file. Without a reporter, lines go to standard error.
    static std::unique_ptr<SqliteSettingsStore> open(const std::filesystem::path& dir,
                                                     Reporter report = {});

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int32_t getInt(std::string_view key) override;
    void setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) override;
    void deleteKey(std::string_view key) override;

    /// True when the store is backed by its database file; false when `open` could
    /// not open one and the values live in memory only for this run.
    bool isPersistent() const { return connection_ != nullptr; }
    /// The database file this store uses (or tried to use).
    const std::filesystem::path& path() const { return path_; }

    struct Connection; // the SQLite handle and its prepared statements (private to the .cpp)

private:
    SqliteSettingsStore(std::filesystem::path path, Reporter report,
                        std::unique_ptr<Connection> connection);

    /// Reads `key` from the database; nullopt when absent or unreadable.
    std::optional<int32_t> readStored(std::string_view key);
    /// Runs the upsert (`value` set) or delete (`value` empty) for `key`; false on failure.
    bool writeStored(std::string_view key, std::optional<int32_t> value);
    void report(const std::string& line) const;

    std::filesystem::path path_;
    Reporter report_;
    std::unique_ptr<Connection> connection_;
    /// Changes the database refused (a value, or nullopt for a deletion); they
    /// shadow the database for the rest of the run. Holds every change when the
    /// store runs without a database.
    std::map<std::string, std::optional<int32_t>, std::less<>> unsaved_;
    /// A failing disk is reported once, not on every read of every frame.
    bool readFaultReported_ = false;
};

} // namespace engine
