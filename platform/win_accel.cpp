// Accelerator tables: a Qt key press looked up in the program's tables.
#include "platform/win_accel.h"

#include <QKeyEvent>

#include "platform/win_core.h"

namespace {

const ACCELTABLERES* FindTable(ULONG id) {
  for (ULONG i = 0; i < programAccelTableCount; i++)
    if (programAccelTables[i].id == id) return &programAccelTables[i];
  return nullptr;
}

}  // namespace

// Letters give AF_CHAR entries their character, upper case with Shift;
// F1 to F10 give the virtual keys. Control and Alt must match the entry's
// flags exactly, Shift too for a virtual key.
bool PmTranslateAccel(ULONG idTable, const QKeyEvent* event, USHORT* cmd) {
  const ACCELTABLERES* table = FindTable(idTable);
  if (!table) return false;
  Qt::KeyboardModifiers modifiers = event->modifiers();
  bool control = modifiers & Qt::ControlModifier;
  bool alt = modifiers & Qt::AltModifier;
  bool shift = modifiers & Qt::ShiftModifier;
  int key = event->key();
  USHORT character = 0;
  USHORT virtualKey = 0;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) character = static_cast<USHORT>((shift ? 'A' : 'a') + (key - Qt::Key_A));
  else if (key >= Qt::Key_F1 && key <= Qt::Key_F10) virtualKey = static_cast<USHORT>(VK_F1 + (key - Qt::Key_F1));
  else return false;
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
