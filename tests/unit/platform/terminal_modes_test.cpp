#include "platform/terminal_modes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

bool Has(const std::string& bytes, const std::string& part)
{
    return bytes.find(part) != std::string::npos;
}

// Each mode the editor switches on, with what switches it off again.
struct ModePair {
    const char* on;
    const char* off;
};
const ModePair Modes[] = {
    {"\x1b[?1049h", "\x1b[?1049l"}, {"\x1b[?7l", "\x1b[?7h"}, {"\x1b[?25l", "\x1b[?25h"},
    {"\x1b[?2004h", "\x1b[?2004l"}, {"\x1b=", "\x1b>"},       {"\x1b[?1036s", "\x1b[?1036r"},
    {"\x1b[?1035s", "\x1b[?1035r"}, {"\x1b[>25u", "\x1b[<u"}, {"\x1b[>4;2m", "\x1b[>4m"},
};

TEST(TerminalModes, LeavingUndoesEveryModeEntered)
{
    for (bool console : {false, true})
        for (bool enhanced : {false, true}) {
            TerminalKind kind = DetectTerminalKind(console ? "linux" : "xterm", enhanced);
            std::string enter = EnterModesBytes(kind);
            std::string leave = LeaveModesBytes(kind);
            for (const ModePair& m : Modes)
                EXPECT_EQ(Has(enter, m.on), Has(leave, m.off))
                    << console << enhanced << " " << (m.on + 1);
            // The alternate screen is left last, after the kitty flags of
            // that screen are popped.
            EXPECT_EQ(leave.rfind("\x1b[?1049l") + 8, leave.size());
        }
}

// What a child may leave behind is put right each time the editor takes the
// terminal, without the full reset that would clear the scrollback.
TEST(TerminalModes, EnteringPutsBackWhatAChildMayLeave)
{
    for (const char* term : {"xterm", "linux", "screen"}) {
        const std::string enter = EnterModesBytes(DetectTerminalKind(term, true));
        for (const char* reset : {"\x1b[r", "\x1b[4l", "\x1b[?6l", "\x1b(B\x0f", "\x1b[0m",
                                  "\x1b[?1000l", "\x1b[?1002l", "\x1b[?1003l", "\x1b[?1006l"})
            EXPECT_TRUE(Has(enter, reset)) << term << " " << (reset + 1);
        EXPECT_FALSE(Has(enter, "\x1b"
                                "c"))
            << term;
        EXPECT_LT(enter.find("\x1b[?1049h"), enter.find("\x1b[r")) << term;
    }
}

TEST(TerminalModes, KeyboardProtocolsOnlyWhereTheyCanWork)
{
    std::string xterm = EnterModesBytes(DetectTerminalKind("xterm-256color", true));
    EXPECT_TRUE(Has(xterm, "\x1b[>25u"));
    EXPECT_TRUE(Has(xterm, "\x1b[>4;2m"));
    EXPECT_FALSE(Has(EnterModesBytes(DetectTerminalKind("xterm", false)), "\x1b[>"));
    // The console prints what it does not know, and its keypad mode hides F2-F4.
    std::string console = EnterModesBytes(DetectTerminalKind("linux", true));
    EXPECT_FALSE(Has(console, "\x1b[>"));
    EXPECT_FALSE(Has(console, "\x1b="));
    EXPECT_TRUE(Has(LeaveModesBytes(DetectTerminalKind("linux", false)), "\x1b[?0c"));
}

TEST(TerminalModes, GnuScreenIsToldByItsVariableNotItsTerm)
{
    EXPECT_TRUE(DetectTerminalKind("screen.xterm-256color", true, "123.pts-1", nullptr).gnuScreen);
    EXPECT_FALSE(DetectTerminalKind("screen", true, nullptr, nullptr).gnuScreen);
    EXPECT_FALSE(DetectTerminalKind("screen", true, "123.pts-1", "/tmp/tmux-0/default").gnuScreen);
    EXPECT_FALSE(DetectTerminalKind("xterm", true, "123.pts-1", nullptr).gnuScreen);
    // Alt as ESC reaches the outer xterm through screen, and goes back.
    const TerminalKind screen = DetectTerminalKind("screen", false, "1.x", nullptr);
    EXPECT_TRUE(Has(EnterModesBytes(screen), "\x1bP\x1b[?1036s\x1b[?1036h\x1b\\"));
    EXPECT_TRUE(Has(LeaveModesBytes(screen), "\x1bP\x1b[?1036r\x1b\\"));
    EXPECT_FALSE(Has(EnterModesBytes(DetectTerminalKind("xterm", false)), "\x1bP"));
}

TEST(TerminalModes, KindsByTerm)
{
    EXPECT_TRUE(DetectTerminalKind("linux", false).linuxConsole);
    EXPECT_TRUE(DetectTerminalKind("linux-16color", false).linuxConsole);
    EXPECT_FALSE(DetectTerminalKind("xterm", false).linuxConsole);
    EXPECT_TRUE(DetectTerminalKind("rxvt-unicode-256color", false).rxvt);
    EXPECT_FALSE(DetectTerminalKind("xterm-256color", false).rxvt);
}

TEST(TerminalModes, DumbOrMissingTermIsNoTerminal)
{
    EXPECT_FALSE(UsableTerminal(0, 1, "dumb"));
    EXPECT_FALSE(UsableTerminal(0, 1, nullptr));
    EXPECT_FALSE(UsableTerminal(0, 1, ""));
    EXPECT_EQ(ResizeRequestBytes(50, 80), "\x1b[8;50;80t");
}

} // namespace
