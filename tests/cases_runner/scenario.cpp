/*
 * Plays one case folder through the editor as a child process and gathers each mismatch as text; a
 * case passes exactly when that text is empty. RunCase first parses the `screen` and `status`
 * expectations, then fills a new directory under /tmp, builds the command line and hands both to
 * RunEditor, which forks, execs and waits. What the editor leaves in that directory is then
 * compared with the expectations, the screen by way of ParseDump and CompareScreen. The directory
 * is removed last, since the dumps and the log are read from it.
 */
#include "scenario.h"

#include "screen_notation.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every case gets a line pool of this size, so the free memory its status
// line shows is the same on every machine: 200.5 MB, which the status line
// shows as "200M" until half a megabyte is used, however the start-up's own
// allocations change. A case's `args` may give another size.
constexpr const char* CasePoolKb = "205312";

// The locale a case runs in unless its `locale` file names another: one
// without UTF-8, so that an Encoding of auto means cp437 on every machine.
constexpr const char* CaseLocale = "C";

// A case that has not ended by then is taken to hang.
constexpr auto CaseTimeLimit = std::chrono::seconds(20);

// Keeps a file that cannot be opened (nullopt) apart from an empty one (""): an empty `out`
// demands an empty result, while no `out` means no check.
std::optional<std::string> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The words of an `args` file: blank-separated, "double quotes" keep blanks.
std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    // `inWord` is kept apart from `word` being empty so that "" counts as a word of its own. A
    // quote may also open inside a word: a"b c"d gives `ab cd`. An unclosed quote runs to the end
    // of the text.
    bool inWord = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return;
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Runs the editor in `dir`; the exit status, or a text saying how it ended.
std::string RunEditor(const std::vector<std::string>& argv, const fs::path& dir,
                      const std::optional<fs::path>& settings, const std::string& locale,
                      int& status)
{
    pid_t child = fork();
    if (child < 0)
        return "fork failed";
    if (child == 0) {
        // The directory change comes first because editor.log is opened by a relative name. The
        // child leaves by _exit on failure, so exit handlers and buffers copied from the parent do
        // not run a second time.
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        int log = open("editor.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int none = open("/dev/null", O_RDONLY);
        dup2(none, 0);
        dup2(log, 1);
        dup2(log, 2);
        // The user's own settings file stays out of every case.
        setenv("XDG_CONFIG_HOME", (dir / "no-config").c_str(), 1);
        if (settings)
            setenv("TAVLO_SETTINGS", settings->c_str(), 1);
        else
            unsetenv("TAVLO_SETTINGS");
        // LC_ALL and LC_CTYPE outrank LANG, so either one inherited from the user would override
        // the case's locale.
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        setenv("LANG", locale.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + CaseTimeLimit;
    int raw = 0;
    // WNOHANG gives 0 while the child still runs, so this loop can poll and keep the deadline.
    // After SIGKILL the blocking waitpid reaps the child, which is then gone before RunCase
    // removes its directory.
    while (waitpid(child, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &raw, 0);
            return "the editor did not end within " + std::to_string(CaseTimeLimit.count()) + " s";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFSIGNALED(raw))
        return std::string("the editor died of signal ") + strsignal(WTERMSIG(raw));
    status = WEXITSTATUS(raw);
    if (status == 127)
        return "the editor could not be started";
    return "";
}

// The exit status a `status` file asks for: one number, blanks around it
// allowed; false when the file holds anything else.
bool ParseStatus(const std::string& text, int& status)
{
    size_t first = text.find_first_not_of(" \t\r\n");
    size_t last = text.find_last_not_of(" \t\r\n");
    // At most three characters may lie between the outer blanks, so the sum below cannot pass 999:
    // " 12\n" gives 1, then 12, while "1000" is refused here and "256" at the end.
    if (first == std::string::npos || last - first > 2)
        return false;
    status = 0;
    for (size_t i = first; i <= last; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        status = status * 10 + (text[i] - '0');
    }
    return status <= 255;
}

std::string CompareFile(const std::string& expected, const std::optional<std::string>& actual,
                        const std::string& name)
{
    if (!actual)
        return "  " + name + " was not written\n";
    if (*actual == expected)
        return "";
    std::istringstream want(expected), got(*actual);
    std::ostringstream report;
    report << "  " << name << " differs from `out`:\n";
    std::string a, b;
    // Lines are paired by number without realigning, so one inserted line shifts all that follow.
    // Once one text has ended, the rest of the other is listed with its own sign only.
    for (int line = 1;; ++line) {
        bool moreWant = bool(std::getline(want, a)), moreGot = bool(std::getline(got, b));
        if (!moreWant && !moreGot)
            break;
        if (moreWant && moreGot && a == b)
            continue;
        report << "    line " << line << "\n";
        if (moreWant)
            report << "    - " << a << "\n";
        if (moreGot)
            report << "    + " << b << "\n";
    }
    // getline drops the newline, so "abc" against "abc\n" lists no line although the bytes differ.
    if (report.str().find("line ") == std::string::npos)
        report << "    (the line ends differ)\n";
    return report.str();
}

} // namespace

CaseResult RunCase(const fs::path& editor, const fs::path& caseDir)
{
    // A malformed `screen` or `status` file returns before the directory is made, so there is
    // nothing to clean up.
    std::optional<std::string> expectedScreenText = ReadFile(caseDir / "screen");
    std::optional<ExpectedScreen> expectedScreen;
    if (expectedScreenText) {
        std::string error;
        expectedScreen = ParseExpectedScreen(*expectedScreenText, error);
        if (!expectedScreen)
            return {false, "  bad `screen` file: " + error + "\n"};
    }

    std::optional<int> expectedStatus;
    if (std::optional<std::string> text = ReadFile(caseDir / "status")) {
        int wanted = 0;
        if (!ParseStatus(*text, wanted))
            return {false, "  bad `status` file: give one exit status, 0-255\n"};
        expectedStatus = wanted;
    }

    // mkdtemp writes the random letters into this array, so it must be writable. Between here and
    // remove_all there is no return; a new one would leave the directory behind.
    char dirName[] = "/tmp/tavlo-XXXXXX";
    if (!mkdtemp(dirName))
        return {false, "  cannot make a temporary directory\n"};
    fs::path dir = dirName;

    std::vector<std::string> args;
    if (std::optional<std::string> words = ReadFile(caseDir / "args"))
        args = SplitWords(*words);
    // The file that receives `in` and is compared with `out`: the first word of `args` that is
    // neither empty nor starts with '-', else in.txt.
    std::string edited = "in.txt";
    bool namesFile = false;
    for (const std::string& word : args) {
        if (word.empty() || word[0] == '-')
            continue;
        edited = word;
        namesFile = true;
        break;
    }
    std::error_code ignored;
    if (fs::is_directory(caseDir / "files"))
        fs::copy(caseDir / "files", dir, fs::copy_options::recursive, ignored);
    // `in` is copied after `files`, so it wins when both supply the same name. With an `args`
    // file, even an empty one, the name is not added to the command line.
    if (fs::exists(caseDir / "in")) {
        fs::copy_file(caseDir / "in", dir / edited, fs::copy_options::overwrite_existing, ignored);
        if (!namesFile && !fs::exists(caseDir / "args"))
            args.push_back(edited);
    }

    bool wantAttrs = expectedScreen && !expectedScreen->legend.empty();
    bool wantCursor = expectedScreen && expectedScreen->cursor;
    // Paths are made absolute because the child changes directory before execv. The case's own
    // words go last, behind the default pool size.
    std::vector<std::string> argv = {fs::absolute(editor).string(), "--headless", "--pool-kb",
                                     CasePoolKb};
    argv.insert(argv.end(), {"--keys", fs::absolute(caseDir / "keys").string()});
    argv.insert(argv.end(), {"--dump", (dir / "screen.dump").string()});
    if (wantAttrs) {
        argv.push_back("--dump-attributes");
        argv.push_back((dir / "screen.attrs").string());
    }
    if (wantCursor) {
        argv.push_back("--dump-cursor");
        argv.push_back((dir / "screen.cursor").string());
    }
    argv.insert(argv.end(), args.begin(), args.end());
    std::optional<fs::path> settings;
    if (fs::exists(caseDir / "settings"))
        settings = fs::absolute(caseDir / "settings");

    std::string locale = CaseLocale;
    if (std::optional<std::string> named = ReadFile(caseDir / "locale"))
        locale = named->substr(0, named->find_first_of("\r\n"));

    int status = 0;
    std::string report = RunEditor(argv, dir, settings, locale, status);
    if (!report.empty())
        report = "  " + report + "\n";
    else if (expectedStatus && status != *expectedStatus)
        report = "  the editor ended with status " + std::to_string(status) + ", not " +
                 std::to_string(*expectedStatus) + "\n";

    if (std::optional<std::string> out = ReadFile(caseDir / "out"))
        report += CompareFile(*out, ReadFile(dir / edited), edited);
    if (expectedScreen) {
        std::optional<std::string> dump = ReadFile(dir / "screen.dump");
        if (!dump) {
            report += "  no screen was dumped\n";
        } else {
            // Both names have the same length, so the replacement moves no later cell and the
            // attribute and cursor dumps still line up with the text.
            ReplaceAll(*dump, dir.string(), StableTempDir);
            // A missing dump becomes "", which CompareScreen reports as missing attributes or a
            // cursor that is not shown.
            std::string attrs = wantAttrs ? ReadFile(dir / "screen.attrs").value_or("") : "";
            std::string cursor = wantCursor ? ReadFile(dir / "screen.cursor").value_or("") : "";
            report += CompareScreen(*expectedScreen, ParseDump(*dump, attrs, cursor));
        }
    }
    if (!report.empty()) {
        std::optional<std::string> log = ReadFile(dir / "editor.log");
        if (log && !log->empty())
            report += "  editor output:\n    " + *log + (log->back() == '\n' ? "" : "\n");
    }
    fs::remove_all(dir, ignored);
    return {report.empty(), report};
}
