// Internal to the stand-in platform: what the dialog services share.
#pragma once

#include "platform/os2def.h"

// Gives the input back to the owner's window after a modal window closed.
void PmActivateOwner(HWND hwndOwner);
