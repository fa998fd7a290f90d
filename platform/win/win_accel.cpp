// Accelerator tables: a key (WM_CHAR) looked up in the program's tables.
#include "platform/win/win_accel.h"

#include "platform/win/internal/win_accel.h"
#include "platform/win/win_resource.h"

namespace {

const ACCELTABLERES* FindTable(ULONG id) {
  const MODULERESOURCES& module = PmModuleResources();
  for (ULONG i = 0; i < module.accelTableCount; i++)
    if (module.accelTables[i].id == id) return &module.accelTables[i];
  return nullptr;
}

}  // namespace

// A character entry takes the character as it came (a capital with Shift);
// a virtual key entry the key. Ctrl and Alt must match the entry's flags
// exactly, Shift too for a virtual key. Released keys match nothing.
bool PmTranslateAccel(ULONG idTable, MPARAM mp1, MPARAM mp2, USHORT* cmd) {
  const ACCELTABLERES* table = FindTable(idTable);
  USHORT flags = SHORT1FROMMP(mp1);
  if (!table || (flags & KC_KEYUP)) return false;
  bool control = flags & KC_CTRL;
  bool alt = flags & KC_ALT;
  bool shift = flags & KC_SHIFT;
  USHORT character = (flags & KC_CHAR) ? SHORT1FROMMP(mp2) : 0;
  USHORT virtualKey = (flags & KC_VIRTUALKEY) ? SHORT2FROMMP(mp2) : 0;
  for (ULONG i = 0; i < table->count; i++) {
    const ACCEL& entry = table->entries[i];
    if (((entry.fs & AF_CONTROL) != 0) != control || ((entry.fs & AF_ALT) != 0) != alt) continue;
    bool match = (entry.fs & AF_VIRTUALKEY) ? virtualKey && entry.key == virtualKey && ((entry.fs & AF_SHIFT) != 0) == shift
                                            : (entry.fs & AF_CHAR) && character && entry.key == character;
    if (match) {
      *cmd = entry.cmd;
      return true;
    }
  }
  return false;
}
