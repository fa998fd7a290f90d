// Accelerator tables: the resource format. A frame created with an
// accelerator table turns matching keys (WM_CHAR) into WM_COMMAND for its
// client; the virtual keys are those of win_window.h.
#pragma once

#include "platform/os2def.h"
#include "platform/win/win_window.h"

// Key kinds and shift states of an entry.
#define AF_CHAR 0x0001
#define AF_VIRTUALKEY 0x0002
#define AF_SHIFT 0x0008
#define AF_CONTROL 0x0010
#define AF_ALT 0x0020

struct ACCEL {
  USHORT fs;   // AF_ values
  USHORT key;  // the character for AF_CHAR, the VK_ value for AF_VIRTUALKEY
  USHORT cmd;  // the WM_COMMAND id
};

struct ACCELTABLERES {
  ULONG id;
  ULONG codepage;
  const ACCEL* entries;
  ULONG count;
};

