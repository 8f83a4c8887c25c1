#pragma once

#include "platform/store/SettingsStore.h"

#include <functional>
#include <memory>

namespace engine {

/// A store that hands every call to another store and, after each write (`setInt`,
/// `deleteKey`), calls `afterWrite`. The browser build keeps its database file in an
/// in-memory file system mirrored to the browser's storage; the mirror is copied only
/// when asked, so each write asks for it, and progress survives a reload or a closed tab.
class SyncedSettingsStore final : public SettingsStore {
public:
    SyncedSettingsStore(std::unique_ptr<SettingsStore> inner, std::function<void()> afterWrite);

    int32_t getInt(std::string_view key) override { return inner_->getInt(key); }
    void setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) override { return inner_->hasKey(key); }
    void deleteKey(std::string_view key) override;

    SettingsStore& inner() { return *inner_; }

private:
    std::unique_ptr<SettingsStore> inner_;
    std::function<void()> afterWrite_;
};

} // namespace engine
