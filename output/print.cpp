// Printing: the default printer and its entry from the profile, its job
// properties from its driver, a queued device context with a space in 0.1 mm,
// and the chart drawn at its place on the page; why a print failed goes to
// the thread's failure record, for the Print command to tell.
#include "output/print.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "chart/draw_chart.h"
#include "chart/layout.h"
#include "dialogs/print_dialog.h"
#include "persist/message.h"
#include "platform/gpi/dev_context.h"
#include "platform/gpi/gpi_associate.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/gpi/gpi_transform.h"
#include "platform/prf/prf_profile.h"
#include "platform/win/win_dialog.h"
#include "platform/pm/pm_error.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/failure.h"
#include "state/state.h"

namespace {

// The value of a profile entry as an allocated text; null when it is missing,
// empty or unreadable.
char* QueryProfileText(PCSZ app, PCSZ key) {
  ULONG length = 0;
  if (!PrfQueryProfileSize(HINI_PROFILE, app, key, &length) || length == 0) return nullptr;
  char* text = static_cast<char*>(std::malloc(length));
  if (!text) return nullptr;
  if (PrfQueryProfileString(HINI_PROFILE, app, key, "", text, length) == 0) {
    std::free(text);
    return nullptr;
  }
  return text;
}

// Cuts text at the first c: the byte becomes 0, and the text after it is
// returned; null when text holds no c.
char* CutAt(char* text, char c) {
  char* found = std::strchr(text, c);
  if (!found) return nullptr;
  *found = '\0';
  return found + 1;
}

// Where the chart's lower left corner goes on a page of the given size, in
// 0.1 mm: centred, or at the left and top margins measured from the left and
// top edges of the printable area.
POINTL ChartPlacement(LONG pageWidth, LONG pageHeight) {
  double width = 100.0 * options.printWidthCm;
  double height = 100.0 * options.printHeightCm;
  double x = options.centerHorizontally ? (pageWidth - width) / 2 : 100.0 * options.printMarginLeftCm;
  double y = options.centerVertically ? (pageHeight - height) / 2
                                      : pageHeight - 100.0 * (static_cast<double>(options.printHeightCm) +
                                                              static_cast<double>(options.printMarginTopCm));
  return POINTL{TruncateToLong(x), TruncateToLong(y)};
}

// Draws the chart on a started job: the page size from the device, the
// placement as the model transform, then the chart in 0.1 mm.
void DrawChartOnPage(HDC hdc, HPS hps) {
  LONG caps[2] = {0, 0};
  DevQueryCaps(hdc, CAPS_WIDTH, 2, caps);
  POINTL page{caps[0], caps[1]};
  GpiConvert(hps, CVTC_DEVICE, CVTC_WORLD, 1, &page);
  POINTL placement = ChartPlacement(page.x, page.y);
  MATRIXLF matrix{};
  GpiTranslate(hps, &matrix, TRANSFORM_REPLACE, &placement);
  GpiSetModelTransformMatrix(hps, 9, &matrix, TRANSFORM_REPLACE);
  DrawChart(hps, 100.0 * options.printWidthCm, 100.0 * options.printHeightCm, 1);
}

}  // namespace

char* QueryDefaultPrinterName() {
  char* name = QueryProfileText("PM_SPOOLER", "PRINTER");
  if (!name) return nullptr;
  if (name[0] == ';' || !CutAt(name, ';')) {
    std::free(name);
    return nullptr;
  }
  return name;
}

namespace {

// QueryPrinterEntry on the entry's text, read already (null when missing).
char* SplitPrinterEntry(char* entry, PSZ* queueName, PSZ* driverName, PSZ* deviceName) {
  *queueName = *driverName = *deviceName = nullptr;
  if (!entry) return nullptr;
  // Three fields, each ended by ";": device (not empty), drivers (not empty), queues.
  char* drivers = entry[0] == ';' ? nullptr : CutAt(entry, ';');
  char* queues = drivers && drivers[0] != ';' ? CutAt(drivers, ';') : nullptr;
  char* rest = queues ? CutAt(queues, ';') : nullptr;
  if (!rest) {
    std::free(entry);
    return nullptr;
  }
  if (queues[0] != '\0') {
    CutAt(queues, ',');
    *queueName = queues;
  }
  CutAt(drivers, ',');
  *driverName = drivers;
  *deviceName = CutAt(drivers, '.');
  return entry;
}

}  // namespace

char* QueryPrinterEntry(PCSZ printerName, PSZ* queueName, PSZ* driverName, PSZ* deviceName) {
  char* entry = printerName ? QueryProfileText("PM_SPOOLER_PRINTER", printerName) : nullptr;
  return SplitPrinterEntry(entry, queueName, driverName, deviceName);
}

int QueryJobProperties(HAB hab, PCSZ driverName, PCSZ deviceName, PCSZ printerName, PDRIVDATA* jobProperties) {
  *jobProperties = nullptr;
  PDRIVDATA block = nullptr;
  LONG answer = DPDM_ERROR;
  LONG length = DevPostDeviceModes(hab, nullptr, driverName, deviceName, printerName, DPDM_CHANGEPROP);
  // A length below 0 other than the error answer is no length either.
  if (length > 0) {
    block = static_cast<PDRIVDATA>(std::calloc(1, static_cast<size_t>(length)));
    if (block) answer = DevPostDeviceModes(hab, block, driverName, deviceName, printerName, DPDM_CHANGEPROP);
  }
  if (answer == DPDM_ERROR) {
    std::free(block);
    return 0;
  }
  *jobProperties = block;
  return 1;
}

int PrintChart(HAB hab, PCSZ chosenPrinter) {
  PSZ queueName = nullptr, driverName = nullptr, deviceName = nullptr;
  PDRIVDATA jobProperties = nullptr;
  HDC hdc = NULLHANDLE;
  // Only what the calls of this print record tells why it failed.
  WinGetLastError(hab);
  ClearFailure();
  BeginPrintServiceLimit();

  char* printerName = chosenPrinter ? strdup(chosenPrinter) : QueryDefaultPrinterName();
  // A printer without an entry does not exist.
  char* entryText = printerName ? QueryProfileText("PM_SPOOLER_PRINTER", printerName) : nullptr;
  bool printerExists = entryText != nullptr;
  char* entry = SplitPrinterEntry(entryText, &queueName, &driverName, &deviceName);
  if (entry && QueryJobProperties(hab, driverName, deviceName, printerName, &jobProperties)) {
    char dataType[] = "PM_Q_STD";
    char comment[] = "Gpi Printing";
    char queueProcParams[] = "COL=C XFM=0";
    DEVOPENSTRUC open{queueName, driverName, jobProperties, dataType, comment, nullptr, queueProcParams,
                      nullptr, nullptr};
    hdc = DevOpenDC(hab, OD_QUEUED, "*", 9, reinterpret_cast<PDEVOPENDATA>(&open), NULLHANDLE);
  }
  std::free(entry);
  std::free(jobProperties);

  HPS hps = NULLHANDLE;
  BOOL associated = FALSE;
  if (hdc) {
    SIZEL pageSize{10000, 10000};
    hps = GpiCreatePS(hab, hdc, &pageSize, PU_LOMETRIC | GPIF_DEFAULT | GPIT_NORMAL | GPIA_NOASSOC);
    if (hps) associated = GpiAssociate(hps, hdc);
  }
  int result = 0;
  // Memory ran out for the page: for a drawing call, or for the end of the
  // page, which finishes the document.
  bool started = false, pageWithoutMemory = false;
  if (associated) {
    static const char documentName[] = "Print Job";
    LONG outCount = 0;
    started = DevEscape(hdc, DEVESC_STARTDOC, sizeof documentName, reinterpret_cast<const BYTE*>(documentName),
                        &outCount, nullptr) == DEV_OK;
    if (started) {
      // Only the drawing's calls record what follows. A page that lacks
      // what could not be drawn is not ended: closing the context drops it.
      WinGetLastError(hab);
      DrawChartOnPage(hdc, hps);
      pageWithoutMemory = WinGetLastError(hab) == PMERR_NO_MEMORY;
      BYTE jobNumber[2];
      outCount = sizeof jobNumber;
      result = !pageWithoutMemory && DevEscape(hdc, DEVESC_ENDDOC, 0, nullptr, &outCount, jobNumber) == DEV_OK;
    }
  }
  if (associated && !GpiAssociate(hps, NULLHANDLE)) result = 0;
  if (hps && !GpiDestroyPS(hps)) result = 0;
  if (hdc && DevCloseDC(hdc) != DEV_OK) result = 0;
  EndPrintServiceLimit();
  ERRORID error = WinGetLastError(hab);
  if (started && !result && error == PMERR_NO_MEMORY) pageWithoutMemory = true;
  if (pageWithoutMemory) {
    SetFailure(FAILURE_NO_MEMORY_FOR_PAGE, ENOMEM);
  } else if (!result) {
    char serviceStatus[64];
    ULONG messageId = MSG_PRINT_REFUSED;
    if (QueryPrintServiceRefusal(serviceStatus, sizeof serviceStatus)) messageId = MSG_PRINT_SERVICE_REFUSED;
    else if (error == PMERR_SPL_SPOOLER_NOT_INSTALLED) messageId = MSG_PRINT_NO_ANSWER;
    else if (!printerName) messageId = MSG_PRINT_NO_PRINTER;
    else if (!printerExists) messageId = MSG_PRINT_NO_SUCH_PRINTER;
    SetPrintFailure(messageId, printerName ? printerName : "", serviceStatus);
  }
  std::free(printerName);
  return result;
}

void RunPrintCommand(HWND hwndClient) {
  if (!graphTable.dataLoaded) return;
  if (!WinDlgBox(HWND_DESKTOP, hwndClient, PRINTDLGPROC, NULLHANDLE, DLG_PRINT, nullptr)) return;
  if (PrintChart(hab)) return;
  char text[256];
  FAILURE failure;
  QueryFailure(&failure);
  FormatFailure(&failure, text, sizeof text);
  WinMessageBox(HWND_DESKTOP, hwndClient, text, "Print", 0, MB_OK | MB_ICONHAND);
}
