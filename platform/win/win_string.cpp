// String and message tables over the program's resource data.
#include "platform/win/win_string.h"

#include <cstring>

#include "platform/win/win_resource.h"

namespace {

LONG LoadText(const RESTEXT* table, ULONG count, ULONG id, LONG cchMax, PSZ buffer) {
  if (buffer == nullptr || cchMax <= 0) return 0;
  buffer[0] = '\0';
  for (ULONG i = 0; i < count; i++) {
    if (table[i].id != id) continue;
    size_t length = strlen(table[i].text);
    if (length > (size_t)(cchMax - 1)) length = (size_t)(cchMax - 1);
    memcpy(buffer, table[i].text, length);
    buffer[length] = '\0';
    return (LONG)length;
  }
  return 0;
}

}  // namespace

// Only the program's own module (0) holds resources here.
LONG WinLoadString(HAB, HMODULE hmod, ULONG id, LONG cchMax, PSZ buffer) {
  if (hmod != NULLHANDLE) return 0;
  const MODULERESOURCES& module = PmModuleResources();
  return LoadText(module.strings, module.stringCount, id, cchMax, buffer);
}

// The message table the same way; there are no message files of their own.
LONG WinLoadMessage(HAB, HMODULE hmod, ULONG id, LONG cchMax, PSZ buffer) {
  if (hmod != NULLHANDLE) return 0;
  const MODULERESOURCES& module = PmModuleResources();
  return LoadText(module.messages, module.messageCount, id, cchMax, buffer);
}
