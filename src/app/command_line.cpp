/*
 * Turns the argument words into a StartOptions in one pass from left to right. File names, line
 * numbers, macro options and a lone dash are queued as tokens in the order given, while
 * double-dash options set fields directly. Small helpers check the numeric values and recognise
 * the short forms. The first bad word ends the pass with a message in `error`, and whatever was
 * already stored in the options stays there, so a caller must not use them after a false result.
 */
#include "app/command_line.h"

#include <cctype>
#include <cstring>
#include <string_view>

// The option names, the 80x25 default and the settings order are spelled out by hand here, so a
// change to the parser or to StartOptions needs the same change in this text.
const char UsageText[] =
    "usage: tavlo [options] [--] [file ...]\n"
    "Edit the named files (wildcards and directories allowed); a lone - reads\n"
    "the text from standard input into a buffer without a name.\n"
    "\n"
    "  -Nline, +line      go to this line of the first file\n"
    "  -Efile             play the macro in this file when editing begins\n"
    "  -Lfile             load this macro file\n"
    "  --settings FILE    read settings from FILE after the usual files\n"
    "  --print-settings   print every setting with its value, as a settings file\n"
    "  --keys FILE        take keys from this key script first\n"
    "  --headless         no terminal: an in-memory screen, keys only from --keys\n"
    "  --size COLSxROWS   the headless screen's size (default 80x25)\n"
    "  --pool-kb N        a line pool of N kilobytes (default: the memory available)\n"
    "  --dump FILE        write the last screen to FILE as text at exit\n"
    "  --dump-attributes FILE  with --dump, also the colours: two hex digits a cell\n"
    "  --dump-cursor FILE      with --dump, also the cursor: row, column and shape\n"
    "  --help             show this text\n"
    "  --version          show the version\n"
    "  --                 every later word is a file name\n"
    "\n"
    "Settings are read from /etc/tavlo/settings, then $XDG_CONFIG_HOME/tavlo/settings\n"
    "(~/.config/tavlo/settings), the file named by TAVLO_SETTINGS and --settings.\n";

namespace {

// Reads "COLSxROWS"; false when malformed or outside the limits.
bool ParseSize(std::string_view text, int& cols, int& rows)
{
    // The split is at the first x, so in "80x25x2" the row part is "25x2" and fails on its second
    // x.
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return false;
    auto number = [](std::string_view digits, int low, int high, int& value) {
        // Four digits are enough for the limits and keep the sum far from overflowing an int;
        // leading zeros count, so "00080" is refused.
        if (digits.empty() || digits.size() > 4)
            return false;
        value = 0;
        for (char c : digits) {
            // The cast keeps bytes above 127 from reaching isdigit as negative values, which it
            // does not accept.
            if (!std::isdigit(uint8_t(c)))
                return false;
            value = value * 10 + (c - '0');
        }
        return value >= low && value <= high;
    };
    // The columns are stored before the rows are checked: "100x2" leaves cols at 100 and still
    // returns false.
    return number(text.substr(0, x), MinScreenCols, MaxScreenCols, cols) &&
           number(text.substr(x + 1), MinScreenRows, MaxScreenRows, rows);
}

bool ParsePoolKb(std::string_view text, size_t& bytes)
{
    // The upper limit, 33554432, has eight digits, so a longer text is refused before it can
    // overflow the sum.
    if (text.empty() || text.size() > 8)
        return false;
    size_t kb = 0;
    for (char c : text) {
        if (!std::isdigit(uint8_t(c)))
            return false;
        kb = kb * 10 + size_t(c - '0');
    }
    if (kb < MinPoolKb || kb > MaxPoolKb)
        return false;
    // Written only on success, so a refused value leaves the caller's default in place.
    bytes = kb * 1024;
    return true;
}

// Reads word[1] unchecked, so the caller must pass at least two characters. Either case matches.
bool IsLoaderOption(std::string_view word)
{
    char letter = char(std::toupper(uint8_t(word[1])));
    return letter == 'N' || letter == 'E' || letter == 'L';
}

// "+40", the form other editors take for a line; a "+" followed by anything
// but digits stays a file name, as it always was.
bool IsPlusLine(std::string_view word)
{
    return word.size() >= 2 && word[0] == '+' &&
           word.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

} // namespace

bool ParseCommandLine(int argc, const char* const* argv, StartOptions& options, std::string& error)
{
    bool namesOnly = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        // Rewritten to the -N form, so "+40" reaches the loader as the option token "-N40". After
        // "--" it is a plain file name.
        if (!namesOnly && IsPlusLine(word)) {
            options.loaderTokens.push_back({"-N" + std::string(word.substr(1)), true});
            continue;
        }
        // The empty test comes before word[0] is read; an empty word is passed on as a file name.
        if (namesOnly || word.empty() || word[0] != '-') {
            options.loaderTokens.push_back({std::string(word), false});
            continue;
        }
        if (word == "-") {
            // Standard input can be read to its end only once, so a second dash is refused.
            for (const StartToken& token : options.loaderTokens) {
                if (token.standardInput) {
                    error = "- (standard input) given twice";
                    return false;
                }
            }
            // The text is left empty here; main fills it in once the whole command line has been
            // accepted.
            options.loaderTokens.push_back({"", false, true});
            continue;
        }
        if (word == "--") {
            namesOnly = true;
            continue;
        }
        if (word.size() >= 2 && word[1] != '-') {
            if (!IsLoaderOption(word)) {
                error = "unknown option " + std::string(word);
                return false;
            }
            if (word.size() == 2) {
                // The example in the message fits the option: "-N" suggests "-N40", "-E" suggests
                // "-Efile".
                error = "option " + std::string(word) + " needs a value, as in " +
                        std::string(word) + (std::toupper(uint8_t(word[1])) == 'N' ? "40" : "file");
                return false;
            }
            options.loaderTokens.push_back({std::string(word), true});
            continue;
        }
        // A long option; its value is the next word, or follows "=".
        std::string_view name = word;
        std::string_view value;
        bool inlineValue = false;
        // Only the first "=" separates, so "--dump=a=b" gives the value "a=b".
        if (size_t eq = word.find('='); eq != std::string_view::npos) {
            name = word.substr(0, eq);
            value = word.substr(eq + 1);
            inlineValue = true;
        }
        bool takesValue = name == "--keys" || name == "--dump" || name == "--size" ||
                          name == "--dump-attributes" || name == "--dump-cursor" ||
                          name == "--pool-kb" || name == "--settings";
        bool known = takesValue || name == "--headless" || name == "--help" ||
                     name == "--version" || name == "--print-settings";
        if (!known) {
            error = "unknown option " + std::string(name);
            return false;
        }
        // The flags only accumulate and parsing goes on, so a bad word after --help is still an
        // error.
        if (!takesValue) {
            if (inlineValue) {
                error = "option " + std::string(name) + " takes no value";
                return false;
            }
            options.headless |= name == "--headless";
            options.printSettings |= name == "--print-settings";
            options.help |= name == "--help";
            options.version |= name == "--version";
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = "option " + std::string(name) + " needs a value";
                return false;
            }
            // The next word is taken whatever it looks like: "--dump --help" names a dump file
            // "--help". Advancing i keeps it from being parsed again.
            value = argv[++i];
        }
        // Catches both "--dump=" and an empty next word.
        if (value.empty()) {
            error = "option " + std::string(name) + " needs a value";
            return false;
        }
        // A repeated option replaces its earlier value, except --settings, which collects its
        // paths in order.
        if (name == "--keys") {
            options.keysPath = value;
        } else if (name == "--settings") {
            options.settingsPaths.emplace_back(value);
        } else if (name == "--dump") {
            options.dumpPath = value;
        } else if (name == "--dump-attributes") {
            options.attributeDumpPath = value;
        } else if (name == "--dump-cursor") {
            options.cursorDumpPath = value;
        } else if (name == "--pool-kb") {
            if (!ParsePoolKb(value, options.poolBytes)) {
                error = "bad --pool-kb " + std::string(value) + ": give kilobytes, " +
                        std::to_string(MinPoolKb) + "-" + std::to_string(MaxPoolKb);
                return false;
            }
        } else if (!ParseSize(value, options.cols, options.rows)) {
            error = "bad --size " + std::string(value) + ": give COLSxROWS, columns " +
                    std::to_string(MinScreenCols) + "-" + std::to_string(MaxScreenCols) +
                    ", rows " + std::to_string(MinScreenRows) + "-" + std::to_string(MaxScreenRows);
            return false;
        } else {
            options.sizeGiven = true;
        }
    }
    return true;
}
