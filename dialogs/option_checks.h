// Check boxes of the settings dialogs that stand for 1-or-0 fields of the
// options: shown from the fields on opening, stored into them on OK.
#pragma once

#include <cstddef>

#include "platform/os2def.h"
#include "state/state.h"

struct OptionCheck {
  USHORT id;
  LONG OptionsRecord::*field;
};

// Checks each box whose field is set (the field's low 16 bits), in table order.
void ShowOptionChecks(HWND hwndDlg, const OptionCheck* checks, size_t count);

// Stores each box's state (low 16 bits of the reply) in its field, in table order.
void StoreOptionChecks(HWND hwndDlg, const OptionCheck* checks, size_t count);
