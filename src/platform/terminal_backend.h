// The terminal backend: the editor in the user's terminal.
//
// Open takes the terminal (raw keys, the alternate screen, the keyboard
// modes) and Close gives it back; every other way out (SIGTERM, SIGHUP, a
// crash, exit) gives it back too. Show sends the grid's difference in one
// write; TakeKey waits in poll for bytes and signals, decodes the bytes into
// PC key pairs, and takes up resizes, suspension and termination there.
#pragma once

#include "platform/backend.h"
#include "platform/terminal_key_decoder.h"
#include "platform/terminal_modes.h"
#include "platform/terminal_output.h"

#include <cstdint>
#include <deque>
#include <string>

// Ends the editor after SIGTERM or SIGHUP, with status 1: gives the terminal
// back and runs SaveBeforeForcedExit, with every further signal held back
// until the exit. The backend calls it in a key wait, the main loop after a
// command that the signal stopped.
[[noreturn]] void EndForTermination();

class TerminalBackend : public Backend {
  public:
    ~TerminalBackend() override;

    // Takes the terminal on standard input and output. False, after a
    // one-line message on standard error, when there is none to take.
    bool Open();
    // Gives the terminal back as the user had it; safe to call twice.
    void Close();

    void Show() override;
    void InvalidateDisplay() override;
    bool KeyWaiting() override;
    KeyCode TakeKey() override;
    void SetCursor(int row0, int col0, CursorShape shape) override;
    CursorPlacement PlacedCursor() const override;
    void Bell() override;
    bool RequestRows(int rows) override;
    void ShowUserScreen(bool shown) override;
    void SuspendForChild() override;
    void ResumeAfterChild() override;
    void WriteToUserScreen(const char* text) override;
    void StartUserLine() override;
    bool LastKeyPasted() const override { return lastPasted; }
    char32_t LastKeyText() const override { return lastText; }

    // Keys handed out before any the terminal sends (--keys).
    std::deque<TypedKey> scriptKeys;

  private:
    // Sets the terminal up (again, after a child or a stop) and forgets
    // what it shows.
    void EnterModes();
    // Gives the terminal back without closing the backend.
    void LeaveModes();
    // Makes the editor's process group the terminal's foreground again.
    void TakeBackForeground();
    // Reads the terminal's size; when it changed, the grid follows.
    bool FollowWindowSize();
    // Waits up to timeoutMs (-1: for ever) for bytes or a signal and
    // decodes what came into `ready`.
    void Pump(int timeoutMs);
    // Decodes what the bytes so far make up; the Esc timeout is counted here.
    void Decode();
    void TakeUpSignals();
    // The next key, flushing the screen first when `show`.
    KeyCode WaitForKey(bool show);
    void WriteOut(const std::string& bytes);

    bool open = false;
    bool userScreenShown = false; // the grid is not drawn meanwhile
    int in = 0;
    int out = 1;
    TerminalKind kind;
    TerminalView view;
    CursorRequest cursor;
    KeyDecoder decoder;
    std::deque<DecodedInput> ready; // keys decoded but not taken yet
    int64_t waitingSinceMs = -1;    // when the decoder began to wait for more bytes
    bool newSizeToTakeUp = false;   // the size changed since the key wait last looked
    bool lastPasted = false;
    char32_t lastText = 0;
    std::string frame; // the bytes of one flush
};
