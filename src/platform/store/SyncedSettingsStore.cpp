/*
 * Passes each write to the wrapped store first and runs the callback only after that call has
 * returned.
 */
#include "platform/store/SyncedSettingsStore.h"

#include <utility>

namespace engine {

SyncedSettingsStore::SyncedSettingsStore(std::unique_ptr<SettingsStore> inner, std::function<void()> afterWrite)
    : inner_(std::move(inner)), afterWrite_(std::move(afterWrite)) {}

void SyncedSettingsStore::setInt(std::string_view key, int32_t value) {
    inner_->setInt(key, value);
    // Calling an empty std::function would throw, so the callback is optional.
    if (afterWrite_) afterWrite_();
}

void SyncedSettingsStore::deleteKey(std::string_view key) {
    inner_->deleteKey(key);
    if (afterWrite_) afterWrite_();
}

} // namespace engine
