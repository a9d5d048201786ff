// The terminal key decoder: a byte stream decoded whole and the same bytes
// fed in pieces split at any points give the same keys. The first byte
// chooses the terminal profile, the next ones the split points.
#include "platform/terminal_key_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Got {
    DecodedInput::Kind kind;
    KeyCode key;
    bool pasted;
    bool operator==(const Got&) const = default;
};

// Takes everything the bytes fed so far make up; at the end of the input
// the Esc timeout passes, so nothing is left waiting.
void Drain(KeyDecoder& decoder, std::vector<Got>& out, bool atEnd)
{
    for (;;) {
        DecodedInput d = decoder.Next(false);
        if (d.kind == DecodedInput::Kind::NeedMore && atEnd)
            d = decoder.Next(true);
        if (d.kind == DecodedInput::Kind::Nothing || d.kind == DecodedInput::Kind::NeedMore)
            return;
        out.push_back({d.kind, d.key, d.pasted});
    }
}

KeyDecoderProfile ProfileOf(uint8_t bits)
{
    KeyDecoderProfile profile;
    profile.eraseByte = (bits & 1) ? 0x08 : 0x7F;
    profile.linuxConsole = bits & 2;
    profile.shiftedF1F2AsF11F12 = bits & 4;
    profile.ctrlLettersApart = bits & 8;
    profile.keypadAsNumLockOn = bits & 16;
    return profile;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const KeyDecoderProfile profile = ProfileOf(data[0]);
    const size_t cutCount = std::min<size_t>(data[1] % 16, size - 2);
    const uint8_t* cuts = data + 2;
    const char* bytes = reinterpret_cast<const char*>(data + 2 + cutCount);
    const size_t length = size - 2 - cutCount;

    KeyDecoder whole;
    whole.SetProfile(profile);
    std::vector<Got> wholeKeys;
    whole.Feed(bytes, length);
    Drain(whole, wholeKeys, true);

    KeyDecoder pieces;
    pieces.SetProfile(profile);
    std::vector<Got> pieceKeys;
    size_t at = 0;
    for (size_t i = 0; i < cutCount && at < length; ++i) {
        const size_t piece = std::min<size_t>(1 + cuts[i] % 32, length - at);
        pieces.Feed(bytes + at, piece);
        at += piece;
        Drain(pieces, pieceKeys, false);
    }
    pieces.Feed(bytes + at, length - at);
    Drain(pieces, pieceKeys, true);

    if (wholeKeys != pieceKeys)
        std::abort();
    return 0;
}
