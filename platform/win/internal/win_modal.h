// Internal to the stand-in platform: the modal run of a window, which
// dialogs, message boxes and the file and font dialogs share.
#pragma once

#include "platform/os2def.h"

// Runs the window modally (see the header comment); returns the result
// given to PmEndModal. When it ends, the window is hidden and its owner's
// window takes the input back. kind is one of the PMMODAL_ values of win_modal.h.
ULONG PmRunModal(HWND hwnd, ULONG kind);

// Ends the modal run of the window with the result; the nested loop returns
// once the current message has been handled.
bool PmEndModal(HWND hwnd, ULONG result);

// Destroys a standard dialog's window once its modal run is over and none
// of the dialog's handlers is running: the dialog goes at once rather than
// when Qt is back in its loop, and the heap's freed pages go back to the
// system, so that its memory is free for what the command does next (a
// file loaded, a chart drawn), which would not all reuse it.
void PmDestroyDialogWindow(HWND hwnd);

// The window whose modal run is the innermost one going on; 0 when none is.
HWND PmTopModalWindow();
