// Profile services: PrfQueryProfileSize, PrfQueryProfileString and
// PrfWriteProfileString on the process's profile (HINI_PROFILE).
//
// The profile lives in memory for the run of the process. The spooler's
// entries come from CUPS until they are written:
//   "PM_SPOOLER" / "PRINTER"          "<queue>;" of the default destination
//   "PM_SPOOLER_PRINTER" / "<queue>"  "<device URI>;CUPS.<make and model>;<queue>;"
//                                     of the destination of that name
// Without a default destination, or without a scheduler to ask, none exists;
// a scheduler that cannot be reached or stops answering makes the query fail
// within a few seconds with PMERR_SPL_SPOOLER_NOT_INSTALLED (WinGetLastError).
#pragma once

#include "platform/os2def.h"

// The user and system profiles together; the only profile handle here.
#define HINI_PROFILE ((HINI)0)

// The length of the value of pszApp / pszKey in bytes, terminator included,
// into *pulReqLen. FALSE (and *pulReqLen 0) when there is no such entry.
BOOL PrfQueryProfileSize(HINI hini, PCSZ pszApp, PCSZ pszKey, ULONG* pulReqLen);

// Copies the value of pszApp / pszKey (or pszDefault when there is none)
// into pBuffer, cut to cchBufferMax - 1 bytes and terminated. Returns the
// number of bytes stored, terminator included; 0 when nothing could be
// stored (no buffer, bad handle, no entry and no default).
ULONG PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, PVOID pBuffer,
                            ULONG cchBufferMax);

// Sets pszApp / pszKey to pszData. A null pszData removes the key, a null
// pszKey removes every key of the application; a removed entry stays absent
// (it does not fall back to CUPS). TRUE on success.
BOOL PrfWriteProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszData);
