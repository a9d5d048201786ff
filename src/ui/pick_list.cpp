#include "ui/pick_list.h"

#include "base/events.h"
#include "base/settings.h"
#include "display/popups.h"
#include "display/video.h"
#include "input/command_reader.h"
#include "ui/messages.h"

#include <algorithm>
#include <cctype>
#include <cstring>

const char* PickListItem(const PickListBox& box, int number, int& length)
{
    if (box.itemLength > 0) {
        length = box.itemLength;
        return box.items + size_t(number - 1) * size_t(box.itemLength);
    }
    const char* item = box.items;
    for (int n = 1; n < number; ++n)
        item += 1 + uint8_t(*item);
    length = uint8_t(*item);
    return item + 1;
}

namespace {

// The box as it is drawn, in screen cells, and what is visible inside it.
struct PickGeometry {
    ScreenRect box;
    int insideHeight;  // item rows
    int insideWidth;   // columns of an item row: a blank, then the text
    const char* title; // what fits of the title; nullptr for none
};

PickGeometry Measure(const PickListBox& box)
{
    PickGeometry g{};
    int titleLength = box.title ? int(std::strlen(box.title)) : 0;
    int top = std::clamp(box.top, 1, std::max(1, ScreenRowsInUse - 2));
    int bottom = std::min(top + box.count + 1, ScreenRowsInUse);
    int left = box.left;
    int right = left + std::max(box.width, titleLength) + 4;
    // A box that would stick out to the right moves left; one wider than the
    // output window (or the screen, since it changed its size) is cut to it,
    // items and title with it.
    const int edge = std::min(OutputWindow.right, ScreenColumns);
    if (right > edge) {
        left -= right - edge;
        right = edge;
    }
    left = std::max(left, std::min(OutputWindow.left, edge));
    g.box = ScreenRect{left, top, right, bottom};
    g.insideHeight = bottom - top - 1;
    g.insideWidth = right - left - 1;
    g.title = box.title;
    int titleRoom = g.box.Width() - 5;
    if (box.title && titleLength > titleRoom)
        g.title = box.title + (titleLength - titleRoom); // the end of a path says most
    return g;
}

void DrawItemRow(const PickListBox& box, const PickGeometry& g, int row, int item, int selected)
{
    DrawColor = item == selected ? Settings.MenuSelectColor : Settings.MenuColor;
    SetWritePosition(1, row);
    if (item > box.count) {
        WriteText("", 0, g.insideWidth);
        return;
    }
    int length = 0;
    const char* text = PickListItem(box, item, length);
    WriteText(" ", 1, 1);
    if (box.glyphItems)
        WriteText(text, length, g.insideWidth - 1);
    else
        WriteUtf8Text(text, length, g.insideWidth - 1);
}

void DrawAllItems(const PickListBox& box, const PickGeometry& g, int selected, int row)
{
    int first = selected - row + 1;
    for (int k = 1; k <= g.insideHeight; ++k)
        DrawItemRow(box, g, k, first + k - 1, selected);
    PlaceCursor(1, row);
}

void Recolour(const PickGeometry& g, int oldRow, int newRow)
{
    SetWritePosition(1, oldRow);
    SetAttributes(Settings.MenuColor, g.insideWidth);
    SetWritePosition(1, newRow);
    SetAttributes(Settings.MenuSelectColor, g.insideWidth);
    PlaceCursor(1, newRow);
}

// First-letter search over fixed-length items: a letter pressed again
// steps through the items that start with it and stays on the last one.
int FirstLetterMove(const PickListBox& box, int selected, uint8_t ch)
{
    auto matches = [&](int item) {
        int length = 0;
        const char* text = PickListItem(box, item, length);
        return length > 0 && std::tolower(uint8_t(text[0])) == std::tolower(ch);
    };
    if (matches(selected))
        return selected < box.count && matches(selected + 1) ? 1 : 0;
    for (int item = 1; item <= box.count; ++item)
        if (matches(item))
            return item - selected;
    return 0;
}

bool OpenBox(const PickListBox& box, const PickGeometry& g)
{
    const char* title = g.title ? g.title : "";
    return PopupOpen(g.box.left, g.box.top, g.box.right, g.box.bottom, box.title ? 2 : 5, title);
}

// The list open on top of the screen, for a change of the screen's size.
struct OpenList {
    const PickListBox& box;
    PickGeometry& g;
    int& selected;
    int& row;
    int& shownFirst;
    int popup;   // its place in the pop-up stack
    bool closed; // its box could not be opened again
    OpenList* below;
};

OpenList* TopList = nullptr;

} // namespace

void RefitOpenPickList()
{
    OpenList* list = TopList;
    if (list == nullptr || list->closed || list->popup != PopupDepth - 1)
        return;
    PopupClose();
    list->g = Measure(list->box);
    if (!OpenBox(list->box, list->g)) {
        list->closed = true;
        return;
    }
    list->row = std::clamp(list->row, 1, std::max(1, list->g.insideHeight));
    DrawAllItems(list->box, list->g, list->selected, list->row);
    list->shownFirst = 0; // and again on the loop's next pass, which knows no old row
}

int PickList(PickListBox& box)
{
    if (box.count < 1)
        return 0;
    PickGeometry g = Measure(box);
    const uint8_t savedColour = DrawColor;
    if (!OpenBox(box, g))
        return ShowOutOfMemory();
    if (box.title)
        SetCursorShape(0);

    int s = box.selected;
    int r = s;
    int d = 0;
    int shownRow = 0;
    int shownFirst = 0; // first visible item; 0 until drawn
    int result = 0;
    OpenList open{box, g, s, r, shownFirst, PopupDepth - 1, false, TopList};
    TopList = &open;
    for (;;) {
        const int height = g.insideHeight;
        int next = s + d;
        r += d;
        if (next > box.count) {
            next = box.count;
            if (box.wrap)
                next = r = 1;
        }
        if (next < 1) {
            next = 1;
            if (box.wrap) {
                next = box.count;
                r = height;
            }
        }
        d = next - s;
        s = next;
        r = std::clamp(r, 1, std::min(height, s));
        // Whenever the first visible item changes the list scrolls, also
        // when a wrap round a list longer than the box lands on row 1.
        if (s - r + 1 != shownFirst) {
            DrawAllItems(box, g, s, r);
            shownFirst = s - r + 1;
        } else if (d != 0) {
            Recolour(g, shownRow, r);
        }
        d = 0;
        shownRow = r;

        CommandId command = GetCommand(MessageMode);
        // A box that could not be had again after a change of the screen's
        // size takes no pick: the list ends as with Esc.
        if (open.closed)
            command = CommandId::Escape;
        bool done = false;
        switch (command) {
        case CommandId::CursorDown:
            d = 1;
            break;
        case CommandId::CursorUp:
            d = -1;
            break;
        case CommandId::PageDown:
            d = height - 1;
            break;
        case CommandId::PageUp:
            d = 1 - height;
            break;
        case CommandId::BeginFile:
        case CommandId::BeginLine:
        case CommandId::BeginWindow:
            d = 1 - s;
            break;
        case CommandId::EndFile:
        case CommandId::EndLine:
        case CommandId::EndWindow:
            d = box.count - s;
            break;
        case CommandId::CursorLeft:
        case CommandId::CursorRight:
            done = box.title == nullptr;
            break;
        case CommandId::Return:
            result = s;
            done = true;
            break;
        case CommandId::Escape:
            done = true;
            break;
        case CommandId::InsertChar: {
            uint8_t ch = uint8_t(std::toupper(CurrentEvent.ch));
            if (ch == ' ') {
                d = 1;
            } else if (box.hotkeys) {
                const char* hotkeys = box.hotkeys;
                int known = int(strnlen(hotkeys, size_t(box.count)));
                const void* at = ch ? std::memchr(hotkeys, ch, size_t(known)) : nullptr;
                if (at) {
                    s = result = int(static_cast<const char*>(at) - hotkeys) + 1;
                    done = true;
                }
            } else if (box.itemLength > 0) {
                d = FirstLetterMove(box, s, ch);
            }
            break;
        }
        default:
            break;
        }
        if (done) {
            box.lastCommand = command;
            break;
        }
    }

    box.selected = s;
    TopList = open.below;
    if (!open.closed)
        PopupClose();
    DrawColor = savedColour;
    if (box.title)
        SetCursorShape(1);
    return result;
}
