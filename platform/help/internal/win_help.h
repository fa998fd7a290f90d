// Internal to the stand-in platform: help requests of the window services.
#pragma once

#include "platform/os2def.h"

// Help for item idItem of the window's top-level window (a Help button, a
// WM_HELP): the item's panel from the window's subtable, else the window's
// extended help panel, else the associated frame's. False when no help
// instance serves the window.
bool PmHelpRequest(HWND hwnd, USHORT idItem);
