/*
 * Command entry points for printing: two choose what PrintRun prints, one sends a form feed as a
 * printer run of its own, and four pass a layout setting to a shared number prompt.
 */
#include "print/print_commands.h"

#include "base/settings.h"
#include "base/text_utils.h"
#include "print/printer.h"
#include "ui/prompt_line.h"

#include <cstdio>

namespace {

constexpr int32_t HighestPrinterNumber = 200;

// Offers the setting's value; stores an answer in 0..200. 1 when changed.
int16_t AskPrinterNumber(const char* prompt, uint16_t& setting)
{
    // Room for the five digits of the largest uint16_t and the terminating zero.
    char answer[10];
    std::snprintf(answer, sizeof answer, "%u", unsigned(setting));
    if (PromptLine(prompt, answer, nullptr, int(sizeof answer), true) <= 0)
        return 0;
    const int32_t number = ParseNumber(answer);
    // Checked before the narrowing below, where 65536 would turn into 0; a refused number leaves
    // the setting alone.
    if (number < 0 || number > HighestPrinterNumber)
        return 0;
    setting = uint16_t(number);
    return 1;
}

} // namespace

int16_t PrintAllCommand()
{
    return PrintRun(false);
}

int16_t PrintBlockCommand()
{
    return PrintRun(true);
}

int16_t SendFormfeedCommand()
{
    StartPrinterRun();
    const bool sent = PrintChar(12);
    // EndPrinterRun stands first so that the run is ended even when the character was not sent.
    return EndPrinterRun() && sent ? 1 : 0;
}

int16_t SetPrintLeftMarginCommand()
{
    return AskPrinterNumber("Printer left margin [0..200]:", Settings.PrinterLeftMargin);
}

int16_t SetPrintPageLengthCommand()
{
    return AskPrinterNumber("Printer page length [0..200]:", Settings.PrinterPageLength);
}

int16_t SetPrintTopMarginCommand()
{
    return AskPrinterNumber("Printer top margin [0..200]:", Settings.PrinterTopMargin);
}

int16_t SetPrintBottomMarginCommand()
{
    return AskPrinterNumber("Printer bottom margin [0..200]:", Settings.PrinterBottomMargin);
}
