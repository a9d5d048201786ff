// The program entry: reads the command line, picks the backend and runs the
// editor.
#include "app/command_line.h"
#include "app/editor_run.h"
#include "base/encoding.h"
#include "base/program_file.h"
#include "base/settings.h"
#include "base/settings_sources.h"
#include "base/settings_text.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/screen_dump.h"
#include "platform/standard_input.h"
#include "platform/terminal_backend.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads and parses the key script; false (after saying why) when it cannot
// be read or holds a bad token, so nothing runs.
bool LoadKeyScript(const std::string& path, std::vector<TypedKey>& keys)
{
    std::string text;
    std::string error;
    if (!ReadProgramFile(path.c_str(), text, error)) {
        std::fprintf(stderr, "tavlo: key script %s %s\n", path.c_str(), error.c_str());
        return false;
    }
    if (!ParseKeyScript(text, keys, error, Utf8Text())) {
        std::fprintf(stderr, "tavlo: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// For a lone "-": standard input, read to its end, becomes that word's text.
// With a terminal the keys then come from /dev/tty, opened first, so that
// nothing is read from a pipe that could not be given back. False after
// saying why.
bool TakeStandardInput(StartOptions& options)
{
    StartToken* input = nullptr;
    for (StartToken& token : options.loaderTokens)
        if (token.standardInput)
            input = &token;
    if (input == nullptr)
        return true;
    int terminal = -1;
    if (!options.headless) {
        if (const int error = OpenControllingTerminal(terminal)) {
            std::fprintf(stderr, "tavlo: no terminal to take keys from: %s\n",
                         std::strerror(error));
            return false;
        }
    }
    if (StandardInputIsTerminal())
        std::fputs("tavlo: reading the text from the terminal; end it with Ctrl-D\n", stderr);
    if (const int error = ReadStandardInput(input->text)) {
        std::fprintf(stderr, "tavlo: cannot read standard input: %s\n", std::strerror(error));
        return false;
    }
    if (terminal >= 0) {
        if (const int error = MakeStandardInput(terminal)) {
            std::fprintf(stderr, "tavlo: cannot take keys from the terminal: %s\n",
                         std::strerror(error));
            return false;
        }
    }
    return true;
}

bool PrintSettings()
{
    if (std::fputs(SettingsText(Settings).c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "tavlo: cannot write the settings: %s\n", std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    StartOptions options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "tavlo: %s (try tavlo --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tavlo %s\n", TAVLO_VERSION);
        return 0;
    }
    InitSettings();
    if (!ApplySettingsSources(SettingsSources(PlacesFromEnvironment(options.settingsPaths))))
        return 2;
    if (options.printSettings)
        return PrintSettings() ? 0 : 2;
    SettleEncoding();
    std::vector<TypedKey> keys;
    if (!options.keysPath.empty() && !LoadKeyScript(options.keysPath, keys))
        return 2;
    if (!TakeStandardInput(options))
        return 2;
    DumpPath = options.dumpPath;
    AttributeDumpPath = options.attributeDumpPath;
    CursorDumpPath = options.cursorDumpPath;
    if (!options.headless) {
        TerminalBackend terminal;
        if (!terminal.Open())
            return 2;
        terminal.scriptKeys.assign(keys.begin(), keys.end());
        ActiveBackend = &terminal;
        int status = RunEditor(options.loaderTokens, options.poolBytes);
        terminal.Close();
        return status;
    }
    HeadlessBackend backend(options.cols, options.rows, options.dumpPath);
    backend.keys.assign(keys.begin(), keys.end());
    ActiveBackend = &backend;
    return RunEditor(options.loaderTokens, options.poolBytes);
}
