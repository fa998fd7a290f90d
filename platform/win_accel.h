// Accelerator tables: the resource format. A frame created with an
// accelerator table turns matching keys into WM_COMMAND for its client.
#pragma once

#include "platform/os2def.h"

// Key kinds and shift states of an entry.
#define AF_CHAR 0x0001
#define AF_VIRTUALKEY 0x0002
#define AF_SHIFT 0x0008
#define AF_CONTROL 0x0010
#define AF_ALT 0x0020

// Virtual keys used by accelerators.
#define VK_F1 0x20
#define VK_F2 0x21
#define VK_F3 0x22
#define VK_F4 0x23
#define VK_F5 0x24
#define VK_F6 0x25
#define VK_F7 0x26
#define VK_F8 0x27
#define VK_F9 0x28
#define VK_F10 0x29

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

// The program's accelerator tables (resources/).
extern const ACCELTABLERES programAccelTables[];
extern const ULONG programAccelTableCount;
