// Many small files made at random, each replaced through without asking and
// again answering "y" at each question: the two runs must leave the same
// text, count, block marks and Modified, and one undo takes the unasked run
// back. The texts are full of matches, of blanks at line ends, tabs, letters
// of several bytes, wide letters, marks and bad bytes, and lines close to
// the longest a line can be, where the runs take different ways.
#include "edit/edit_commands.h"
#include "search/replace_run.h"
#include "search_fixture.h"
#include "text/line_columns.h"
#include "text/undo_history.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string Ouml = "\xC3\xB6";      // ö
const std::string UpperOuml = "\xC3\x96"; // Ö
const std::string Wide = "\xE6\x97\xA5";  // 日
const std::string Acute = "\xCC\x81";     // a combining mark
const std::string Bad = "\xE9";           // no UTF-8 character
const std::string LongS = "\xC5\xBF";     // folds to s

// The pieces texts are made of: the first few are in every text, the rest
// only in the texts that draw them.
const std::vector<std::string> TextPieces = {"a",   "b",  "ab", " ",       "A",  "s",
                                             "\t",  Ouml, Ouml, UpperOuml, Wide, Wide,
                                             Acute, Bad,  Bad,  LongS,     "ba"};
constexpr int CommonPieces = 4;
const std::vector<std::string> ReplacementPieces = {"X", "Y", "a", "b", " ", "\t", Ouml, Wide};
const std::vector<std::string> FoldingPatterns = {"s", "S", "as", "s "};
const std::vector<std::string> TrailingBlanks = {" ", "  ", "\t", " \t"};
const std::vector<std::string> BaseOptions = {"g", "g", "gi", "", "i", "w", "gw", "gu"};

struct RandomCase {
    uint8_t encoding;
    bool strip;
    bool tabsOut;
    std::vector<std::string> lines;
    std::string pattern;
    std::string options; // besides n, the count or the answers
    int limit;           // 0: no count given
    std::string replacement;
    int32_t line;
    int col;
    bool block;
    int32_t blockBegin, blockEnd, anchorLine;
    int beginCol, endCol, anchorCol;
};

class Draw {
  public:
    explicit Draw(unsigned seed) : rng(seed) {}
    int Below(int n) { return int(rng() % unsigned(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T> const T& Pick(const std::vector<T>& from)
    {
        return from[size_t(Below(int(from.size())))];
    }

  private:
    std::mt19937 rng;
};

std::string Piece(Draw& draw, const std::vector<std::string>& extras)
{
    if (extras.empty() || draw.Chance(70))
        return TextPieces[size_t(draw.Below(CommonPieces))];
    return draw.Pick(extras);
}

std::string RandomLine(Draw& draw, const std::vector<std::string>& extras)
{
    std::string line;
    const int pieces = draw.Below(9);
    for (int i = 0; i < pieces; ++i)
        line += Piece(draw, extras);
    if (draw.Chance(20))
        line += std::string(size_t(1 + draw.Below(3)), ' ');
    else if (draw.Chance(5))
        line += "\t";
    return line;
}

// A line of 505 to 512 bytes without a tab, whose columns are no more:
// often of the longest, ending in the same piece twice, so that a match
// stands in the last column just after another.
std::string LongLine(Draw& draw, const std::vector<std::string>& extras)
{
    const size_t length = draw.Chance(50) ? size_t(MaxLineLength) : size_t(505 + draw.Below(7));
    std::string line;
    while (line.size() < length) {
        const std::string piece = Piece(draw, extras);
        line += piece == "\t" ? "y" : piece;
    }
    line.resize(length);
    if (draw.Chance(50))
        line.replace(length - 2, 2, 2, "ab "[draw.Below(3)]);
    return line;
}

RandomCase MakeCase(unsigned seed)
{
    Draw draw(seed);
    RandomCase c{};
    c.encoding = draw.Chance(50) ? EncodingUtf8 : EncodingCp437;
    c.strip = draw.Chance(70);
    c.tabsOut = draw.Chance(5);

    std::vector<std::string> extras;
    if (draw.Chance(60))
        for (size_t i = CommonPieces; i < TextPieces.size(); ++i)
            if (draw.Chance(35))
                extras.push_back(TextPieces[i]);
    // Letters that ignoring case takes for others of another length.
    const bool folding = draw.Chance(15);
    if (folding)
        extras.insert(extras.end(), {"s", "S", LongS, LongS});
    const int lineCount = 1 + draw.Below(8);
    const int longLine = draw.Chance(30) ? draw.Below(lineCount) : -1;
    for (int i = 0; i < lineCount; ++i)
        c.lines.push_back(i == longLine ? LongLine(draw, extras) : RandomLine(draw, extras));

    // Often a piece of the text itself, cut anywhere, else pieces.
    const std::string& source = c.lines[size_t(draw.Below(lineCount))];
    if (longLine >= 0 && draw.Chance(25)) {
        c.pattern = c.lines[size_t(longLine)].back();
    } else if (folding && draw.Chance(50)) {
        c.pattern = draw.Pick(FoldingPatterns);
    } else if (!source.empty() && draw.Chance(50)) {
        const size_t at = size_t(draw.Below(int(source.size())));
        c.pattern = source.substr(at, size_t(1 + draw.Below(3)));
    } else {
        const int pieces = 1 + draw.Below(3);
        for (int i = 0; i < pieces; ++i)
            c.pattern += Piece(draw, extras);
    }
    if (c.pattern.size() > 3 && draw.Chance(50))
        c.pattern.resize(3);

    const int pieces = draw.Below(7);
    for (int i = 0; i < pieces; ++i) {
        const std::string& piece = draw.Pick(ReplacementPieces);
        if (piece != Wide || draw.Chance(25))
            c.replacement += piece;
    }
    if (draw.Chance(20))
        c.replacement += draw.Pick(TrailingBlanks);

    c.options = draw.Pick(BaseOptions);
    c.limit = draw.Chance(20) ? 1 + draw.Below(3) : 0;

    c.line = 1 + draw.Below(lineCount);
    const int columns = int(std::min<size_t>(c.lines[size_t(c.line - 1)].size(), 509));
    c.col = 1 + draw.Below(columns + 3);

    c.block = draw.Chance(80);
    c.blockBegin = 1 + draw.Below(lineCount);
    c.blockEnd = c.blockBegin < lineCount && draw.Chance(25) ? c.blockBegin + 1 : c.blockBegin;
    c.beginCol = 1 + draw.Below(10);
    c.endCol = c.blockEnd == c.blockBegin ? c.beginCol + draw.Below(8) : 1 + draw.Below(10);
    const bool anchorAtEnd = draw.Chance(50);
    c.anchorLine = anchorAtEnd ? c.blockEnd : c.blockBegin;
    c.anchorCol = anchorAtEnd ? c.endCol : c.beginCol;
    if (c.blockEnd == c.blockBegin)
        c.anchorCol = c.beginCol + draw.Below(c.endCol - c.beginCol + 1);
    return c;
}

std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char ch : text) {
        const auto byte = uint8_t(ch);
        if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\\' || byte < 0x20 || byte >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

// The text between double quotes, escaped.
std::string Quoted(const std::string& text)
{
    std::string quoted(1, '"');
    quoted += Escaped(text);
    quoted += '"';
    return quoted;
}

// Where a line and column are, as "line:col".
std::string Place(int32_t line, int col)
{
    std::string text = std::to_string(line);
    text += ':';
    text += std::to_string(col);
    return text;
}

std::string Described(unsigned seed, const RandomCase& c)
{
    std::string text = "case ";
    text += std::to_string(seed);
    text += ": lines {";
    for (const std::string& line : c.lines) {
        text += Quoted(line);
        text += ' ';
    }
    text += "} pattern ";
    text += Quoted(c.pattern);
    text += " options ";
    text += Quoted(c.limit > 0 ? c.options + std::to_string(c.limit) : c.options);
    text += " replacement ";
    text += Quoted(c.replacement);
    text += c.encoding == EncodingUtf8 ? " utf8" : " cp437";
    text += c.strip ? " strip" : " keep-blanks";
    if (c.tabsOut)
        text += " tabs-out";
    text += " cursor ";
    text += Place(c.line, c.col);
    if (c.block) {
        text += " block ";
        text += Place(c.blockBegin, c.beginCol);
        text += '-';
        text += Place(c.blockEnd, c.endCol);
        text += " anchor ";
        text += Place(c.anchorLine, c.anchorCol);
    }
    return text;
}

struct Result {
    std::vector<std::string> text;
    std::string message;
    std::vector<int> marks;
    bool modified;
};

class ReplaceLinesRandomTest : public SearchFixture {
  protected:
    // The case's file, block and cursor; the column the cursor took.
    int Open(const RandomCase& c)
    {
        FreshFile(64 * 1024);
        Settings.Encoding = c.encoding;
        Settings.StripTrailingSpaces = c.strip ? 1 : 0;
        Settings.TabsOut = c.tabsOut ? 1 : 0;
        Lines(c.lines);
        if (c.block) {
            BlockBufferId = CurrentBuffer.id;
            BlockKind = CharBlock;
            BlockBeginLine = c.blockBegin;
            BlockEndLine = c.blockEnd;
            AnchorLine = c.anchorLine;
            BlockBeginCol = c.beginCol;
            BlockEndCol = c.endCol;
            AnchorCol = c.anchorCol;
        }
        At(c.line, c.col);
        LastSearchKind = ReplaceSearch;
        std::strcpy(ReplaceString, c.replacement.c_str());
        ReplaceLength = int(c.replacement.size());
        return Col();
    }
    Result Outcome()
    {
        return {Text(),
                StatusText().substr(0, 20),
                {BlockBeginLine, BlockBeginCol, AnchorLine, AnchorCol, BlockEndLine, BlockEndCol},
                CurrentBuffer.Modified != 0};
    }
    static int Changes(const Result& result) { return std::stoi(result.message); }

    // The run without questions, with `options`: run to the end, it goes
    // back to where it started; one undo restores the file.
    Result Unasked(const RandomCase& c, const std::string& options, bool toTheEnd)
    {
        const int col = Open(c);
        EndChangeStep();
        Pattern(c.pattern.c_str(), options.c_str());
        ReplaceRun(false);
        const Result result = Outcome();
        if (toTheEnd) {
            // Where a wide letter put in covers the column, the cursor
            // stands on one side of it.
            EXPECT_EQ(LineNo(), c.line);
            if (Col() != col) {
                EXPECT_EQ(std::abs(Col() - col), 1);
                EXPECT_NE(CharStart(CurrentLine.text, CurrentLine.length, col), col);
            }
        }
        EndChangeStep();
        if (result.modified) {
            Undo();
            EXPECT_EQ(Text(), c.lines);
        }
        return result;
    }

    // The run asking before each match, answered by `answers` and then a
    // "q" that must be left over: an answer too few or too many shows.
    Result Asked(const RandomCase& c, const std::string& answers)
    {
        Open(c);
        Pattern(c.pattern.c_str(), c.options.c_str());
        Keys(answers + "q");
        ReplaceRun(false);
        EXPECT_EQ(backend.keys.size(), 1u) << "answers " << answers;
        backend.keys.clear();
        return Outcome();
    }

    static void ExpectSame(const Result& unasked, const Result& asked)
    {
        EXPECT_EQ(unasked.text, asked.text);
        EXPECT_EQ(unasked.message, asked.message);
        EXPECT_EQ(unasked.marks, asked.marks);
        EXPECT_EQ(unasked.modified, asked.modified);
    }
};

TEST_F(ReplaceLinesRandomTest, WithoutAskingItEndsAsAnsweringYesToEach)
{
    constexpr unsigned CaseCount = 2000;
    for (unsigned seed = 1; seed <= CaseCount; ++seed) {
        const RandomCase c = MakeCase(seed);
        SCOPED_TRACE(Described(seed, c));
        const Result unasked = Unasked(c, c.options + "n", true);
        const int changes = Changes(unasked);
        ExpectSame(unasked, Asked(c, std::string(size_t(changes), 'y')));

        // "Rest" after a few answers: the run goes on without asking.
        if (changes > 0) {
            Draw draw(~seed);
            const std::string answers = std::string(size_t(draw.Below(changes)), 'y') + "r";
            ExpectSame(unasked, Asked(c, answers));
        }

        // A count stops the run without asking; answering "y" as often,
        // then "q" where a match is left, stops it at the same place.
        if (c.limit > 0) {
            const Result limited = Unasked(c, c.options + std::to_string(c.limit), false);
            const int made = std::min(c.limit, changes);
            EXPECT_EQ(Changes(limited), made);
            const std::string quit = made < changes ? "q" : "";
            ExpectSame(limited, Asked(c, std::string(size_t(made), 'y') + quit));
        }
        if (HasFailure())
            break;
    }
}

} // namespace
