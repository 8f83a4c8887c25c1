// Fuzz target: whatever bytes a player's settings file holds, opening the store never
// crashes: a damaged file is moved aside and a fresh store starts, and the store then
// reads and writes.
#include "platform/store/SqliteSettingsStore.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = fs::temp_directory_path() / ("ghostline-fuzz-settings-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    std::ofstream(dir / "settings.db", std::ios::binary) << std::string(reinterpret_cast<const char*>(data), size);
    {
        auto store = engine::SqliteSettingsStore::open(dir, [](std::string_view) {});
        (void)store->getInt("unlocklevel");
        store->setInt("pricemoney", static_cast<int32_t>(size));
        if (store->getInt("pricemoney") != static_cast<int32_t>(size)) __builtin_trap();  // a write lost in this run
        store->deleteKey("rateus");
    }
    fs::remove_all(dir, ec);
    return 0;
}
