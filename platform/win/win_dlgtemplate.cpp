// Looking up the program's dialog templates and mapping dialog units to pels.
#include "platform/win/win_dlgtemplate.h"

#include "platform/win/win_resource.h"

// Only the program's own module (0) holds templates.
const DLGTEMPLATE* FindDialogTemplate(HMODULE hmod, ULONG id) {
  if (hmod != NULLHANDLE) return nullptr;
  const MODULERESOURCES& module = PmModuleResources();
  for (ULONG i = 0; i < module.dialogCount; i++) {
    if (module.dialogs[i].id == id) return &module.dialogs[i];
  }
  return nullptr;
}

// Both conversions truncate toward zero; an item's edges are converted one by
// one, so items that touch in dialog units touch in pels.
LONG DialogUnitsToPelsX(const DLGUNITS* units, LONG x) {
  return x * units->cxChar / 4;
}

LONG DialogUnitsToPelsY(const DLGUNITS* units, LONG y) {
  return y * units->cyChar / 8;
}
