/*
 * Keeps settings in an ordered map, looking keys up with find so that reading an absent key never
 * adds it.
 */
#include "platform/store/MemorySettingsStore.h"

namespace engine {

int32_t MemorySettingsStore::getInt(std::string_view key) {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void MemorySettingsStore::setInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    // The key is copied into a string only when it is new.
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
}

bool MemorySettingsStore::hasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

void MemorySettingsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end())
        values_.erase(it);
}

} // namespace engine
