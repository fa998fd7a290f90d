// ChooseFile: the file dialog of File, Open and File, Export.
#include "dialogs/choose_file.h"

#include <cstring>

#include "platform/dos/dos_file.h"
#include "platform/win/win_filedlg.h"
#include "platform/win/win_window.h"
#include "state/state.h"

int ChooseFile(HWND owner, ULONG kind, const char* initial) {
  FILEDLG fild;
  memset(&fild, 0, sizeof fild);
  fild.cbSize = sizeof fild;
  fild.fl = kind | FDS_CENTER;
  strncpy(fild.szFullFile, initial, sizeof fild.szFullFile - 1);
  // What the dialog covered is put back from what the window last showed,
  // so the chart is not drawn again unless a command changes it.
  if (WinFileDlg(HWND_DESKTOP, owner, &fild)) {
    // The folder of the name in the dialog becomes the current directory;
    // names here use "/" between folders.
    char folder[CCHMAXPATH];
    memcpy(folder, fild.szFullFile, sizeof folder);
    if (char* last = strrchr(folder, '/')) {
      *last = '\0';
      DosSetCurrentDir(folder[0] ? folder : "/");
    }
  }
  if (fild.lReturn == DID_OK) {
    memcpy(currentFileName, fild.szFullFile, sizeof currentFileName);
    return 1;
  }
  return 0;
}
