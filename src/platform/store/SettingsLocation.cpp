/*
 * Picks the data folder from the profile or the environment lookup passed in, without touching the
 * disk.
 */
#include "platform/store/SettingsLocation.h"

#include <cstdlib>

namespace engine {

std::filesystem::path SettingsLocation::resolve(
    const std::optional<std::filesystem::path>& profile, const Environment& environment) {
    if (profile && !profile->empty())
        return *profile;
    if (auto xdg = environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / appFolder;
    if (auto home = environment("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".local" / "share" / appFolder;
    return {};
}

std::optional<std::string> SettingsLocation::processEnvironment(std::string_view name) {
    // A string_view need not end in a null, which getenv requires, hence the copy. A variable set
    // to nothing gives an empty string, not nullopt.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

} // namespace engine
