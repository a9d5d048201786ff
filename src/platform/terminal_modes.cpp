#include "platform/terminal_modes.h"

#include <cerrno>
#include <cstring>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct termios UserTermios;
bool HaveUserTermios = false;

// What EmergencyRestore may use: plain storage, nothing allocated.
char EmergencyBytes[512];
size_t EmergencyLength = 0;
int EmergencyFd = -1;
volatile bool EmergencyArmed = false;

// Sends every byte; a signal or a full pipe only delays it.
void WriteAllSafely(int fd, const char* bytes, size_t length)
{
    while (length > 0) {
        ssize_t n = write(fd, bytes, length);
        if (n > 0) {
            bytes += n;
            length -= size_t(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return; // the terminal is gone (after SIGHUP): nothing to restore
        }
    }
}

} // namespace

TerminalKind DetectTerminalKind(const char* term, bool enhancedKeys, const char* sty,
                                const char* tmux)
{
    TerminalKind kind;
    kind.linuxConsole = term != nullptr && std::strncmp(term, "linux", 5) == 0;
    kind.rxvt = term != nullptr && std::strncmp(term, "rxvt", 4) == 0;
    kind.gnuScreen = term != nullptr && std::strncmp(term, "screen", 6) == 0 && sty != nullptr &&
                     *sty != '\0' && (tmux == nullptr || *tmux == '\0');
    kind.enhancedKeys = enhancedKeys && !kind.linuxConsole;
    return kind;
}

bool UsableTerminal(int in, int out, const char* term)
{
    return isatty(in) && isatty(out) && term != nullptr && term[0] != '\0' &&
           std::strcmp(term, "dumb") != 0;
}

std::string EnterModesBytes(const TerminalKind& kind)
{
    std::string s;
    s += "\x1b[?1049h"; // the alternate screen: the user's screen waits untouched
    // Whatever a child (or a program run while the editor was stopped) left
    // set that would make the drawing land elsewhere or look different goes
    // back to the terminal's default. No full reset: it would clear the
    // user's scrollback.
    s += "\x1b[r";     // the scroll region is the whole screen
    s += "\x1b[4l";    // replace, not insert, mode
    s += "\x1b[?6l";   // the origin is the screen's corner, not the region's
    s += "\x1b(B\x0f"; // ASCII in G0, and G0 in use: letters are not line pieces
    s += "\x1b[0m";    // plain colours and attributes
    // No mouse reports: their bytes would read as keys.
    s += "\x1b[?9l\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1005l\x1b[?1006l\x1b[?1015l";
    s += "\x1b[?7l";    // no autowrap: the bottom-right cell never scrolls
    s += "\x1b[?25l";   // no cursor until the first screen is drawn
    s += "\x1b[?2004h"; // bracketed paste
    if (!kind.linuxConsole) {
        // The console's application keypad sends F2-F4's bytes for grey / * -.
        s += "\x1b=";
        // xterm sends Alt as an ESC prefix, not as an eighth bit that reads
        // as an accented letter; its own setting comes back at exit.
        s += "\x1b[?1036s\x1b[?1036h";
        // NumLock does not change xterm's keypad: the grey keys and the
        // keypad send their own codes in either state.
        s += "\x1b[?1035s\x1b[?1035l";
    }
    if (kind.gnuScreen) {
        // screen keeps that request for itself: the outer xterm hears it
        // only through screen's pass-through, or every Alt key types an
        // accented letter there.
        s += "\x1bP\x1b[?1036s\x1b[?1036h\x1b\\";
    }
    if (kind.enhancedKeys) {
        // After the switch of screens: kitty keeps its flags per screen.
        // Disambiguated keys (1), every key as a code (8) with its text
        // (16): only so do the grey keys and the keypad come apart.
        s += "\x1b[>25u";
        s += "\x1b[>4;2m";
    }
    return s;
}

std::string LeaveModesBytes(const TerminalKind& kind)
{
    std::string s;
    s += "\x1b[?2026l"; // end an update a crash may have cut short
    s += "\x1b[?7h";
    s += kind.linuxConsole ? "\x1b[?0c" : "\x1b[0 q";
    s += "\x1b[?25h";
    s += "\x1b[?2004l";
    if (kind.enhancedKeys) {
        s += "\x1b[>4m";
        s += "\x1b[<u"; // before leaving the screen whose flags it pops
    }
    if (kind.gnuScreen)
        s += "\x1bP\x1b[?1036r\x1b\\";
    if (!kind.linuxConsole) {
        s += "\x1b[?1035r";
        s += "\x1b[?1036r";
        s += "\x1b>";
    }
    // The colours go back to the user's after everything a terminal might
    // misread as SGR, and the clear uses them: a terminal without an
    // alternate screen keeps no remains of the editor.
    s += "\x1b[0m\x1b[2J\x1b[H";
    s += "\x1b[?1049l";
    return s;
}

bool SaveUserTermios(int fd)
{
    HaveUserTermios = tcgetattr(fd, &UserTermios) == 0;
    return HaveUserTermios;
}

bool EnterRawMode(int fd)
{
    if (!HaveUserTermios)
        return false;
    struct termios raw = UserTermios;
    raw.c_iflag &=
        ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    raw.c_oflag &= ~tcflag_t(OPOST);
    raw.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | IEXTEN);
    // Signals stay on for the interrupt character alone; NOFLSH keeps the
    // keys typed ahead when it is pressed.
    raw.c_lflag |= ISIG | NOFLSH;
    raw.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VINTR] = 0x1C;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &raw) == 0;
}

void RestoreUserTermios(int fd)
{
    if (HaveUserTermios)
        tcsetattr(fd, TCSAFLUSH, &UserTermios);
}

unsigned char UserEraseCharacter()
{
    if (!HaveUserTermios)
        return 0x7F;
    cc_t erase = UserTermios.c_cc[VERASE];
    return erase == 0x08 ? 0x08 : 0x7F;
}

void ArmEmergencyRestore(int fd, const std::string& leaveBytes)
{
    EmergencyArmed = false;
    EmergencyLength =
        leaveBytes.size() < sizeof EmergencyBytes ? leaveBytes.size() : sizeof EmergencyBytes;
    std::memcpy(EmergencyBytes, leaveBytes.data(), EmergencyLength);
    EmergencyFd = fd;
    EmergencyArmed = true;
}

void DisarmEmergencyRestore()
{
    EmergencyArmed = false;
}

void EmergencyRestore()
{
    if (!EmergencyArmed)
        return;
    EmergencyArmed = false;
    WriteAllSafely(EmergencyFd, EmergencyBytes, EmergencyLength);
    if (HaveUserTermios)
        tcsetattr(EmergencyFd, TCSAFLUSH, &UserTermios);
}

bool ReadWindowSize(int fd, int& cols, int& rows)
{
    struct winsize ws {};
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0)
        return false;
    cols = ws.ws_col;
    rows = ws.ws_row;
    return true;
}

std::string ResizeRequestBytes(int rows, int cols)
{
    return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
}
