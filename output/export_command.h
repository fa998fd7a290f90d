// The Export command of the main window: its dialog, the file dialog, the
// export and the notice.
#pragma once

#include "platform/os2def.h"

// Export: while a graph is loaded, DLG_EXPORT, the save-as file dialog
// and the bitmap file, then the notice with the size. A name ending in
// .png, .pdf or .svg writes that format instead, as the command line does. A size that cannot be
// exported is reported, and nothing is asked or written; a file that cannot
// be written is reported under its name with the reason, and any old file of
// that name stays as it was.
void RunExportCommand(HWND hwndClient);
