#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// The player's persistent key-value store of 32-bit integers (progress, money,
/// prompts). Keys are arbitrary byte strings, compared exactly (case matters; the
/// empty key is a key like any other).
///
/// Contract shared by every implementation:
/// - a key that was never written, or was deleted, reads as 0 and `hasKey` is false;
/// - a value written by `setInt` is what the next `getInt` of that key returns, in
///   this run, even when the backing storage refused the write;
/// - no call throws and no call crashes the game: storage faults are reported
///   through the implementation's own channel and the game goes on.
///
/// The file store (`SqliteSettingsStore`) adds durability: when `setInt` or
/// `deleteKey` returns without reporting a fault, the change is on disk and
/// survives a crash or power loss; there is no save call to make.
///
/// Not thread-safe: call from the main thread only. Calls are cheap enough for
/// occasional use during a frame (a file store read is one indexed lookup; a write
/// waits for the disk).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    /// The value stored under `key`, or 0 when the key is absent.
    virtual int32_t getInt(std::string_view key) = 0;
    /// Stores `value` under `key`, replacing any previous value.
    virtual void setInt(std::string_view key, int32_t value) = 0;
    /// True when `key` holds a value (a stored 0 counts).
    virtual bool hasKey(std::string_view key) = 0;
    /// Removes `key`; removing an absent key does nothing.
    virtual void deleteKey(std::string_view key) = 0;

protected:
    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = default;
    SettingsStore& operator=(const SettingsStore&) = default;
};

} // namespace engine
