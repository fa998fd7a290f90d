// Start-up step by step, the message loop, and the orderly end.
#include "app/startup.h"

#include <cstdio>
#include <cstring>

#include "app/graphicproc.h"
#include "persist/help.h"
#include "platform/pm/pm_error.h"
#include "platform/win/win_frame.h"
#include "platform/win/win_string.h"
#include "platform/win/win_window.h"
#include "resources/ids.h"
#include "state/state.h"

namespace {

const char className[] = "zeko";

struct StartFailure {
  ERRORID error;
  ULONG messageId;
};
const StartFailure startFailures[] = {{PMERR_NO_DISPLAY, MSG_START_NO_DISPLAY},
                                      {PMERR_NO_FILE_HANDLES, MSG_START_NO_DESCRIPTORS},
                                      {PMERR_NO_MEMORY, MSG_START_NO_MEMORY}};

// Tells on standard error, in one line, why the window cannot start: the
// reason the window services recorded, else that it cannot.
void TellStartFailure() {
  ERRORID error = WinGetLastError(hab);
  ULONG messageId = MSG_START_FAILED;
  for (const StartFailure& failure : startFailures)
    if (failure.error == error) messageId = failure.messageId;
  char text[256];
  WinLoadMessage(hab, NULLHANDLE, messageId, sizeof text, text);
  std::fprintf(stderr, "zeko: %s\n", text);
}

// A missing placement becomes the screen less a 4-pel border on every side;
// the arithmetic is the record's own 16 bits. The frame then goes where the
// placement lies within the screens' work areas: a window manager's panels
// and a placement saved on another screen keep no part of it off the
// screen. The record keeps the placement as it was.
void PlaceMainWindow() {
  if (options.placementValid == 0) {
    options.windowX = 4;
    options.windowY = 4;
    options.windowCx = static_cast<SHORT>(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - 8);
    options.windowCy = static_cast<SHORT>(WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 8);
  }
  RECTL frame{options.windowX, options.windowY, options.windowX + options.windowCx, options.windowY + options.windowCy};
  PmFitToWorkArea(&frame);
  WinSetWindowPos(hwndFrame, NULLHANDLE, frame.xLeft, frame.yBottom, frame.xRight - frame.xLeft,
                  frame.yTop - frame.yBottom, SWP_MOVE | SWP_SIZE | SWP_ACTIVATE);
}

}  // namespace

// A first argument too long for currentFileName is not cut down to a name
// that could be another file: it is kept aside, and the window creation
// reports it under its full name without loading anything.
int StartZeko(int argc, char** argv) {
  if (argc > 1) {
    fileOnCommandLine = 1;
    if (strlen(argv[1]) < sizeof currentFileName) strcpy(currentFileName, argv[1]);
    else overlongFileName = argv[1];
  }
  if (fileOnCommandLine && !overlongFileName) BeginCommandLineLoad();
  hab = WinInitialize(0);
  if (hab) hmq = WinCreateMsgQueue(hab, 0);
  if (!hab || !hmq || !WinRegisterClass(hab, className, GRAPHICPROC, CS_SIZEREDRAW, 0)) {
    TellStartFailure();
    EndZeko();
    return 0;
  }
  WinLoadString(hab, NULLHANDLE, IDS_TITLE, sizeof windowTitle, windowTitle);
  ULONG flags = frameCreateFlags;
  hwndFrame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, className, windowTitle, 0, NULLHANDLE, ID_MAIN_WINDOW,
                                 &hwndClient);
  if (!hwndFrame) {
    TellStartFailure();
    EndZeko();
    return 0;
  }
  PlaceMainWindow();
  InitHelp();
  return 1;
}

void RunMessageLoop() {
  QMSG qmsg;
  while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
}

int EndZeko() {
  EndCommandLineLoad();
  DestroyHelp();
  if (hwndFrame) WinDestroyWindow(hwndFrame);
  hwndFrame = 0;
  hwndClient = 0;
  if (hmq) WinDestroyMsgQueue(hmq);
  hmq = 0;
  BOOL ended = WinTerminate(hab);
  hab = 0;
  return ended ? 0 : 1;
}
