#include "search/regex_match.h"

#include "base/settings.h"
#include "search/search_state.h"
#include "search/text_index.h"
#include "text/buffer_ring.h"
#include "text/line_node.h"
#include "ui/messages.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <algorithm>
#include <cstring>
#include <pcre2.h>
#include <string>

namespace {

// A pattern that backtracks without end is stopped here: far more than any
// sensible pattern needs on a 512-character line, and a fraction of a second.
constexpr uint32_t MatchLimit = 1'000'000;
constexpr int GroupCount = 10;

struct CompiledPattern {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;
    pcre2_match_context* context = nullptr;
    std::string source; // the pattern text and options it was made from
    uint32_t options = 0;
};

CompiledPattern Pattern;

// The groups of the last kept match, copied out of the line they matched in,
// so the replacement can be built after the line is loaded for editing.
uint8_t KeptText[MaxLineBytes];
PCRE2_SIZE KeptGroups[GroupCount][2];
int KeptGroupCount = 0;
// The subject the last match was found in.
const uint8_t* MatchedText = nullptr;

// The cursor line as it was before a replace run changed it. From index
// `tailStart` on the line now holds the same text as this one does from
// `tailStart - shift`.
struct ReplacedLine {
    int32_t number = 0; // 0: none kept
    uint8_t text[MaxLineLength];
    int length = 0;
    int tailStart = 0;
    int shift = 0;
};

ReplacedLine Replaced;

const uint8_t* CursorLineText(int& length)
{
    length = NodeLength(CurrentBuffer.currentNode);
    return NodeText(CurrentBuffer.currentNode);
}

// Whether `text` is the kept line's changed form, with an unchanged tail
// from `first` on.
bool SearchesReplacedLine(const uint8_t* text, int length, int first)
{
    const ReplacedLine& r = Replaced;
    if (r.number == 0 || r.number != CurrentBuffer.currentLineNumber || first < r.tailStart)
        return false;
    const int tail = length - r.tailStart + 1;
    return tail >= 0 && r.tailStart - r.shift >= 1 &&
           std::memcmp(text + r.tailStart - 1, r.text + r.tailStart - r.shift - 1, size_t(tail)) ==
               0;
}

void FreePattern()
{
    pcre2_match_data_free(Pattern.match);
    pcre2_match_context_free(Pattern.context);
    pcre2_code_free(Pattern.code);
    Pattern = CompiledPattern{};
}

uint32_t CompileOptions()
{
    uint32_t options = 0;
    if (Flag(IgnoreCaseFlag) || Flag(UpperLowerFlag))
        options |= PCRE2_CASELESS;
    // UTF-8 text is matched as characters; a byte that is no part of a
    // character never stops the search, it only matches nothing. Words are
    // of every script, so \w, \d, \b and the classes follow the Unicode
    // properties.
    if (Utf8Text())
        options |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP;
    return options;
}

void ShowBadPattern(int error, PCRE2_SIZE offset)
{
    PCRE2_UCHAR reason[256];
    if (pcre2_get_error_message(error, reason, sizeof reason) < 0)
        std::strcpy(reinterpret_cast<char*>(reason), "unknown error");
    const std::string at = std::to_string(offset);
    ShowErrorBox(JoinMessage({"Bad pattern: ", reinterpret_cast<const char*>(reason), " at ", at}));
}

} // namespace

bool PrepareRegex()
{
    const std::string source(SearchString, size_t(SearchLength));
    const uint32_t options = CompileOptions();
    if (Pattern.code != nullptr && Pattern.source == source && Pattern.options == options)
        return true;
    FreePattern();
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                                     options, &error, &offset, nullptr);
    if (code == nullptr) {
        ShowBadPattern(error, offset);
        return false;
    }
    // Without JIT support the interpreter runs the same pattern.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    Pattern.code = code;
    Pattern.match = pcre2_match_data_create_from_pattern(code, nullptr);
    Pattern.context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(Pattern.context, MatchLimit);
    pcre2_set_depth_limit(Pattern.context, MatchLimit);
    Pattern.source = source;
    Pattern.options = options;
    return true;
}

RegexResult MatchRegex(const uint8_t* text, int length, int first, int last, int& start, int& count)
{
    int shift = 0;
    if (SearchesReplacedLine(text, length, first)) {
        shift = Replaced.shift;
        text = Replaced.text;
        length = Replaced.length;
        first -= shift;
        last -= shift;
    }
    MatchedText = text;
    const auto subject = reinterpret_cast<PCRE2_SPTR>(text);
    for (int from = first; from <= last + 1 && from <= length + 1; ++from) {
        // A UTF-8 search starts at a character, never inside one.
        if (Utf8Text())
            while (from <= length && (text[from - 1] & 0xC0) == 0x80)
                ++from;
        const int result = pcre2_match(Pattern.code, subject, size_t(length), size_t(from - 1), 0,
                                       Pattern.match, Pattern.context);
        if (result == PCRE2_ERROR_NOMATCH)
            return RegexResult::None;
        if (result < 0)
            return result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT ||
                           result == PCRE2_ERROR_JIT_STACKLIMIT
                       ? RegexResult::TooComplex
                       : RegexResult::None;
        const PCRE2_SIZE* groups = pcre2_get_ovector_pointer(Pattern.match);
        // \K can put a match's start after its end; such a match is empty.
        const int matchStart = int(groups[0]) + 1;
        const int matchEnd = std::max(int(groups[1]), matchStart - 1);
        if (matchEnd <= last) {
            start = matchStart + shift;
            count = matchEnd - matchStart + 1;
            return RegexResult::Found;
        }
        // The match runs past the part of the line searched: look for one
        // that starts later.
        from = std::max(from, matchStart);
    }
    return RegexResult::None;
}

void KeepRegexGroups()
{
    const uint8_t* text = MatchedText;
    const PCRE2_SIZE* groups = pcre2_get_ovector_pointer(Pattern.match);
    const uint32_t pairs = pcre2_get_ovector_count(Pattern.match);
    KeptGroupCount = int(std::min<uint32_t>(pairs, GroupCount));
    PCRE2_SIZE end = 0;
    for (int g = 0; g < KeptGroupCount; ++g) {
        KeptGroups[g][0] = groups[2 * g];
        KeptGroups[g][1] = groups[2 * g + 1];
        if (KeptGroups[g][0] != PCRE2_UNSET)
            end = std::max(end, std::max(KeptGroups[g][0], KeptGroups[g][1]));
    }
    std::memcpy(KeptText, text, std::min<size_t>(end, sizeof KeptText));
}

int ExpandReplacement(const char* replacement, int length, uint8_t* out, int capacity)
{
    int written = 0;
    auto put = [&](const uint8_t* bytes, size_t count) {
        const size_t room = size_t(capacity - written);
        count = std::min(count, room);
        std::memcpy(out + written, bytes, count);
        written += int(count);
    };
    auto group = [&](int g) {
        if (g >= KeptGroupCount || KeptGroups[g][0] == PCRE2_UNSET)
            return;
        const PCRE2_SIZE from = KeptGroups[g][0];
        const PCRE2_SIZE to = std::min<PCRE2_SIZE>(KeptGroups[g][1], sizeof KeptText);
        if (to > from)
            put(KeptText + from, to - from);
    };
    for (int i = 0; i < length; ++i) {
        const auto ch = uint8_t(replacement[i]);
        if (ch == '&') {
            group(0);
        } else if (ch == '\\' && i + 1 < length && replacement[i + 1] >= '0' &&
                   replacement[i + 1] <= '9') {
            group(replacement[++i] - '0');
        } else if (ch == '\\' && i + 1 < length &&
                   (replacement[i + 1] == '\\' || replacement[i + 1] == '&')) {
            const auto escaped = uint8_t(replacement[++i]);
            put(&escaped, 1);
        } else {
            put(&ch, 1);
        }
    }
    return written;
}

void KeepLineBeforeReplacing()
{
    if (Replaced.number == CurrentBuffer.currentLineNumber)
        return;
    int length = 0;
    const uint8_t* text = CursorLineText(length);
    Replaced.number = CurrentBuffer.currentLineNumber;
    Replaced.length = std::min(length, MaxLineLength);
    std::memcpy(Replaced.text, text, size_t(Replaced.length));
}

void MarkReplacementEnd()
{
    int length = 0;
    const uint8_t* text = CursorLineText(length);
    Replaced.tailStart = CursorTextIndex(text, length, CurrentBuffer.cursorCol, StoredTabWidth());
    Replaced.shift = length - Replaced.length;
}

void ForgetReplacedLine()
{
    Replaced.number = 0;
}
