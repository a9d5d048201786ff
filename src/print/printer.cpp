/*
 * Sends a run's bytes through one shared handle; the first failure latches PrinterFailed, so later
 * writes return early and the run shows one error box.
 */
#include "print/printer.h"

#include "base/settings.h"
#include "platform/dos_files.h"
#include "platform/printer_pipe.h"
#include "ui/messages.h"

int PrinterHandle;
bool PrinterFailed;

namespace {

void Fail()
{
    PrinterFailed = true;
    ShowErrorBox("Printer error.");
}

} // namespace

void InitPrinter()
{
    PrinterHandle = -1;
    PrinterFailed = false;
}

void StartPrinterRun()
{
    PrinterFailed = false;
    PrinterHandle = OpenPrinter(Settings.PrinterFile, Settings.PrinterCommand);
    if (PrinterHandle < 0)
        Fail();
}

bool EndPrinterRun()
{
    // ClosePrinter comes before the PrinterFailed test, so an open handle is closed even after a
    // failed write, without a second box.
    if (PrinterHandle >= 0 && !ClosePrinter(PrinterHandle) && !PrinterFailed)
        Fail();
    // A repeated call then closes nothing.
    PrinterHandle = -1;
    return !PrinterFailed;
}

bool PrintChar(uint8_t byte)
{
    if (PrinterFailed)
        return false;
    size_t written = 0;
    if (DosWrite(PrinterHandle, &byte, 1, written) != 0 || written != 1) {
        Fail();
        return false;
    }
    return true;
}

void PrintNewlines(int n)
{
    for (int i = 0; i < n; ++i)
        if (!PrintChar('\r') || !PrintChar('\n'))
            return;
}
