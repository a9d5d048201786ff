// One scenario case: a folder with `keys` and optionally `in`, `args`,
// `settings`, `files/`, `out`, `screen` and `status`, played through the
// headless editor in a fresh temporary directory.
#pragma once

#include <filesystem>
#include <string>

struct CaseResult {
    bool passed;
    std::string report; // why it failed, ready to print
};

// The temporary directory's name as cases see it: the random part is fixed,
// so file names in status lines stay the same from run to run.
constexpr const char* StableTempDir = "/tmp/tavlo-XXXXXX";

CaseResult RunCase(const std::filesystem::path& editor, const std::filesystem::path& caseDir);
