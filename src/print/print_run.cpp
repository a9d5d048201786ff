// A print run: the lines in pages of PrinterPageLength, each with its top
// margin, every line with its left margin, a form feed after each page.

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "edit/block_shape.h"
#include "files/file_writer.h"
#include "input/command_reader.h"
#include "input/key_reader.h"
#include "print/print_commands.h"
#include "print/printer.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "ui/messages.h"

namespace {

constexpr uint8_t FormFeed = 12;

struct PageLayout {
    int body; // text lines a page holds; 0: no paging
    int top;  // empty lines at the top of each page
};

PageLayout LayoutFromSettings()
{
    const int body = int(Settings.PrinterPageLength) - int(Settings.PrinterTopMargin) -
                     int(Settings.PrinterBottomMargin);
    if (body <= 0)
        return PageLayout{0, 0};
    return PageLayout{body, int(Settings.PrinterTopMargin)};
}

bool EscapePressed()
{
    return KeyAvailable() && GetCommand(MessageMode) == CommandId::Escape;
}

// The cursor line's text the run prints, as the bytes of its columns.
LineSlice TextToPrint(bool blockOnly)
{
    static uint8_t bytes[MaxLineBytes];
    ColumnRange columns{1, CurrentLine.length};
    if (blockOnly)
        columns = BlockColumnsOnLine();
    if (columns.last < columns.first)
        return LineSlice{bytes, 0};
    return LineSlice{bytes, ColumnsToStored(CurrentLine.text + columns.first - 1,
                                            columns.last - columns.first + 1, bytes, MaxLineBytes)};
}

// Prints the lines of the range; true when every one was printed.
bool PrintLines(const LineRange& range, bool blockOnly, const PageLayout& page)
{
    if (range.last < range.first)
        return true;
    MoveToLine(range.first);
    int k = 1;
    PrintNewlines(page.top);
    for (int32_t line = range.first;; ++line) {
        if (PrinterFailed || EscapePressed())
            return false;
        for (unsigned i = 0; i < Settings.PrinterLeftMargin; ++i)
            PrintChar(' ');
        const LineSlice text = TextToPrint(blockOnly);
        for (int i = 0; i < text.length; ++i) {
            PrintChar(text.text[i]);
            // A form feed in the text starts a page: the rest of its line
            // is on the new page but is not counted there.
            if (text.text[i] == FormFeed) {
                k = 0;
                PrintNewlines(page.top);
            }
        }
        PrintNewlines(1);
        ++k;
        if (page.body > 0 && k > page.body) {
            k = 1;
            PrintChar(FormFeed);
            PrintNewlines(page.top);
        }
        if (line >= range.last || !MoveDown())
            return !PrinterFailed;
    }
}

} // namespace

int16_t PrintRun(bool blockOnly)
{
    const int32_t remembered = CurrentBuffer.currentLineNumber;
    const PageLayout page = LayoutFromSettings();
    if (blockOnly && !BlockHere())
        return 0;
    StartPrinterRun();
    ShowStatusMessage("Press ESCape to stop");
    bool completed = PrintLines(OutputRange(blockOnly), blockOnly, page);
    if (completed && IsOn(Settings.PrintFinalFormfeed))
        PrintChar(FormFeed);
    // A spooler that failed leaves the run incomplete, whatever was written.
    completed = EndPrinterRun() && completed;
    MoveToLine(remembered);
    StatusDirty = true;
    TextDirty = true;
    return completed ? 1 : 0;
}
