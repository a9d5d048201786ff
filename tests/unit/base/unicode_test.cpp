#include "base/unicode.h"
#include "base/unicode_data.h"
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Unicode, WidthsAsTerminalsShowThem)
{
    struct Case {
        char32_t cp;
        int width;
    };
    // clang-format off
    const Case cases[] = {
        {U'a', 1},     {U'é', 1},     {0x00AD, 1},  // the soft hyphen shows
        {U'—', 1},     {U'“', 1},     {U'Ω', 1},     {0x263A, 1}, // ☺, text style by default
        {0x0301, 0},   {0x0308, 0},   {0x20DD, 0},  // combining marks, an enclosing one
        {0x200B, 0},   {0x200D, 0},   {0xFE0F, 0},  // zero width space, joiner, selector
        {0x1160, 0},   {0x11A8, 0},   {0x1100, 2},  // Hangul jamo: a vowel and a final join
        {U'日', 2},    {U'本', 2},    {U'가', 2},    {U'Ａ', 2}, // wide and fullwidth
        {0x3000, 2},   {0x1F600, 2},  {0x1F1E6, 2}, // ideographic space, emoji
        {0x3FFFD, 2},  {0x9FFF, 2},   // unassigned, but in the wide blocks
        {0x0915, 1},   {0x093E, 1},   // Devanagari: a letter, a spacing vowel sign
        {0x10FFFF, 1}, {0xE000, 1},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(CharWidth(c.cp), c.width) << std::hex << uint32_t(c.cp);
}

TEST(Unicode, EveryCodePage437GlyphTakesOneColumn)
{
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(CharWidth(Cp437ToUnicode[byte]), 1) << byte;
}

TEST(Unicode, CaseMappingsOfCasedLettersOfEveryScript)
{
    struct Case {
        char32_t cp;
        char32_t upper;
        char32_t lower;
        char32_t folded;
    };
    // clang-format off
    const Case cases[] = {
        {U'a', U'A', U'a', U'a'},       {U'É', U'É', U'é', U'é'},
        {U'é', U'É', U'é', U'é'},       {U'ß', U'ß', U'ß', U'ß'},
        {0x1E9E, 0x1E9E, U'ß', U'ß'},   {U'Σ', U'Σ', U'σ', U'σ'},
        {U'ς', U'Σ', U'ς', U'σ'},       {U'ж', U'Ж', U'ж', U'ж'},
        {U'ſ', U'S', U'ſ', U's'},       {0x212A, 0x212A, U'k', U'k'}, // the Kelvin sign
        {U'ı', U'I', U'ı', U'ı'},       {U'Ա', U'Ա', U'ա', U'ա'},
        {U'日', U'日', U'日', U'日'},   {U'1', U'1', U'1', U'1'},
        {0x10400, 0x10400, 0x10428, 0x10428}, // Deseret, beyond the first plane
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(UpperCaseOf(c.cp), c.upper) << std::hex << uint32_t(c.cp);
        EXPECT_EQ(LowerCaseOf(c.cp), c.lower) << std::hex << uint32_t(c.cp);
        EXPECT_EQ(CaseFoldOf(c.cp), c.folded) << std::hex << uint32_t(c.cp);
    }
}

// ASCII is folded without the table, as the table folds it.
TEST(Unicode, AsciiFoldsAsTheCaseFoldingDataSays)
{
    for (char32_t cp = 0; cp < 0x80; ++cp) {
        char32_t folded = cp;
        for (size_t k = 0; k < CaseFoldMapCount; ++k)
            if (CaseFoldMap[k].from == cp)
                folded = CaseFoldMap[k].to;
        EXPECT_EQ(CaseFoldOf(cp), folded) << uint32_t(cp);
    }
}

TEST(Unicode, WordLettersAreLettersMarksAndDigitsOfEveryScript)
{
    for (char32_t cp :
         std::initializer_list<char32_t>{U'a', U'Z', U'7', U'é', U'ß', U'日', U'ж', U'ا', U'٣',
                                         U'क', 0x093E, 0x0301, U'ー', U'ª'})
        EXPECT_TRUE(IsWordLetter(cp)) << std::hex << uint32_t(cp);
    for (char32_t cp : std::initializer_list<char32_t>{U' ', U'_', U'-', U'—', U'“', U'.', U'€',
                                                       0x3000, 0x00A0, U'½', 0x1F600})
        EXPECT_FALSE(IsWordLetter(cp)) << std::hex << uint32_t(cp);
}

} // namespace
