// Window services of the stand-in platform: anchor block and message queue,
// window classes, window handles, messages and the message loop, focus and
// window texts. The standard frame window, painting and placement are in
// win_frame.h; message boxes, file dialogs and help have their own headers.
#pragma once

#include "platform/os2def.h"

// The desktop: parent of every top-level window.
#define HWND_DESKTOP ((HWND)1)

// Messages.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_SIZE 0x0007
#define WM_COMMAND 0x0020
#define WM_SYSCOMMAND 0x0021
#define WM_HELP 0x0022
#define WM_PAINT 0x0023
#define WM_CLOSE 0x0029
#define WM_QUIT 0x002A
#define WM_CONTROL 0x0030
#define WM_CHAR 0x007A

// WM_CHAR: mp1 holds the key flags in its low 16 bits (and the repeat count
// above them), mp2 the character in its low and the virtual key in its high
// 16 bits.
#define KC_CHAR 0x0001
#define KC_VIRTUALKEY 0x0002
#define KC_SHIFT 0x0008
#define KC_CTRL 0x0010
#define KC_ALT 0x0020
#define KC_KEYUP 0x0040

// Virtual keys of WM_CHAR: the keys a dialog or a chart handles, and the
// function keys.
#define VK_BACKSPACE 0x05
#define VK_TAB 0x06
#define VK_BACKTAB 0x07
#define VK_NEWLINE 0x08
#define VK_ESC 0x0F
#define VK_HOME 0x13
#define VK_LEFT 0x14
#define VK_UP 0x15
#define VK_RIGHT 0x16
#define VK_DOWN 0x17
#define VK_ENTER 0x1E
#define VK_F1 0x20
#define VK_F2 0x21
#define VK_F3 0x22
#define VK_F4 0x23
#define VK_F5 0x24
#define VK_F6 0x25
#define VK_F7 0x26
#define VK_F8 0x27
#define VK_F9 0x28
#define VK_F10 0x29

// System commands (WM_SYSCOMMAND, low 16 bits of mp1).
#define SC_CLOSE 0x8004

// Sources of WM_COMMAND (low 16 bits of mp2).
#define CMDSRC_PUSHBUTTON 1
#define CMDSRC_MENU 2
#define CMDSRC_ACCELERATOR 3
#define CMDSRC_OTHER 0

// Class styles.
#define CS_SIZEREDRAW 0x00000004L

// Window styles.
#define WS_VISIBLE 0x80000000L

// WinQueryWindow relations.
#define QW_PARENT 5
#define QW_OWNER 4

// Results of dialogs and message boxes that end with OK or Cancel.
#define DID_OK 1
#define DID_CANCEL 2

// One queued message.
struct QMSG {
  HWND hwnd;
  ULONG msg;
  MPARAM mp1;
  MPARAM mp2;
  ULONG time;
  POINTL ptl;
  ULONG reserved;
};

// Starts the program's use of the window services (the Qt application);
// returns the anchor block, or 0 when they cannot start, with the reason as
// the last error (pm_error.h). A display that cannot be opened ends the
// process with status 1, told in one line on standard error.
HAB WinInitialize(ULONG flOptions);

// Ends the use of the window services: destroys every window still open.
// Returns TRUE.
BOOL WinTerminate(HAB hab);

// Creates the thread's message queue (one per program here; cmsg is
// ignored, the queue grows as needed). Returns its handle.
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);

// Destroys the message queue and drops every message still in it.
BOOL WinDestroyMsgQueue(HMQ hmq);

// Registers a window class by name: its procedure and class style
// (CS_SIZEREDRAW repaints the whole window on every size change). Window
// words are not kept (cbWindowData must be 0). Registering a name again
// replaces the class.
BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData);

// Calls the window's procedure at once and returns its result; 0 for a
// handle that is not a window.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Queues a message for the window (0: for the queue itself, as WM_QUIT is);
// FALSE for a handle that is not a window.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Default processing: WM_CLOSE posts WM_QUIT, WM_SYSCOMMAND with SC_CLOSE
// sends WM_CLOSE to the window, WM_HELP asks the help manager for the help
// of item mp1 of the window (see win_help.h), and WM_CHAR with F1 asks it
// for the help of the window itself (TRUE when a help instance serves it);
// every other message gives 0.
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Waits for the next queued message while the platform's own events
// (painting, input) are handled. The filter window and the message range
// are not applied. Returns FALSE when the message is WM_QUIT.
BOOL WinGetMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast);

// WinPeekMsg options.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// Looks at the queue without waiting: the platform's own events that are
// pending (painting, input) are handled first, then the next queued message
// (WM_QUIT too) is copied into pqmsg (may be null) and, with PM_REMOVE,
// taken from the queue. FALSE when the queue is empty. The filter window and
// the message range are not applied.
BOOL WinPeekMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast, ULONG fl);

// Hands a queued message to its window's procedure; returns the result.
MRESULT WinDispatchMsg(HAB hab, const QMSG* pqmsg);

// The parent (QW_PARENT) or owner (QW_OWNER) of a window; 0 otherwise.
HWND WinQueryWindow(HWND hwnd, LONG lCode);

// Gives the window a new procedure and returns the one it had, to which the
// new one hands what it does not handle itself; null for a bad handle or
// procedure.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);

// The child of hwndParent with the given window id; 0 when there is none.
HWND WinWindowFromID(HWND hwndParent, ULONG id);

// The window id a window was created with.
USHORT WinQueryWindowUShortId(HWND hwnd);

// TRUE when the handle names a window that exists.
BOOL WinIsWindow(HAB hab, HWND hwnd);

// TRUE when the window and every window it lies in are shown; FALSE for a
// window without a face and for bad handles.
BOOL WinIsWindowVisible(HWND hwnd);

// Moves the keyboard focus to the window (and activates its top-level
// window).
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndNewFocus);

// The window with the keyboard focus; 0 when none of the program's has it.
HWND WinQueryFocus(HWND hwndDesktop);

// The active top-level window of the program (the topmost modal window while
// one runs); 0 when there is none.
HWND WinQueryActiveWindow(HWND hwndDesktop);

// Destroys a window and all its children; each gets WM_DESTROY, the parent
// before its children.
BOOL WinDestroyWindow(HWND hwnd);

// Replaces the window's text: the title of a top-level window, the text of
// an entry field, a static text or a button.
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);

// Copies the window's text into pszText, at most cchBufferMax - 1
// characters and the terminator; returns the number copied.
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pszText);
