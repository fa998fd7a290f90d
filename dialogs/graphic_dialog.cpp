// The Graphic dialog: loads every control from the options on opening and
// writes every option back, all at once, on OK.
#include "dialogs/graphic_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "dialogs/dialog_text.h"
#include "dialogs/option_checks.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"

namespace {

// The ids of the checked axis position buttons while the dialog is open.
SHORT xAxisChoice;
SHORT yAxisChoice;

// The six check boxes in the order they are set and read.
const OptionCheck checkFields[] = {
    {ID_USE_NEW_AXES, &OptionsRecord::useNewAxesValues}, {ID_DRAW_AXES, &OptionsRecord::drawAxes},
    {ID_BOX, &OptionsRecord::boxInsteadOfAxes},          {ID_DRAW_FRAME, &OptionsRecord::drawFrame},
    {ID_THICK_LINES, &OptionsRecord::thickLines},        {ID_DOCUMENT_AXES, &OptionsRecord::documentAxes},
};

struct ValueField {
  USHORT id;
  double OptionsRecord::*field;
};
const ValueField valueFields[] = {
    {ID_X_FROM, &OptionsRecord::xFrom},
    {ID_X_TO, &OptionsRecord::xTo},
    {ID_Y_FROM, &OptionsRecord::yFrom},
    {ID_Y_TO, &OptionsRecord::yTo},
};

// Characters read back from the value fields, the marker size and the titles.
constexpr LONG VALUE_TEXT_MAX = 254;
constexpr LONG MARKER_TEXT_MAX = 14;
constexpr LONG TITLE_TEXT_MAX = 254;

// The texts the value fields and the marker size were opened with. A field
// whose text is the same on OK was not edited and keeps its value exactly;
// only an edited one is read.
char shownValues[4][VALUE_TEXT_MAX + 1];
char shownMarker[MARKER_TEXT_MAX + 1];

void InitGraphicDialog(HWND hwnd) {
  ShowOptionChecks(hwnd, checkFields, std::size(checkFields));
  xAxisChoice = options.xAxisPosition;
  yAxisChoice = options.yAxisPosition;
  WinSendDlgItemMsg(hwnd, (USHORT)xAxisChoice, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  WinSendDlgItemMsg(hwnd, (USHORT)yAxisChoice, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  for (int i = 0; i < 4; i++) {
    FormatFieldNumber(shownValues[i], sizeof shownValues[i], options.*valueFields[i].field);
    WinSetDlgItemText(hwnd, valueFields[i].id, shownValues[i]);
  }
  snprintf(shownMarker, sizeof shownMarker, "%d", FIXEDINT(options.markerSize));
  WinSetDlgItemText(hwnd, ID_MARKER_SIZE, shownMarker);
  WinSetDlgItemText(hwnd, ID_X_TITLE, options.xAxisTitle ? options.xAxisTitle : "");
  WinSetDlgItemText(hwnd, ID_Y_TITLE, options.yAxisTitle ? options.yAxisTitle : "");
}

// A fresh heap copy of the text of `id`, at most `maxChars` characters; null
// when memory runs out.
char* CopyItemText(HWND hwnd, USHORT id, LONG maxChars) {
  char* text = (char*)malloc((size_t)maxChars + 1);
  if (text == nullptr) return nullptr;
  WinQueryDlgItemText(hwnd, id, maxChars + 1, text);
  return text;
}

void ApplyGraphicDialog(HWND hwnd) {
  StoreOptionChecks(hwnd, checkFields, std::size(checkFields));
  options.xAxisPosition = xAxisChoice;
  options.yAxisPosition = yAxisChoice;
  char values[4][VALUE_TEXT_MAX + 1];
  for (int i = 0; i < 4; i++) WinQueryDlgItemText(hwnd, valueFields[i].id, VALUE_TEXT_MAX + 1, values[i]);
  char marker[MARKER_TEXT_MAX + 1];
  WinQueryDlgItemText(hwnd, ID_MARKER_SIZE, sizeof marker, marker);
  free(options.xAxisTitle);
  free(options.yAxisTitle);
  options.xAxisTitle = CopyItemText(hwnd, ID_X_TITLE, TITLE_TEXT_MAX);
  options.yAxisTitle = CopyItemText(hwnd, ID_Y_TITLE, TITLE_TEXT_MAX);
  for (int i = 0; i < 4; i++) {
    if (strcmp(values[i], shownValues[i]) != 0) options.*valueFields[i].field = (double)(float)ReadNumberText(values[i]);
  }
  if (strcmp(marker, shownMarker) != 0) options.markerSize = MAKEFIXED((SHORT)ReadIntegerText(marker), 0);
}

}  // namespace

MRESULT GRAPHICDLGPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      InitGraphicDialog(hwnd);
      return MRFROMLONG(0);
    case WM_CONTROL: {
      SHORT id = (SHORT)SHORT1FROMMP(mp1);
      SHORT* choice = nullptr;
      if (id == ID_X_AXIS_DOWN || id == ID_X_AXIS_ORIGIN) choice = &xAxisChoice;
      if (id == ID_Y_AXIS_LEFT || id == ID_Y_AXIS_ORIGIN) choice = &yAxisChoice;
      if (choice != nullptr) {
        WinSendDlgItemMsg(hwnd, (USHORT)*choice, BM_SETCHECK, MPFROMSHORT(0), MPVOID);
        *choice = id;
        WinSendDlgItemMsg(hwnd, (USHORT)id, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
      }
      break;
    }
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
          ApplyGraphicDialog(hwnd);
          WinDismissDlg(hwnd, 1);
          return MRFROMLONG(0);
        case DID_CANCEL:
          WinDismissDlg(hwnd, 0);
          return MRFROMLONG(0);
      }
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

void RunGraphicCommand(HWND hwndOwner) {
  if (WinDlgBox(HWND_DESKTOP, hwndOwner, GRAPHICDLGPROC, NULLHANDLE, DLG_GRAPHIC, nullptr) != 0) {
    WinInvalidateRect(hwndOwner, nullptr, FALSE);
  }
}
