#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Finds the player's data folder, where the settings store lives.
class SettingsLocation {
public:
    /// Reads one environment variable; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    /// Folder name under the platform's data directory.
    static constexpr std::string_view appFolder = "ghostline";

    /// The data folder, in order of precedence:
    /// 1. `profile` (the `--profile DIR` option), as given, when not empty;
    /// 2. `$XDG_DATA_HOME/ghostline` when XDG_DATA_HOME is an absolute path (the XDG
    ///    rules say a relative value is to be ignored);
    /// 3. `$HOME/.local/share/ghostline` when HOME is set and not empty;
    /// 4. otherwise an empty path: there is nowhere to keep settings, and
    ///    `SqliteSettingsStore::open` then keeps them in memory for the run.
    /// The folder is not created here.
    static std::filesystem::path resolve(const std::optional<std::filesystem::path>& profile,
                                         const Environment& environment = processEnvironment);

    /// The environment of this process (std::getenv).
    static std::optional<std::string> processEnvironment(std::string_view name);
};

} // namespace engine
