// The standard file dialog: WinFileDlg over Qt's file dialog.
#pragma once

#include "platform/os2def.h"

// Styles (fl).
#define FDS_CENTER 0x00000001L
#define FDS_OPEN_DIALOG 0x00000100L
#define FDS_SAVEAS_DIALOG 0x00000200L

// The item holding the name that a DID_OK command takes (see win_modal.h).
#define DID_FILENAME_ED 258

// The dialog's record. Only the fields below cbSize ... szFullFile are
// read or written here; pointers are 64 bits wide, and cbSize must be
// sizeof(FILEDLG).
struct FILEDLG {
  ULONG cbSize;
  ULONG fl;
  ULONG ulUser;
  LONG lReturn;   // DID_OK or DID_CANCEL on return
  LONG lSRC;      // 0 on return
  PSZ pszTitle;   // null: "Open" or "Save as"
  PSZ pszOKButton;
  PFNWP pfnDlgProc;
  PSZ pszIType;
  PSZ* papszITypeList;
  PSZ pszIDrive;
  PSZ* papszIDriveList;
  HMODULE hMod;
  CHAR szFullFile[CCHMAXPATH];  // in: a name or a pattern, with or without folder; out: the full name chosen
  PSZ* papszFQFileName;
  ULONG ulFQFCount;
  USHORT usDlgId;
  SHORT x;
  SHORT y;
  SHORT sEAType;
};

// Runs the file dialog modally. szFullFile on entry names the folder to
// start in (none: the current directory) and either a file name to propose
// or a pattern ("*" and "?") that filters the names shown, ignoring case.
// OK puts the full name of the chosen file into szFullFile and DID_OK into
// lReturn; Cancel leaves szFullFile as it was and sets DID_CANCEL. A chosen
// name longer than szFullFile holds counts as Cancel. Returns a non-zero
// handle when the dialog ran (whichever button ended it), 0 when the record
// is unusable. FDS_CENTER centres it on the screen; own titles, buttons,
// type and drive lists and dialog procedures are not supported.
HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, FILEDLG* pfild);

// For layout checks: a column of the file dialog's detailed list (name,
// size, type, date), its width and the width its title and its rows need,
// in pels.
struct FILEDLGCOLUMN {
  LONG cx;
  LONG cxNeeded;
};

// Fills up to maxColumns records for the open file dialog `hwndFileDlg`;
// returns the number filled (0 when it is no file dialog, or while its
// folder has not been read yet).
ULONG PmQueryFileDlgColumns(HWND hwndFileDlg, FILEDLGCOLUMN* columns, ULONG maxColumns);
