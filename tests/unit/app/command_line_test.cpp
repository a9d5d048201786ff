/*
 * Word lists are parsed as a command line would be, and the tests compare the filled StartOptions,
 * the loader tokens and the error text with what is expected. Parse puts a program name in front
 * and hands the list to ParseCommandLine. Options of the program itself land in their own fields,
 * while file names and loader words such as -N40 go to loaderTokens in the order given. A refused
 * line is judged by its exact message.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The list is taken by value, so putting the program name in front leaves the caller's words as
// they were; the table of bad cases relies on this, as its rows are const.
bool Parse(std::vector<const char*> words, StartOptions& options, std::string& error)
{
    words.insert(words.begin(), "tavlo");
    return ParseCommandLine(int(words.size()), words.data(), options, error);
}

TEST(CommandLine, OptionsAndLoaderWordsInOrder)
{
    StartOptions options;
    std::string error;
    // Both ways of giving a value are mixed here, "--size 100x30" and "--keys=k". The "--" ends
    // the options: -Nfile and --help after it must come out as plain names, which is why help is
    // expected to stay false below.
    ASSERT_TRUE(Parse({"-N40", "a.txt", "--headless", "--size", "100x30", "--keys=k", "-lmac",
                       "--dump", "out", "--dump-attributes", "colours", "--pool-kb", "2048", "--",
                       "-Nfile", "--help"},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.sizeGiven);
    EXPECT_EQ(options.cols, 100);
    EXPECT_EQ(options.rows, 30);
    EXPECT_EQ(options.keysPath, "k");
    EXPECT_EQ(options.dumpPath, "out");
    EXPECT_EQ(options.attributeDumpPath, "colours");
    // The option counts kilobytes and the field holds bytes: 2048 becomes 2097152.
    EXPECT_EQ(options.poolBytes, 2048u * 1024u);
    EXPECT_FALSE(options.help);
    // An ASSERT, because the loop below indexes five tokens and must not run on a shorter list.
    ASSERT_EQ(options.loaderTokens.size(), 5u);
    const std::pair<const char*, bool> expected[] = {
        {"-N40", true}, {"a.txt", false}, {"-lmac", true}, {"-Nfile", false}, {"--help", false}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(options.loaderTokens[i].text, expected[i].first);
        EXPECT_EQ(options.loaderTokens[i].option, expected[i].second);
    }
}

TEST(CommandLine, DumpCursorTakesAFileAsTheOtherDumpsDo)
{
    StartOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--dump", "screen", "--dump-cursor", "cursor"}, options, error)) << error;
    EXPECT_EQ(options.cursorDumpPath, "cursor");
    // The same options object is parsed into again, so "here" has to replace the "cursor" left by
    // the first call.
    ASSERT_TRUE(Parse({"--dump-cursor=here"}, options, error)) << error;
    EXPECT_EQ(options.cursorDumpPath, "here");
    // As the last word, the option has nothing after it to take as its value.
    EXPECT_FALSE(Parse({"--dump-cursor"}, options, error));
    EXPECT_EQ(error, "option --dump-cursor needs a value");
}

TEST(CommandLine, PlusLineStandardInputAndSettingsFiles)
{
    StartOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"+40", "a", "-", "+", "+4x", "--settings", "s1", "--settings=s2",
                       "--print-settings", "--", "+7", "-"},
                      options, error))
        << error;
    // A repeated --settings adds to the list and does not replace the earlier path; the order
    // given is kept.
    EXPECT_EQ(options.settingsPaths, (std::vector<std::string>{"s1", "s2"}));
    EXPECT_TRUE(options.printSettings);
    struct Word {
        // The text is what the loader gets, not always what was typed: "+40" arrives as the option
        // "-N40", and "-" before the "--" as an empty text with standardInput set.
        const char* text;
        bool option;
        bool standardInput;
    };
    // A "+" without digits stays a name, as it was; after "--" all are names.
    const Word expected[] = {{"-N40", true, false}, {"a", false, false},   {"", false, true},
                             {"+", false, false},   {"+4x", false, false}, {"+7", false, false},
                             {"-", false, false}};
    ASSERT_EQ(options.loaderTokens.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(options.loaderTokens[i].text, expected[i].text) << i;
        EXPECT_EQ(options.loaderTokens[i].option, expected[i].option) << i;
        EXPECT_EQ(options.loaderTokens[i].standardInput, expected[i].standardInput) << i;
    }
}

TEST(CommandLine, DefaultsWithoutOptions)
{
    StartOptions options;
    std::string error;
    // Only the program name reaches the parser, and it must not turn up as a loader token.
    ASSERT_TRUE(Parse({}, options, error));
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.cols, 80);
    EXPECT_EQ(options.rows, 25);
    EXPECT_TRUE(options.loaderTokens.empty());
    EXPECT_TRUE(options.settingsPaths.empty());
    EXPECT_FALSE(options.printSettings);
}

TEST(CommandLine, BadWordsGiveOneLineMessages)
{
    struct BadCase {
        std::vector<const char*> words;
        const char* message;
    };
    // The size rows probe each limit and the syntax: 10 columns is under 20, 4 rows is under 5,
    // "80" lacks its rows, "80x25x" has a tail, and 99999999999 is more than a 32-bit int holds.
    // The pool rows do the same with 63, one below the least value, and with a unit letter.
    const BadCase cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"-x"}, "unknown option -x"},
        {{"-", "a", "-"}, "- (standard input) given twice"},
        {{"--settings"}, "option --settings needs a value"},
        {{"--print-settings=all"}, "option --print-settings takes no value"},
        {{"-N"}, "option -N needs a value, as in -N40"},
        {{"-E"}, "option -E needs a value, as in -Efile"},
        {{"--keys"}, "option --keys needs a value"},
        {{"--dump="}, "option --dump needs a value"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--size", "80"}, "bad --size 80: give COLSxROWS, columns 20-1000, rows 5-1000"},
        {{"--size", "10x25"}, "bad --size 10x25: give COLSxROWS, columns 20-1000, rows 5-1000"},
        {{"--size", "80x4"}, "bad --size 80x4: give COLSxROWS, columns 20-1000, rows 5-1000"},
        {{"--size", "80x25x"}, "bad --size 80x25x: give COLSxROWS, columns 20-1000, rows 5-1000"},
        {{"--size", "99999999999x25"},
         "bad --size 99999999999x25: give COLSxROWS, columns 20-1000, rows 5-1000"},
        {{"--pool-kb", "63"}, "bad --pool-kb 63: give kilobytes, 64-33554432"},
        {{"--pool-kb", "1M"}, "bad --pool-kb 1M: give kilobytes, 64-33554432"},
    };
    for (const BadCase& c : cases) {
        // Fresh for each row, so that a message left by the row before cannot pass for this one's.
        StartOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.words, options, error)) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

} // namespace
