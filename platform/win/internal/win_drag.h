// Internal to the stand-in platform: a drag of local files as the drag
// information of win_drag.h, for the client window's drag and drop events
// and for tests.
#pragma once

#include "platform/win/win_drag.h"

// Sends `message` (DM_DRAGOVER or DM_DROP) to the window with drag
// information for the `count` files (full names, in the local encoding),
// and returns the answer. The drag information lives only during the call.
MRESULT PmSendFileDrag(HWND hwnd, ULONG message, const char* const* files, int count);

// Drags the URLs (local files as file: URLs, or anything else) over the
// middle of a client window and drops them there, as a file manager's drag
// does: returns 1 when the window took the drag (and the drop followed), 0
// when it refused it. For tests.
int PmDropOnClient(HWND hwnd, const char* const* urls, int count);
