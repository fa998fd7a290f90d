// String and message tables: WinLoadString, WinLoadMessage.
#pragma once

#include "platform/os2def.h"

// Copies string `id` of the module's string table into `buffer`, cut to
// cchMax - 1 characters and terminated; returns the length copied, 0 when
// the string is missing (the buffer then holds an empty text).
LONG WinLoadString(HAB hab, HMODULE hmod, ULONG id, LONG cchMax, PSZ buffer);

// The same for message `id` of the module's message table.
LONG WinLoadMessage(HAB hab, HMODULE hmod, ULONG id, LONG cchMax, PSZ buffer);
