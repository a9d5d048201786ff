// The terminal's modes while the editor runs, and putting them back.
//
// Entering: raw keyboard (termios), the alternate screen with every mode the
// drawing relies on at its default (scroll region, insert and origin modes,
// character set, attributes, no mouse reports), no autowrap, the
// keypad's application keys, Alt as an ESC prefix, bracketed paste and,
// with EnhancedKeyboard, the kitty keyboard protocol (flag 1) and xterm's
// modifyOtherKeys level 2. Leaving undoes each in reverse order. The
// leaving bytes and the user's termios are also kept where a signal handler
// can reach them, so a crash still gives the terminal back.
#pragma once

#include <string>

// What kind of terminal this is, as far as the modes care.
struct TerminalKind {
    bool linuxConsole = false; // TERM=linux: no DECSCUSR, no keyboard protocols, no DECKPAM
    bool rxvt = false;         // TERM=rxvt...: its own forms of the shifted function keys
    bool enhancedKeys = false; // ask for disambiguated keys
    // GNU screen: erased cells take the terminal's default colours, 24-bit
    // colours are dropped, and the outer xterm is reached by pass-through.
    bool gnuScreen = false;
};

// sty and tmux are the values of STY and TMUX (may be null): screen sets the
// first; a tmux pane, whose TERM may also say screen, the second.
TerminalKind DetectTerminalKind(const char* term, bool enhancedKeys, const char* sty = nullptr,
                                const char* tmux = nullptr);

// Whether the editor can show itself here: both descriptors are terminals
// and TERM is set and not "dumb".
bool UsableTerminal(int in, int out, const char* term);

// The bytes that set the terminal up for the editor, and those that put it
// back as the user had it.
std::string EnterModesBytes(const TerminalKind& kind);
std::string LeaveModesBytes(const TerminalKind& kind);

// Keeps the user's termios of fd; false when fd is no terminal.
bool SaveUserTermios(int fd);
// Raw keys: no echo, no line editing, no flow control, no CR/LF mapping and
// no output processing. Ctrl-\ is the interrupt character (Ctrl-Break, which
// raises SIGINT); quit and suspend have no character, so Ctrl-C and Ctrl-Z
// are keys.
bool EnterRawMode(int fd);
// The user's termios again; input not read yet is dropped with it, so no
// stray terminal reply lands in the shell.
void RestoreUserTermios(int fd);
// The Backspace key's byte in the user's settings (7Fh when unset).
unsigned char UserEraseCharacter();

// Remembers what EmergencyRestore writes and where.
void ArmEmergencyRestore(int fd, const std::string& leaveBytes);
void DisarmEmergencyRestore();
// Async-signal-safe: writes the leaving bytes and puts the user's termios
// back. Does nothing when not armed.
void EmergencyRestore();

// The terminal's size; false when it cannot be read.
bool ReadWindowSize(int fd, int& cols, int& rows);
// xterm's request to make the text area rows x cols.
std::string ResizeRequestBytes(int rows, int cols);
