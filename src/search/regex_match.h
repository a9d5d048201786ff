// Regular-expression search: with the X option the search string is a
// pattern in PCRE2's Perl-compatible syntax, matched against one line's
// stored text at a time (a tab is one character, as literal search sees it).
// With the utf8 encoding the pattern and the text are UTF-8 characters,
// with cp437 bytes.
#pragma once

#include <cstdint>

// Compiles SearchString with the current options, unless it already is.
// False after "Bad pattern: <reason> at <offset>" was shown.
bool PrepareRegex();

enum class RegexResult { Found, None, TooComplex };

// The first match in text[0..length) that starts at character `first` or
// later and ends by character `last` (both 1-based; a match may be empty and
// stand just after `last`). `start` is its first character (1-based),
// `count` its length in characters. The whole line is the subject, so
// anchors and look-behinds see the text before `first`.
RegexResult MatchRegex(const uint8_t* text, int length, int first, int last, int& start,
                       int& count);

// Keeps the groups of the match MatchRegex found last, for the replacement
// of that match.
void KeepRegexGroups();

// A forward replace run searches on in the line it has just changed. What
// lies after its last replacement is still the line as it was, and is
// matched as part of that line: `^`, `\b` and look-behinds see the user's
// text, never the text put in. Before each replacement the run keeps the
// cursor line (once a line), after it marks where the replacement ends;
// every search forgets the line once the run is over.
void KeepLineBeforeReplacing();
void MarkReplacementEnd();
void ForgetReplacedLine();

// The replacement of the kept match: `\0`..`\9` and `&` insert groups (a
// group that did not take part inserts nothing), `\\` a backslash, `\&` an
// ampersand; any other character, also a backslash before it, stands for
// itself. Writes at most `capacity` bytes to `out` and returns how many.
int ExpandReplacement(const char* replacement, int length, uint8_t* out, int capacity);
