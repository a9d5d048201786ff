// The key decoder: terminal input bytes in, PC (character, scan code) pairs out.
//
// It understands what xterm and its kin, VTE terminals, kitty (legacy and
// its keyboard protocol), rxvt, tmux and the Linux console send, with and
// without xterm's modifyOtherKeys. Bytes are kept across reads, so a
// sequence split over two reads is still one key; when the bytes end inside
// what may be a longer sequence the decoder waits, and the caller says when
// the Esc timeout has passed: a lone ESC is then the Esc key, ESC and one
// byte an Alt key. A sequence it does not know is dropped whole, never
// typed as text. Between bracketed-paste markers every byte is text.
#pragma once

#include "base/key_event.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct DecodedInput {
    enum class Kind : uint8_t {
        Nothing,  // no bytes left
        NeedMore, // the bytes end inside a possible sequence: wait, or time out
        Key,
        Beep, // a character the editor cannot store was typed
    };
    Kind kind = Kind::Nothing;
    KeyCode key = 0;
    bool pasted = false; // the key came inside a bracketed paste
    char32_t text = 0;   // under utf8: the character beyond ASCII it typed
};

struct KeyDecoderProfile {
    uint8_t eraseByte = 0x7F;  // what the Backspace key sends (the tty's erase character)
    bool linuxConsole = false; // TERM=linux: CSI P is Pause, not F1
    // rxvt and the Linux console send Shift-F1 and Shift-F2 as the bytes of
    // F11 and F12; the key map binds the shifted keys, so those win.
    bool shiftedF1F2AsF11F12 = false;
    // Most terminals send 08h for Ctrl-H and Ctrl-Backspace alike; it reads
    // as Ctrl-H, whose command (Backspace) loses less than deleting a word.
    // Once the terminal shows that it tells Ctrl-letter keys apart (xterm's
    // modifyOtherKeys or the kitty protocol sent one), 08h is Ctrl-Backspace.
    bool ctrlLettersApart = false;
    // xterm, asked not to let NumLock change the keypad, sends the keypad's
    // SS3 codes in either NumLock state; they read as with NumLock on, as
    // most users keep it: digits, and keypad 0 and . as Pad0 and PadDot.
    // Elsewhere (rxvt, the console) those codes come with NumLock off only.
    bool keypadAsNumLockOn = false;
    // The text is UTF-8: a character beyond ASCII is delivered as itself
    // (with its CP437 code, or '?', as the pair), not as its CP437 code.
    bool utf8Text = false;
};

class KeyDecoder {
  public:
    void SetProfile(const KeyDecoderProfile& p) { profile = p; }

    void Feed(const char* bytes, size_t count);

    // The next input from the bytes fed so far. With timedOut, bytes that
    // could still grow into a longer sequence are taken as they stand.
    DecodedInput Next(bool timedOut = false);

    bool InPaste() const { return pasting; }
    // Drops every byte not decoded yet and ends any paste.
    void Clear();

  private:
    // Drops the rest of a sequence that grew too long, through its final byte.
    void SkipRunaway();

    KeyDecoderProfile profile;
    std::string buffer;
    size_t pos = 0;        // first byte not decoded yet
    bool skipping = false; // inside a runaway sequence
    bool pasting = false;
    bool pasteAfterCr = false; // an LF right after a pasted CR ends the same line
};
