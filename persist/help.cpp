// InitHelp, RequestHelp, ShowTutorialNotice, DestroyHelp.
#include "persist/help.h"

#include "persist/message.h"
#include "platform/help/win_help.h"
#include "platform/win/win_msgbox.h"
#include "platform/win/win_string.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"

char helpWindowTitle[20];
char helpLibraryName[20];

void InitHelp() {
  helpAvailable = 0;
  HELPINIT init{};
  init.cb = sizeof init;
  init.ulReturnCode = 0;
  init.pszTutorialName = nullptr;
  init.phtHelpTable = PMHELPTABLE(HELPTABLE_MAIN);
  init.hmodHelpTableModule = 0;
  init.hmodAccelActionBarModule = 0;
  init.idAccelTable = 0;
  init.idActionBar = 0;
  init.pszHelpWindowTitle = helpWindowTitle;
  init.fShowPanelId = 0;
  init.pszHelpLibraryName = helpLibraryName;

  if (WinLoadString(hab, NULLHANDLE, IDS_HELP_TITLE, sizeof helpWindowTitle, helpWindowTitle) == 0 ||
      WinLoadString(hab, NULLHANDLE, IDS_HELP_LIBRARY, sizeof helpLibraryName, helpLibraryName) == 0) {
    ShowMessage(hwndClient, MSG_STRING_FAILED, MB_OK | MB_ICONHAND, 0);
    return;
  }
  hwndHelpInstance = WinCreateHelpInstance(hab, &init);
  if (hwndHelpInstance == 0 || init.ulReturnCode != 0) {
    ShowMessage(hwndFrame, MSG_HELP_MANAGER_FAILED, MB_OK | MB_ICONHAND, 1);
    return;
  }
  if (!WinAssociateHelpInstance(hwndHelpInstance, hwndFrame)) {
    ShowMessage(hwndFrame, MSG_HELP_MANAGER_FAILED, MB_OK | MB_ICONHAND, 1);
    return;
  }
  helpAvailable = 1;
}

void RequestHelp(ULONG helpMessage) {
  if (!helpAvailable) return;
  if (LONGFROMMR(WinSendMsg(hwndHelpInstance, helpMessage, MPVOID, MPVOID)) != 0)
    ShowMessage(hwndClient, MSG_PANEL_FAILED, MB_OK | MB_ICONHAND, 0);
}

void ShowTutorialNotice() { ShowCaptionedMessage(hwndClient, MSG_NO_TUTORIAL, "Tutorial", MB_OK); }

void DestroyHelp() {
  if (hwndHelpInstance != 0) WinDestroyHelpInstance(hwndHelpInstance);
  hwndHelpInstance = 0;
  helpAvailable = 0;
}
