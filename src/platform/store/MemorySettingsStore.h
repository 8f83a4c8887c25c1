#pragma once

#include "platform/store/SettingsStore.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

/// A settings store that lives only as long as the object: for unit tests and
/// for runs that must leave no trace on disk. Never fails.
class MemorySettingsStore final : public SettingsStore {
public:
    int32_t getInt(std::string_view key) override;
    void setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) override;
    void deleteKey(std::string_view key) override;

    /// Every key with its value, in key order (for test assertions and dumps).
    const std::map<std::string, int32_t, std::less<>>& values() const { return values_; }

private:
    // std::less<> lets lookups take a string_view without building a string.
    std::map<std::string, int32_t, std::less<>> values_;
};

} // namespace engine
