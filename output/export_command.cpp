// The Export command: DLG_EXPORT, the bitmap size in pixels, the save-as file
// dialog, ExportBitmap and the notice of the saved size or of the failure.
#include "output/export_command.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <limits>

#include "dialogs/choose_file.h"
#include "dialogs/print_dialog.h"
#include "output/bitmap.h"
#include "output/chart_file.h"
#include "persist/message.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_filedlg.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/failure.h"
#include "state/state.h"

namespace {

// Shows message `id` of the message table, its placeholders filled from the
// arguments after `style`, in a box with an OK button.
void ShowExportMessage(HWND hwndOwner, ULONG id, PCSZ caption, ULONG style, ...) {
  char text[100];
  va_list arguments;
  va_start(arguments, style);
  FormatTableMessageList(id, text, sizeof text, arguments);
  va_end(arguments);
  WinMessageBox(HWND_DESKTOP, hwndOwner, text, caption, 0, style);
}

// Says under the file's name why the bitmap file was not written; a chart
// that could not be drawn and a replacement the user declined say nothing.
void ShowWriteFailure(HWND hwndOwner) {
  FAILURE failure;
  char text[100];
  if (QueryFailure(&failure) == FAILURE_FILE && FormatFailure(&failure, text, sizeof text))
    WinMessageBox(HWND_DESKTOP, hwndOwner, text, currentFileName, 0, MB_OK | MB_ICONEXCLAMATION);
}

// A PNG, PDF or SVG file of currentFileName, as the command line writes it
// at the export size and resolution, after the question before an existing
// file is replaced; then the notice of its size.
void ExportChartFile(HWND hwndClient, int format) {
  LONG width = 0, height = 0;
  if (!ComputeChartFileSize(format, options.bitmapWidthCm, options.bitmapHeightCm, options.bitmapDpi, &width,
                            &height)) {
    ShowExportMessage(hwndClient, format == CHART_FILE_PNG ? MSG_BITMAP_SIZE : MSG_PAGE_SIZE, "Export to file",
                      MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  ClearFailure();
  if (!MayReplaceFile(hwndClient)) return;
  if (!WriteChartFile(hab, currentFileName, format, width, height, options.bitmapDpi)) {
    ShowWriteFailure(hwndClient);
    return;
  }
  if (format == CHART_FILE_PNG)
    ShowExportMessage(hwndClient, MSG_BITMAP_SAVED, "Done", MB_OK, static_cast<int>(width), static_cast<int>(height));
  else
    ShowExportMessage(hwndClient, MSG_PAGE_SAVED, "Done", MB_OK, static_cast<double>(options.bitmapWidthCm),
                      static_cast<double>(options.bitmapHeightCm));
}

}  // namespace

void RunExportCommand(HWND hwndClient) {
  if (!graphTable.dataLoaded) return;
  if (!WinDlgBox(HWND_DESKTOP, hwndClient, EXPORTDLGPROC, NULLHANDLE, DLG_EXPORT, nullptr)) return;
  LONG width = 0, height = 0;
  if (!ComputeExportSize(options.bitmapWidthCm, options.bitmapHeightCm, options.bitmapDpi, &width, &height)) {
    ShowExportMessage(hwndClient, MSG_BITMAP_SIZE, "Export to bitmap file", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!ChooseFile(hwndClient, FDS_SAVEAS_DIALOG, "*.BMP")) return;
  int format = ChartFileFormat(currentFileName);
  if (format == CHART_FILE_PNG || format == CHART_FILE_PDF || format == CHART_FILE_SVG) {
    ExportChartFile(hwndClient, format);
    return;
  }
  if (!ExportBitmap(hab, NULLHANDLE, width, height, hwndClient)) {
    ShowWriteFailure(hwndClient);
    return;
  }
  ShowExportMessage(hwndClient, MSG_BITMAP_SAVED, "Done", MB_OK, static_cast<int>(width), static_cast<int>(height));
}
