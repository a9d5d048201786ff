#include "edit/word_chars.h"

#include "edit/edit_commands.h"

namespace {

// Builds a set from a list of member characters at compile time.
constexpr WordCharBits MakeSet(const char* members)
{
    WordCharBits set{};
    for (const char* p = members; *p != 0; ++p) {
        uint8_t ch = uint8_t(*p);
        set.bits[ch >> 3] = uint8_t(set.bits[ch >> 3] | (1 << (ch & 7)));
    }
    return set;
}

} // namespace

constexpr WordCharBits WordCharsStandard =
    MakeSet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_");

// Printable ASCII without the blank, the double quote and * + , ; < = > ? [ ] |,
// the characters that separate or pattern file names.
constexpr WordCharBits WordCharsFileName =
    MakeSet("!#$%&'()-./0123456789:@ABCDEFGHIJKLMNOPQRSTUVWXYZ\\^_"
            "abcdefghijklmnopqrstuvwxyz{}~`");

const WordCharBits* WordCharSet = &WordCharsStandard;

void InitWordChars()
{
    WordCharSet = &WordCharsStandard;
}

int16_t WordSetFileName()
{
    WordCharSet = &WordCharsFileName;
    return 1;
}

int16_t WordSetNormal()
{
    WordCharSet = &WordCharsStandard;
    return 1;
}
