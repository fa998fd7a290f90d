// Printing the chart on the default printer: the printer's name, entry and
// job properties from the profile and its driver, and the print itself.
#pragma once

#include "platform/os2def.h"
#include "platform/spl/dev_printer.h"

// The default printer's name: "PM_SPOOLER" / "PRINTER" up to its first ";".
// An allocated text (release it with free), or null when there is none.
char* QueryDefaultPrinterName();

// The printer's entry ("PM_SPOOLER_PRINTER" / printerName), split in place
// into its fields: *queueName, *driverName and *deviceName point into the
// returned text (release it with free), or are null when absent. Null when
// the entry is missing or malformed; the outputs are then not to be used.
char* QueryPrinterEntry(PCSZ printerName, PSZ* queueName, PSZ* driverName, PSZ* deviceName);

// The driver's job properties for the device: 1 and an allocated block in
// *jobProperties (release it with free), or 0 and null.
int QueryJobProperties(HAB hab, PCSZ driverName, PCSZ deviceName, PCSZ printerName, PDRIVDATA* jobProperties);

// Prints the chart once on the printer `printerName` (null: the default
// printer) at the size and place the
// print options give. Non-zero when the job was started, drawn, ended (the
// queue took it) and every handle released without error; 0 otherwise, and
// the failure (state/failure.h) is then a FAILURE_PRINT with
// its MSG_PRINT_* message, naming the printer where there is one, or a
// FAILURE_NO_MEMORY_FOR_PAGE when memory ran out for the page, which is then
// not sent. Shows nothing.
int PrintChart(HAB hab, PCSZ printerName = nullptr);

// Print: while a graph is loaded, DLG_PRINT, then PrintChart; a print
// that fails shows why in a message box, a print that succeeds shows nothing.
void RunPrintCommand(HWND hwndClient);
