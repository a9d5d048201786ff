// Where the settings files are, and reading them in their order at start-up:
// built-in defaults, then /etc/tavlo/settings, the user's file
// ($XDG_CONFIG_HOME/tavlo/settings, or ~/.config/tavlo/settings), the file
// named by TAVLO_SETTINGS and the files of --settings, each overriding what
// the ones before set.
#pragma once

#include <string>
#include <vector>

// The file every user of the machine shares.
constexpr char SystemSettingsPath[] = "/etc/tavlo/settings";

struct SettingsSource {
    std::string path;
    bool named = false; // the user named it: a missing file is an error, not skipped
};

// What the places depend on; an empty text is not set.
struct SettingsPlaces {
    std::string systemFile = SystemSettingsPath;
    std::string xdgConfigHome;
    std::string home;
    std::string variable;            // TAVLO_SETTINGS
    std::vector<std::string> option; // each --settings, in order
};

// The places from the environment, with the --settings files.
SettingsPlaces PlacesFromEnvironment(const std::vector<std::string>& optionFiles);

// The files in the order they are read.
std::vector<SettingsSource> SettingsSources(const SettingsPlaces& places);

// Applies every file to Settings in order. A missing file of the usual places
// is skipped in silence; any other file that cannot be read, or a bad line,
// stops the reading with its message on standard error (false).
bool ApplySettingsSources(const std::vector<SettingsSource>& sources);
