/*
 * Decides which settings files apply and reads them in order. PlacesFromEnvironment gathers the
 * inputs, SettingsSources turns them into a list of paths without touching the disk, and
 * ApplySettingsSources applies that list to the global settings. Order is priority: a later file
 * overwrites what an earlier one set.
 */
#include "base/settings_sources.h"

#include "base/settings_file.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// An unset variable and an empty one both come back as an empty text.
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool Missing(const std::string& path)
{
    std::error_code error;
    // Only a path that does not exist counts as missing. Another failure, such as a denied
    // directory, gives a different type, so the file is still tried and its error reported.
    return std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found;
}

} // namespace

SettingsPlaces PlacesFromEnvironment(const std::vector<std::string>& optionFiles)
{
    SettingsPlaces places;
    places.xdgConfigHome = Variable("XDG_CONFIG_HOME");
    places.home = Variable("HOME");
    places.variable = Variable("TAVLO_SETTINGS");
    places.option = optionFiles;
    return places;
}

std::vector<SettingsSource> SettingsSources(const SettingsPlaces& places)
{
    std::vector<SettingsSource> sources;
    sources.push_back({places.systemFile, false});
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules
    // say: it would name a different file in every directory.
    if (!places.xdgConfigHome.empty() && places.xdgConfigHome[0] == '/')
        sources.push_back({places.xdgConfigHome + "/tavlo/settings", false});
    else if (!places.home.empty())
        sources.push_back({places.home + "/.config/tavlo/settings", false});
    if (!places.variable.empty())
        sources.push_back({places.variable, true});
    for (const std::string& file : places.option)
        sources.push_back({file, true});
    return sources;
}

bool ApplySettingsSources(const std::vector<SettingsSource>& sources)
{
    for (const SettingsSource& source : sources) {
        if (!source.named && Missing(source.path))
            continue;
        if (!ApplySettingsFile(source.path.c_str()))
            return false;
    }
    return true;
}
