// The help manager: help instances over a help library file, association
// with a frame window, the help messages, and F1 answered from the
// program's help tables.
//
// The library is a text file of this program's own format:
//   lines starting with "#" are comments;
//   ":title <text>" names the library (shown on the index page);
//   ":panel <id> <title>" starts a panel; the lines up to the next panel are
//   its text, a blank line separating paragraphs;
//   ":using <id>" and ":keys <id>" name the panels that "using help" and
//   "keys help" show.
// A library named without a folder is looked for beside the program, then in
// the current directory.
#pragma once

#include "platform/os2def.h"
#include "platform/win/win_resource.h"

// Help messages, sent to the help instance; each replies 0 on success or an
// HMERR_ error code.
#define HM_DISPLAY_HELP 0x0222  // mp1 a panel id; 0: the panel on using help
#define HM_EXT_HELP 0x0223      // the active window's extended help panel
#define HM_HELP_INDEX 0x022A    // the library's index
#define HM_KEYS_HELP 0x022C     // the keys help panel

// Error codes (HELPINIT ulReturnCode, replies to help messages).
#define HMERR_NO_ERROR 0
#define HMERR_OPEN_LIB_FILE 0x00001001
#define HMERR_BAD_LIB_FILE 0x00001002
#define HMERR_NO_HELP_TABLE 0x00001003
#define HMERR_PANEL_NOT_FOUND 0x00001004
#define HMERR_NO_ASSOCIATION 0x00001005

// A help table given by resource id: the id in the low 16 bits, 0xFFFF in
// the high 16 bits.
typedef const HELPTABLEENTRY* PHELPTABLE;
#define PMHELPTABLE(id) ((PHELPTABLE)(uintptr_t)(0xFFFF0000u | (USHORT)(id)))

struct HELPINIT {
  ULONG cb;                // sizeof(HELPINIT)
  ULONG ulReturnCode;      // out: HMERR_ code
  PSZ pszTutorialName;     // not supported; must be null
  PHELPTABLE phtHelpTable; // PMHELPTABLE(id) of a table of the program's resources
  HMODULE hmodHelpTableModule;
  HMODULE hmodAccelActionBarModule;
  ULONG idAccelTable;
  ULONG idActionBar;
  PSZ pszHelpWindowTitle;
  ULONG fShowPanelId;      // ignored: panel ids are not shown
  PSZ pszHelpLibraryName;
};

// Creates a help instance: reads the library and finds the help table. A
// library that cannot be opened or read, or a table that does not exist,
// still gives an instance, with the error in ulReturnCode. Returns 0 only for
// a record that is not usable.
HWND WinCreateHelpInstance(HAB hab, HELPINIT* phinitHMInitStructure);

// Associates the instance with a frame window and the windows it owns
// (hwndHelpInstance 0 ends the association). FALSE for bad handles.
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);

// Ends the association and closes the help window.
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);

// For tests: the panel the instance's help window shows now, 0 when it is
// not shown, PMHELP_INDEX when it shows the index.
#define PMHELP_INDEX 0xFFFF
ULONG PmQueryHelpPanel(HWND hwndHelpInstance);

// For tests: the instance's help window, 0 before it first showed a page.
// Escape (WM_CHAR) and WM_CLOSE close it. Its page is its FID_CLIENT window,
// the page's scroll bars are FID_VERTSCROLL and FID_HORZSCROLL.
HWND PmQueryHelpWindow(HWND hwndHelpInstance);
