// What the last search asked for: the string, its case-folded form, the
// option flags and the replace count. Search, SearchNext and Replace share
// it for the whole run, across every file.
#pragma once

#include <cstdint>

// The prompt's history doubles as the string: 60 bytes, at most 59 characters.
constexpr int SearchTextSize = 60;

extern char SearchString[SearchTextSize]; // NUL-terminated
extern int SearchLength;                  // 0 = nothing to search for
// The display columns the last match covers: SearchLength, or more where a
// tab in it is shown wide.
extern int FoundWidth;

// For each character of SearchString its lower-case and its upper-case form;
// only A..Z and a..z have two.
extern uint8_t FoldedPattern[SearchTextSize][2];

// The option flags, in the order of their letters.
enum SearchFlag : int {
    BackFlag = 0,       // b: backwards
    IgnoreCaseFlag = 1, // i: either case matches
    UpperLowerFlag = 2, // u: the same as i
    WholeWordsFlag = 3, // w: no word character just before or after
    NoPromptFlag = 4,   // n: replace without asking
    GlobalFlag = 5,     // g: from the first (or last) line, not the cursor
    LocalFlag = 6,      // l: only inside the marked block
    RegexFlag = 7,      // x: the string is a regular expression
    SearchFlagCount = 8,
};
constexpr char SearchFlagLetters[SearchFlagCount + 1] = "biuwnglx";
extern bool SearchFlags[SearchFlagCount];

// The first run of digits in the options: how many replacements to make.
// Kept 32-bit so that any count the 8-character prompt holds stays itself.
extern int32_t ReplaceLimit;
extern bool ReplaceLimitGiven;

// The stored characters the last match covers: SearchLength for literal
// text; a pattern's matches differ in length, and may be empty.
extern int FoundLength;
// Where they start in the line's stored text, 1-based.
extern int FoundIndex;

enum SearchKind : uint8_t { NoSearchYet = 0, FindSearch = 1, ReplaceSearch = 2 };
extern uint8_t LastSearchKind; // what SearchNext repeats

// Nothing searched yet: empty string, no flags, no limit.
void InitSearch();

// Rebuilds FoldedPattern from SearchString.
void FoldPattern();
// Sets the flags and the limit from an options text; any letter that names
// no flag, and any other character, is ignored.
void ParseOptions(const char* options);

inline bool Flag(SearchFlag flag)
{
    return SearchFlags[flag];
}
