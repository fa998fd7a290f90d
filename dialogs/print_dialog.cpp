// The two output parameter dialogs share one procedure body over a table of
// their number fields and check boxes.
#include "dialogs/print_dialog.h"

#include <cstddef>
#include <iterator>

#include "dialogs/dialog_text.h"
#include "dialogs/option_checks.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"

namespace {

struct NumberField {
  USHORT id;
  float OptionsRecord::*field;
  int decimals;
};

struct ParameterDialog {
  const NumberField* numbers;
  size_t numberCount;
  const OptionCheck* checks;
  size_t checkCount;
};

const NumberField printNumbers[] = {
    {ID_WIDTH, &OptionsRecord::printWidthCm, 1},
    {ID_HEIGHT, &OptionsRecord::printHeightCm, 1},
    {ID_MARGIN_LEFT, &OptionsRecord::printMarginLeftCm, 1},
    {ID_MARGIN_TOP, &OptionsRecord::printMarginTopCm, 1},
};
const OptionCheck printChecks[] = {
    {ID_CENTER_HORIZONTALLY, &OptionsRecord::centerHorizontally},
    {ID_CENTER_VERTICALLY, &OptionsRecord::centerVertically},
};
const ParameterDialog printDialog = {printNumbers, std::size(printNumbers), printChecks, std::size(printChecks)};

const NumberField exportNumbers[] = {
    {ID_RESOLUTION, &OptionsRecord::bitmapDpi, 0},
    {ID_WIDTH, &OptionsRecord::bitmapWidthCm, 1},
    {ID_HEIGHT, &OptionsRecord::bitmapHeightCm, 1},
};
const ParameterDialog exportDialog = {exportNumbers, std::size(exportNumbers), nullptr, 0};

// Characters read back from each number field, and the most number fields
// a dialog has.
constexpr LONG NUMBER_TEXT_MAX = 19;
constexpr size_t NUMBER_FIELDS_MAX = 4;
static_assert(std::size(printNumbers) <= NUMBER_FIELDS_MAX && std::size(exportNumbers) <= NUMBER_FIELDS_MAX);

void InitParameterDialog(HWND hwnd, const ParameterDialog* dialog) {
  for (size_t i = 0; i < dialog->numberCount; i++) {
    const NumberField& number = dialog->numbers[i];
    char text[400];
    FormatFixed(text, sizeof text, options.*number.field, number.decimals);
    WinSetDlgItemText(hwnd, number.id, text);
  }
  ShowOptionChecks(hwnd, dialog->checks, dialog->checkCount);
}

// Reads every field, ends the dialog with 1 and then stores what was read;
// the items are still there until the procedure returns.
void ApplyParameterDialog(HWND hwnd, const ParameterDialog* dialog) {
  char texts[NUMBER_FIELDS_MAX][NUMBER_TEXT_MAX + 1];
  for (size_t i = 0; i < dialog->numberCount; i++) {
    WinQueryDlgItemText(hwnd, dialog->numbers[i].id, NUMBER_TEXT_MAX + 1, texts[i]);
  }
  WinDismissDlg(hwnd, 1);
  for (size_t i = 0; i < dialog->numberCount; i++) {
    options.*dialog->numbers[i].field = (float)ReadNumberText(texts[i]);
  }
  StoreOptionChecks(hwnd, dialog->checks, dialog->checkCount);
}

MRESULT ParameterDialogProc(const ParameterDialog* dialog, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      InitParameterDialog(hwnd, dialog);
      return MRFROMLONG(0);
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
          ApplyParameterDialog(hwnd, dialog);
          return MRFROMLONG(0);
        case DID_CANCEL:
          WinDismissDlg(hwnd, 0);
          return MRFROMLONG(0);
      }
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

}  // namespace

MRESULT PRINTDLGPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return ParameterDialogProc(&printDialog, hwnd, msg, mp1, mp2);
}

MRESULT EXPORTDLGPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return ParameterDialogProc(&exportDialog, hwnd, msg, mp1, mp2);
}
