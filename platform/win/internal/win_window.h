// Internal to the stand-in platform: the window records behind the HWND
// handles, window classes, the handling of posted messages and Qt's events,
// and the keys as messages. Application code never includes this.
//
// How a service builds its windows on the core (dialogs, message boxes, the
// file dialog and the frame all do it this way):
//
//   * Every window is a WindowRecord made by PmCreateWindowRecord: its
//     procedure, the Qt widget that shows it, parent (HWND_DESKTOP for a
//     top-level window), owner, window id and class name. The record
//     remembers the widget and the widget carries the handle, so
//     PmWindowFromWidget finds the window of any Qt widget (or of its
//     nearest ancestor that has one).
//   * A dialog registers its frame as a top-level record (parent
//     HWND_DESKTOP, owner the dialog's owner, id the template id, procedure
//     the dialog procedure or WinDefDlgProc) and then each item as a child
//     record (parent the dialog frame, id the item id). WinWindowFromID then
//     finds items by id, WinSetWindowText / WinQueryWindowText read and
//     write the text of the usual Qt widgets (line edits, labels, buttons,
//     top-level titles), and WinSendMsg(hwndDlg, ...) reaches the dialog
//     procedure. Items with behaviour of their own (buttons answering
//     BM_SETCHECK) get a procedure of their own; null means
//     WinDefWindowProc.
//   * Qt signals of the items become messages: a push button click sends
//     WM_COMMAND (id, CMDSRC_PUSHBUTTON) to its dialog, and so on.
//   * The modal run: show nothing yourself; call PmRunModal(hwnd, kind) (internal/win_modal.h). It
//     makes the window application-modal (other windows keep painting but
//     take no input), shows it, hands it to the test hook, and runs a nested
//     loop over Qt's events and the posted messages until PmEndModal(hwnd,
//     result) is called; it returns that result. The caller destroys the
//     window afterwards (WinDestroyWindow).
//   * F1 help: WinQueryActiveWindow gives the dialog frame, whose id selects
//     the help subtable; WinQueryFocus gives the focused item, whose id
//     (WinQueryWindowUShortId) selects the panel. A Help button sends
//     WM_HELP with its own id to its dialog; the default processing hands it
//     to the help hook (PmSetHelpHook), which the help manager installs.
#pragma once

#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/os2def.h"

struct WindowRecord {
  HWND hwnd = 0;
  PFNWP proc = nullptr;     // null: WinDefWindowProc
  QPointer<QWidget> widget;  // the widget that shows the window, if any
  HWND parent = 0;
  HWND owner = 0;
  ULONG id = 0;
  std::string className;
  bool ownsWidget = false;  // delete the widget with the window
  // Modal run state.
  bool modalRunning = false;
  bool modalEnded = false;
  ULONG modalResult = 0;
  // The text of a window without a widget.
  std::string text;
  // Free for the service that made the window (dialog state and the like).
  void* user = nullptr;
};

// A resource text with "~" marking the mnemonic as Qt shows it ("&"; a
// literal "&" doubled), and back.
QString PmMnemonicToQt(const char* text);
std::string PmMnemonicFromQt(const QString& text);

// Makes a window record and returns its handle. The widget may be null
// (windows without a face, like the help instance); when ownsWidget is true
// the widget is deleted with the window. Sends nothing.
HWND PmCreateWindowRecord(PFNWP proc, QWidget* widget, HWND parent, HWND owner, ULONG id, const char* className,
                          bool ownsWidget);

// The record of a handle; null when the handle names no window.
WindowRecord* PmWindowRecord(HWND hwnd);

// The window shown by the widget or its nearest ancestor that shows one.
HWND PmWindowFromWidget(const QWidget* widget);

// The procedure and style of a registered class; false when unknown.
bool PmQueryClass(const char* className, PFNWP* proc, ULONG* classStyle);

// Raises the widget's top-level window and asks the window system to give
// it the input; nothing while that window is not shown.
void PmActivate(QWidget* widget);

// Dispatches the first queued message that is not WM_QUIT; false when there
// is none. A nested loop leaves WM_QUIT for the program's own loop.
bool PmDispatchOnePosted();

// Handles Qt's events, waiting for one if none is pending, then deletes the
// widgets of destroyed windows: the loops here run Qt's events without a
// loop of Qt's own, where deferred deletions would wait forever.
void PmWaitForEvents();

// A Qt key press as the parameters of WM_CHAR: letters as characters
// (capitals with Shift); F1 to F10, Return, Enter and Escape as virtual keys;
// with the Shift, Ctrl and Alt flags. False for any other key, which stays
// Qt's own.
bool PmCharMessage(const QKeyEvent* event, MPARAM* mp1, MPARAM* mp2);

// The keys a client window takes besides those of PmCharMessage, as the
// parameters of WM_CHAR: the arrow keys, Home and Backspace as virtual
// keys, "+" and "-" (also from the keypad) as characters, with the flags as
// there. False for any other key.
bool PmClientKeyMessage(const QKeyEvent* event, MPARAM* mp1, MPARAM* mp2);

// True for WM_CHAR parameters of F1 pressed alone: the help key.
bool PmIsHelpKey(MPARAM mp1, MPARAM mp2);

// Help for item idItem of a window (a Help button's WM_HELP, F1 on a
// window), as WinDefWindowProc hands it on: true when a help instance
// served the window. The help manager installs its hook when it makes its
// first instance; until then no window has help.
typedef bool (*PFNHELPHOOK)(HWND hwnd, USHORT idItem);
void PmSetHelpHook(PFNHELPHOOK pfnHook);
