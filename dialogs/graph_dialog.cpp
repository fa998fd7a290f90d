// The Graph dialog. Its radio buttons do not check themselves: the procedure
// keeps one checked button per group and applies the three choices to the
// graph's slot on OK or Save.
#include "dialogs/graph_dialog.h"

#include "data/rewrite.h"
#include "persist/message.h"
#include "platform/gpi/gpi_color.h"
#include "platform/gpi/gpi_ps.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"

namespace {

// A group of radio buttons: its item ids and the offset from style code to
// id. The first button of each group stands for the lowest code.
struct RadioGroup {
  SHORT firstId;
  SHORT lastId;
  SHORT codeOffset;
};
const RadioGroup colorGroup = {ID_COLOR_FIRST, ID_COLOR_LAST, ID_COLOR_FIRST - CLR_WHITE};
const RadioGroup lineTypeGroup = {ID_LINE_FIRST, ID_LINE_LAST, ID_LINE_FIRST - LINETYPE_DOT};
const RadioGroup markerGroup = {ID_MARKER_FIRST, ID_MARKER_LAST, ID_MARKER_FIRST - MARKSYM_DEFAULT};

// The checked button of each group while the dialog is open.
SHORT colorChoice;
SHORT lineTypeChoice;
SHORT markerChoice;

void CheckButton(HWND hwnd, SHORT id, USHORT state) {
  WinSendDlgItemMsg(hwnd, (USHORT)id, BM_SETCHECK, MPFROMSHORT(state), MPVOID);
}

// Moves the check of a group to the clicked button; a click on the checked
// button unchecks and rechecks it, so it stays checked.
MRESULT ClickRadio(HWND hwnd, SHORT id) {
  SHORT* choice = nullptr;
  if (id >= colorGroup.firstId && id <= colorGroup.lastId) choice = &colorChoice;
  if (id >= lineTypeGroup.firstId && id <= lineTypeGroup.lastId) choice = &lineTypeChoice;
  if (id >= markerGroup.firstId && id <= markerGroup.lastId) choice = &markerChoice;
  if (choice == nullptr) return MRFROMLONG(0);
  CheckButton(hwnd, *choice, 0);
  *choice = id;
  CheckButton(hwnd, *choice, 1);
  return MRFROMLONG(0);
}

MRESULT InitGraphDialog(HWND hwnd) {
  const GraphSlot* slot = &graphTable.slots[editedGraphIndex];
  WinSetDlgItemText(hwnd, ID_FILE_NAME, slot->fileName ? slot->fileName : "");
  colorChoice = (SHORT)(slot->color + colorGroup.codeOffset);
  lineTypeChoice = (SHORT)(slot->lineType + lineTypeGroup.codeOffset);
  markerChoice = (SHORT)(slot->markerSymbol + markerGroup.codeOffset);
  CheckButton(hwnd, colorChoice, 1);
  CheckButton(hwnd, lineTypeChoice, 1);
  CheckButton(hwnd, markerChoice, 1);
  // A non-zero result keeps the focus on the colour button.
  return MRFROMLONG(WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, (USHORT)colorChoice)));
}

void ApplyGraphDialog() {
  GraphSlot* slot = &graphTable.slots[editedGraphIndex];
  slot->color = colorChoice - colorGroup.codeOffset;
  slot->lineType = lineTypeChoice - lineTypeGroup.codeOffset;
  slot->markerSymbol = markerChoice - markerGroup.codeOffset;
  slot->markersOn = markerChoice != markerGroup.firstId ? 1 : 0;
}

// Save: the choice is applied and written into the data file. When the file
// cannot be rewritten the slot keeps its old style, a box says why, and the
// dialog stays open. Returns whether the file was written. A table is never
// written: the choice is applied for this run, and a box says so.
bool SaveGraphDialog(HWND hwnd) {
  GraphSlot* slot = &graphTable.slots[editedGraphIndex];
  const GraphSlot before = *slot;
  ApplyGraphDialog();
  if (slot->tableSeparator != 0) {
    ShowCaptionedMessage(hwnd, MSG_TABLE_STYLE_KEPT, slot->fileName, MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  if (RewriteDirectives(editedGraphIndex)) return true;
  slot->color = before.color;
  slot->lineType = before.lineType;
  slot->markerSymbol = before.markerSymbol;
  slot->markersOn = before.markersOn;
  ShowSaveFailure(hwnd, MSG_STYLE_NOT_SAVED, slot->fileName);
  return false;
}

}  // namespace

MRESULT GRAPHDLGPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return InitGraphDialog(hwnd);
    case WM_CONTROL:
      return ClickRadio(hwnd, (SHORT)SHORT1FROMMP(mp1));
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
          ApplyGraphDialog();
          WinDismissDlg(hwnd, 1);
          return MRFROMLONG(0);
        case ID_SAVE:
          if (SaveGraphDialog(hwnd)) WinDismissDlg(hwnd, 1);
          return MRFROMLONG(0);
        case DID_CANCEL:
          WinDismissDlg(hwnd, 0);
          return MRFROMLONG(0);
      }
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

void RunGraphCommand(HWND hwndOwner, ULONG commandId) {
  editedGraphIndex = (SHORT)(commandId - IDM_GRAPH_FIRST);
  if (editedGraphIndex >= graphTable.graphCount) return;
  if (WinDlgBox(HWND_DESKTOP, hwndOwner, GRAPHDLGPROC, NULLHANDLE, DLG_GRAPH, nullptr) != 0) {
    WinInvalidateRect(hwndOwner, nullptr, FALSE);
  }
}
