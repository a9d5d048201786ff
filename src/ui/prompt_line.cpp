#include "ui/prompt_line.h"

#include "base/events.h"
#include "base/macro_state.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/popups.h"
#include "display/video.h"
#include "input/command_reader.h"
#include "text/buffer_ring.h"
#include "text/line_columns.h"
#include "text/line_node.h"
#include "ui/messages.h"

#include <algorithm>
#include <cstring>

namespace {

// Where the prompt is shown, and how it is left again.
struct PromptLayout {
    bool boxed = false;
    bool onStatusLine = false;
    ScreenRect savedWindow; // restored after the status-line form
    CellPosition savedPosition;
    CellPosition field; // start of the input field in the output window
    int rowEnd = 0;     // last column of the field's row
};

PromptLayout LayOut(const char* prompt, int promptLength, int& usable)
{
    PromptLayout layout;
    if (ScreenUpdatesOff)
        return layout;
    int right = std::min(std::max(promptLength, usable) + 3, ScreenColumns);
    int top = PopupTopRow(2);
    CellPosition promptAt;
    if (PopupOpen(1, top, right, top + 3, 0, "")) {
        layout.boxed = true;
        layout.rowEnd = OutputWindow.Width();
        promptAt = CellPosition{1, 1};
        layout.field = CellPosition{1, 2};
        usable = std::min(usable, layout.rowEnd);
    } else {
        layout.onStatusLine = true;
        layout.savedWindow = OutputWindow;
        layout.savedPosition = WritePosition;
        StatusDirty = true;
        int width = MoveToStatusLine();
        promptAt = WritePosition;
        layout.rowEnd = promptAt.column + width - 1;
        layout.field = CellPosition{promptAt.column + promptLength, promptAt.row};
        usable = std::clamp(width - promptLength, 0, usable);
    }
    SetWritePosition(promptAt.column, promptAt.row);
    WriteUtf8Text(prompt, promptLength, layout.rowEnd - promptAt.column + 1);
    return layout;
}

void TakeDown(const PromptLayout& layout)
{
    if (layout.boxed) {
        PopupClose();
    } else if (layout.onStatusLine) {
        OutputWindow = layout.savedWindow;
        WritePosition = layout.savedPosition;
    }
}

// The scrap's first line, queued for typing.
void StuffFirstScrapLine()
{
    if (ScrapBuffer == NullAddr)
        return;
    const FileBuffer& scrap = BufferAt(ScrapBuffer);
    if (scrap.lineCount == 0)
        return;
    PoolAddr first = Node(scrap.endMarker)->next;
    StuffText(reinterpret_cast<const char*>(NodeText(first)), NodeLength(first));
}

// Under utf8 the field is edited by characters: where the one before the
// cursor starts, and how many bytes the one at it takes. Under cp437 each
// byte is a character.
int PreviousCharStart(const char* buffer, int cursor)
{
    if (!Utf8Text())
        return cursor - 1;
    const auto* text = reinterpret_cast<const uint8_t*>(buffer);
    int start = 0;
    while (start < cursor) {
        const int next = start + CharBytesAt(text + start, cursor - start);
        if (next >= cursor)
            break;
        start = next;
    }
    return start;
}

int CharBytes(const char* buffer, int cursor, int length)
{
    return CharBytesAt(reinterpret_cast<const uint8_t*>(buffer) + cursor, length - cursor);
}

// The screen columns the first `bytes` of the field take.
int FieldColumns(const char* buffer, int bytes)
{
    if (!Utf8Text())
        return bytes;
    TextChar columns[MaxLineLength];
    return BytesToColumns(reinterpret_cast<const uint8_t*>(buffer), bytes, columns, MaxLineLength);
}

// Under utf8: puts a typed character's bytes in at the cursor, or over the
// character there; nothing when they do not fit the field. Returns the
// bytes put in.
int PutTypedChar(char* buffer, int& length, int cursor, int usable, bool insert)
{
    uint8_t bytes[MaxTextCharBytes];
    const int count = EncodeTextChar(TypedChar(CurrentEvent), bytes);
    const int replaced = insert ? 0 : CharBytes(buffer, cursor, length);
    if (count == 0 || length - replaced + count > usable)
        return 0;
    std::memmove(buffer + cursor + count, buffer + cursor + replaced,
                 size_t(length - cursor - replaced));
    std::memcpy(buffer + cursor, bytes, size_t(count));
    length += count - replaced;
    return count;
}

} // namespace

int PromptLine(const char* prompt, char* buffer, char* history, int size, bool digitsOnly)
{
    if (size < 1)
        return -1;
    uint8_t savedColor = DrawColor;
    int promptLength = int(std::strlen(prompt));
    if (history) {
        std::strncpy(buffer, history, size_t(size - 1));
        buffer[size - 1] = 0;
    }
    int usable = size - 1;
    buffer[usable] = 0;
    SetCursorShape(1);
    DrawColor = Settings.PromptColor;
    int length = int(std::strlen(buffer));
    int cursor = length;

    PromptLayout layout = LayOut(prompt, promptLength, usable);
    // A default answer stands out until the first key is handled.
    if (length > 0)
        DrawColor = Settings.BlockColor;

    int handled = 0;
    for (;;) {
        length = std::min(length, usable);
        cursor = std::clamp(cursor, 0, length);
        if (handled > 0)
            DrawColor = Settings.PromptColor;
        if (!ScreenUpdatesOff) {
            SetWritePosition(layout.field.column, layout.field.row);
            WriteUtf8Text(buffer, length, layout.rowEnd - layout.field.column + 1);
            PlaceCursor(layout.field.column + FieldColumns(buffer, cursor), layout.field.row);
        }

        CommandId command = GetCommand(PromptMode);
        switch (command) {
        case CommandId::BeginLine:
            cursor = 0;
            break;
        case CommandId::CursorLeft:
            cursor = PreviousCharStart(buffer, cursor);
            break;
        case CommandId::CursorRight:
            cursor += cursor < length ? CharBytes(buffer, cursor, length) : 1;
            break;
        case CommandId::EndLine:
            cursor = length;
            break;
        case CommandId::Backspace:
            if (cursor > 0) {
                const int start = PreviousCharStart(buffer, cursor);
                std::memmove(buffer + start, buffer + cursor, size_t(length - cursor + 1));
                length -= cursor - start;
                cursor = start;
            }
            break;
        case CommandId::DelChar:
            if (cursor < length) {
                const int bytes = CharBytes(buffer, cursor, length);
                std::memmove(buffer + cursor, buffer + cursor + bytes,
                             size_t(length - cursor - bytes + 1));
                length -= bytes;
            }
            break;
        case CommandId::DeleteLine:
            length = 0;
            break;
        case CommandId::DelToEol:
            length = cursor;
            break;
        case CommandId::InsertChar: {
            if (handled == 0)
                length = cursor = 0;
            uint8_t ch = CurrentEvent.ch;
            if (digitsOnly && (ch < '0' || ch > '9'))
                break;
            bool insert = IsOn(Settings.InsertMode);
            if (Utf8Text()) {
                cursor += PutTypedChar(buffer, length, cursor, usable, insert);
                break;
            }
            // The slot after the usable length takes a character typed at
            // the end of a full field; the next clamp drops it.
            if (insert)
                std::memmove(buffer + cursor + 1, buffer + cursor, size_t(length - cursor));
            buffer[cursor] = char(ch);
            if (cursor == length || insert)
                ++length;
            ++cursor;
            break;
        }
        case CommandId::ToggleInsert:
            Toggle(Settings.InsertMode);
            SetCursorShape(1);
            StatusDirty = true;
            break;
        case CommandId::Paste:
            StuffFirstScrapLine();
            continue;
        case CommandId::InsertFileName:
            StuffText(CurrentBuffer.FileName, int(std::strlen(CurrentBuffer.FileName)));
            continue;
        case CommandId::MacroPause:
            // The user answers from the keyboard; Enter gives the macro back
            // its turn.
            PauseMacro();
            continue;
        case CommandId::Return:
            buffer[length] = 0;
            if (history)
                std::memcpy(history, buffer, size_t(length) + 1);
            DrawColor = savedColor;
            TakeDown(layout);
            return length;
        case CommandId::Escape:
            DrawColor = savedColor;
            TakeDown(layout);
            return -1;
        default:
            // Keys without a meaning here do not count as handled.
            continue;
        }
        ++handled;
    }
}
