#include "platform/terminal_backend.h"

#include "base/settings.h"
#include "platform/cell_grid.h"
#include "platform/terminal_signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

// The backend that holds the terminal, for the exit-time restore.
TerminalBackend* HoldingBackend = nullptr;

// How long a terminal may take to answer a resize request with SIGWINCH.
constexpr int ResizeAnswerMs = 300;

// The normal screen, where the user's screen stands, without the cursor.
constexpr char UserScreenBytes[] = "\x1b[?1049l\x1b[?25l";

int64_t NowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void RestoreAtExit()
{
    if (HoldingBackend != nullptr)
        HoldingBackend->Close();
}

// The grid for a terminal of cols x rows: never smaller than a window
// needs (a smaller terminal shows a note instead), and keeping the cells
// both sizes have, so the screen stays readable until the editor redraws.
void FitGrid(int cols, int rows)
{
    cols = std::max(cols, MinUsableCols);
    rows = std::max(rows, MinUsableRows);
    if (cols == GridCols && rows == GridRows)
        return;
    std::vector<Cell> old(GridCells, GridCells + size_t(GridCols) * GridRows);
    std::vector<TextChar> oldGlyphs(GridGlyphs, GridGlyphs + size_t(GridCols) * GridRows);
    int oldCols = GridCols;
    int oldRows = GridRows;
    ResizeGrid(cols, rows);
    for (int r = 0; r < std::min(rows, oldRows); ++r)
        for (int c = 0; c < std::min(cols, oldCols); ++c) {
            GridCell(r, c) = old[size_t(r) * oldCols + c];
            GridGlyph(r, c) = oldGlyphs[size_t(r) * oldCols + c];
        }
}

// The standard keyboard service reports the grey keys like their keypad
// twins; only the enhanced one marks them with E0h.
KeyCode StandardServiceKey(KeyCode key)
{
    uint8_t ch = KeyChar(key);
    uint8_t scan = KeyScan(key);
    if (ch == 0xE0 && scan != 0)
        return MakeKeyCode(0, scan);
    if (scan == 0xE0)
        return MakeKeyCode(ch, ch == '/' ? 0x35 : 0x1C);
    return key;
}

} // namespace

void EndForTermination()
{
    // The user's terminal window may be closing: the shell passes its own
    // hang-up on, and a SIGTERM may follow. None of them may cut the copies
    // short, nor the giving back of the terminal.
    BlockEndingSignals();
    if (HoldingBackend != nullptr)
        HoldingBackend->Close();
    if (SaveBeforeForcedExit != nullptr)
        SaveBeforeForcedExit();
    std::exit(1);
}

TerminalBackend::~TerminalBackend()
{
    Close();
}

bool TerminalBackend::Open()
{
    const char* term = std::getenv("TERM");
    if (!UsableTerminal(in, out, term)) {
        std::fputs("tavlo: needs a terminal on standard input and output, and TERM other than "
                   "dumb (use --headless for scripts)\n",
                   stderr);
        return false;
    }
    if (!SaveUserTermios(in) || !InstallTerminalSignals()) {
        std::fputs("tavlo: cannot take over the terminal\n", stderr);
        return false;
    }
    kind = DetectTerminalKind(term, IsOn(Settings.EnhancedKeyboard), std::getenv("STY"),
                              std::getenv("TMUX"));
    // The console squeezes direct colours into its sixteen, brown and
    // bright background lost; its own palette already is the VGA one.
    // screen drops 24-bit colours whatever COLORTERM it inherited.
    view.depth = kind.linuxConsole || kind.gnuScreen ? ColorDepth::Ansi16
                                                     : ColorDepthFor(std::getenv("COLORTERM"));
    view.linuxConsole = kind.linuxConsole;
    view.eraseFillsDefault = kind.gnuScreen;
    KeyDecoderProfile profile;
    profile.eraseByte = UserEraseCharacter();
    profile.linuxConsole = kind.linuxConsole;
    profile.shiftedF1F2AsF11F12 = kind.linuxConsole || kind.rxvt;
    profile.keypadAsNumLockOn = !kind.linuxConsole && !kind.rxvt;
    profile.utf8Text = Utf8Text();
    decoder.SetProfile(profile);
    open = true;
    HoldingBackend = this;
    static bool restoreAtExitSet = false;
    if (!restoreAtExitSet)
        restoreAtExitSet = std::atexit(RestoreAtExit) == 0;
    int cols = 80;
    int rows = 25;
    ReadWindowSize(out, cols, rows);
    ResetView(view, cols, rows);
    FitGrid(cols, rows);
    EnterModes();
    return true;
}

void TerminalBackend::Close()
{
    if (!open)
        return;
    LeaveModes();
    RemoveTerminalSignals();
    open = false;
    if (HoldingBackend == this)
        HoldingBackend = nullptr;
}

void TerminalBackend::EnterModes()
{
    ArmEmergencyRestore(out, LeaveModesBytes(kind));
    EnterRawMode(in);
    WriteOut(EnterModesBytes(kind));
    ResetView(view, view.cols, view.rows);
    // Back from a stop while the user's screen was shown: it stays shown.
    if (userScreenShown)
        WriteOut(UserScreenBytes);
}

void TerminalBackend::LeaveModes()
{
    // While a child or the shell has the terminal, a crash must not write
    // the leaving bytes (and their clear) over what they show.
    DisarmEmergencyRestore();
    WriteOut(LeaveModesBytes(kind));
    RestoreUserTermios(in);
}

bool TerminalBackend::FollowWindowSize()
{
    int cols;
    int rows;
    if (!ReadWindowSize(out, cols, rows) || (cols == view.cols && rows == view.rows))
        return false;
    ResetView(view, cols, rows);
    int oldCols = GridCols;
    int oldRows = GridRows;
    FitGrid(cols, rows);
    if (GridCols != oldCols || GridRows != oldRows) {
        DisplaySizeChanged = true;
        newSizeToTakeUp = true;
    }
    return true;
}

void TerminalBackend::Show()
{
    if (!open || userScreenShown)
        return;
    frame.clear();
    if (view.cols < MinUsableCols || view.rows < MinUsableRows)
        ComposeTooSmall(view, frame);
    else
        ComposeFlush(view, GridCells, GridCols, GridRows, cursor, frame, GridGlyphs);
    WriteOut(frame);
}

void TerminalBackend::InvalidateDisplay()
{
    ResetView(view, view.cols, view.rows);
}

bool TerminalBackend::KeyWaiting()
{
    if (!scriptKeys.empty() || !ready.empty())
        return true;
    if (open)
        Pump(0);
    return !ready.empty();
}

KeyCode TerminalBackend::TakeKey()
{
    return WaitForKey(true);
}

KeyCode TerminalBackend::WaitForKey(bool show)
{
    for (;;) {
        lastPasted = false;
        lastText = 0;
        if (newSizeToTakeUp) {
            // Laid out anew (where the editor can) and shown whole below;
            // the wait goes on for a real key.
            newSizeToTakeUp = false;
            if (TakeUpDisplaySize != nullptr)
                TakeUpDisplaySize();
        }
        if (!scriptKeys.empty()) {
            const TypedKey key = scriptKeys.front();
            scriptKeys.pop_front();
            lastText = key.text;
            return key.code;
        }
        if (!ready.empty()) {
            DecodedInput d = ready.front();
            ready.pop_front();
            lastPasted = d.pasted;
            lastText = d.text;
            return EnhancedKeyboardInUse ? d.key : StandardServiceKey(d.key);
        }
        if (!open)
            std::exit(2); // no terminal and no keys: nobody can answer
        if (show)
            Show();
        int timeout = -1;
        if (waitingSinceMs >= 0)
            timeout = int(std::max<int64_t>(0, Settings.EscTimeoutMs - (NowMs() - waitingSinceMs)));
        Pump(timeout);
    }
}

void TerminalBackend::Pump(int timeoutMs)
{
    pollfd fds[2] = {{in, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    int n = poll(fds, 2, timeoutMs);
    if (n < 0 || (fds[1].revents & POLLIN))
        TakeUpSignals();
    if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        char bytes[4096];
        ssize_t got = read(in, bytes, sizeof bytes);
        if (got > 0) {
            decoder.Feed(bytes, size_t(got));
            waitingSinceMs = -1; // the Esc timeout counts from the last byte
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            // The terminal is gone: as good as a hang-up.
            kill(getpid(), SIGHUP);
        }
    }
    Decode();
}

void TerminalBackend::Decode()
{
    for (;;) {
        bool timedOut = waitingSinceMs >= 0 && NowMs() - waitingSinceMs >= Settings.EscTimeoutMs;
        DecodedInput d = decoder.Next(timedOut);
        switch (d.kind) {
        case DecodedInput::Kind::Nothing:
            waitingSinceMs = -1;
            return;
        case DecodedInput::Kind::NeedMore:
            if (waitingSinceMs < 0)
                waitingSinceMs = NowMs();
            return;
        case DecodedInput::Kind::Key:
            ready.push_back(d);
            break;
        case DecodedInput::Kind::Beep:
            if (IsOn(Settings.Sound))
                Bell();
            break;
        }
    }
}

void TerminalBackend::TakeUpSignals()
{
    PendingSignals p = TakePendingSignals();
    if (p.terminate != 0)
        EndForTermination();
    if (p.stop) {
        Show();
        LeaveModes();
        StopHere();
        EnterModes();
    } else if (p.resumed) {
        // Stopped by someone else (SIGSTOP): the shell may have changed the
        // terminal meanwhile.
        EnterModes();
    }
    if (p.resized || p.stop || p.resumed)
        FollowWindowSize();
}

void TerminalBackend::SetCursor(int row0, int col0, CursorShape shape)
{
    cursor = CursorRequest{row0, col0, shape};
}

CursorPlacement TerminalBackend::PlacedCursor() const
{
    return {cursor.row0, cursor.col0, cursor.shape};
}

void TerminalBackend::Bell()
{
    WriteOut("\a");
}

bool TerminalBackend::RequestRows(int rows)
{
    if (!open || kind.linuxConsole || rows == view.rows)
        return false;
    int before = view.rows;
    WriteOut(ResizeRequestBytes(rows, view.cols));
    // A terminal that honours the request answers with SIGWINCH; one that
    // ignores it stays silent and keeps its size.
    int64_t until = NowMs() + ResizeAnswerMs;
    for (int64_t now = NowMs(); now < until && view.rows == before; now = NowMs()) {
        pollfd fd = {SignalWakeFd(), POLLIN, 0};
        if (poll(&fd, 1, int(until - now)) > 0)
            TakeUpSignals();
    }
    // The caller takes the new geometry up itself.
    newSizeToTakeUp = false;
    DisplaySizeChanged = false;
    return view.rows != before;
}

void TerminalBackend::ShowUserScreen(bool shown)
{
    if (!open || shown == userScreenShown)
        return;
    userScreenShown = shown;
    if (shown) {
        WriteOut(UserScreenBytes);
        return;
    }
    // kitty keeps key flags per screen: set them again rather than push.
    WriteOut(kind.enhancedKeys ? "\x1b[?1049h\x1b[=1;1u" : "\x1b[?1049h");
    ResetView(view, view.cols, view.rows);
}

void TerminalBackend::SuspendForChild()
{
    if (!open)
        return;
    Show();
    LeaveModes();
}

void TerminalBackend::ResumeAfterChild()
{
    if (!open)
        return;
    TakeBackForeground();
    EnterModes();
    FollowWindowSize();
}

void TerminalBackend::TakeBackForeground()
{
    // A shell killed while a job of its own had the terminal leaves that
    // job's group in the foreground: the editor would be stopped the moment
    // it set its modes. Taking the terminal from the background is allowed
    // only with SIGTTOU not acted on, and the shell is gone.
    const pid_t ours = getpgrp();
    const pid_t foreground = tcgetpgrp(in);
    if (foreground < 0 || foreground == ours)
        return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    sigaction(SIGTTOU, &ignore, &before);
    tcsetpgrp(in, ours);
    sigaction(SIGTTOU, &before, nullptr);
}

void TerminalBackend::WriteToUserScreen(const char* text)
{
    if (open)
        WriteOut(text);
}

void TerminalBackend::StartUserLine()
{
    // Blanks one short of the width reach the next line only when the cursor
    // is past the first column; the line it then returns to is cleared.
    // Autowrap goes on first, since the child may have turned it off.
    if (open)
        WriteOut("\x1b[?7h" + std::string(size_t(std::max(GridCols - 1, 0)), ' ') + "\r\x1b[K");
}

void TerminalBackend::WriteOut(const std::string& bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = write(out, p, left);
        if (n > 0) {
            p += n;
            left -= size_t(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return; // the terminal is gone; the hang-up follows
        }
    }
}
