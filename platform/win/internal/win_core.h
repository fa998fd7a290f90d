// Internal to the stand-in platform: the window records behind the HWND
// handles, and the modal loop. Application code never includes this.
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
//   * The modal run: show nothing yourself; call PmRunModal(hwnd, kind). It
//     makes the window application-modal (other windows keep painting but
//     take no input), shows it, hands it to the test hook, and runs a nested
//     loop over Qt's events and the posted messages until PmEndModal(hwnd,
//     result) is called; it returns that result. The caller destroys the
//     window afterwards (WinDestroyWindow).
//   * F1 help: WinQueryActiveWindow gives the dialog frame, whose id selects
//     the help subtable; WinQueryFocus gives the focused item, whose id
//     (WinQueryWindowUShortId) selects the panel. A Help button sends
//     WM_HELP with its own id to its dialog; the default processing hands it
//     to PmHelpRequest (win_help_internal.h).
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QMargins>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRect>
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

// Runs the window modally (see the header comment); returns the result
// given to PmEndModal. When it ends, the window is hidden and its owner's
// window takes the input back. kind is one of the PMMODAL_ values of win_modal.h.
ULONG PmRunModal(HWND hwnd, ULONG kind);

// Sets the title of a top-level widget; an empty title stays empty on the
// screen too, where the window system would show the program's name.
void PmSetWindowTitle(QWidget* window, const QString& title);

// The extents (left, top, right, bottom) of the frame that a window manager
// has put around a shown top-level widget; false while it has none (no
// window manager, not framed yet). From the first call on, each change of a
// window's frame extents is posted to its widget as a PmFrameExtentsChange
// event.
bool PmQueryFrameExtents(QWidget* window, QMargins* extents);
extern const QEvent::Type PmFrameExtentsChange;

// Raises the widget's top-level window and asks the window system to give
// it the input; nothing while that window is not shown.
void PmActivate(QWidget* widget);

// Ends the modal run of the window with the result; the nested loop returns
// once the current message has been handled.
bool PmEndModal(HWND hwnd, ULONG result);

// The paint under way: set while a client window's procedure paints it
// (win_client.h), so that WinBeginPaint can draw with its painter.
// Null outside a paint.
struct PmPaint {
  HWND hwnd;
  QPainter* painter;
  QRect rect;        // the area to repaint, in device pixels with rows from the top
  LONG width;        // the surface in device pixels
  LONG height;
  LONG dotsPerInch;  // its resolution
};
PmPaint* PmCurrentPaint();

// Builds menu resource idMenu into a menu bar for the frame widget and
// registers it as the frame's FID_MENU child; 0 when the resource is
// missing. Choices post WM_COMMAND (or WM_SYSCOMMAND for a system command
// item) to hwndNotify.
HWND PmCreateMenu(HWND hwndFrame, HWND hwndNotify, ULONG idMenu, QMenuBar** menuBar);

// A Qt key press as the parameters of WM_CHAR: letters as characters
// (capitals with Shift); F1 to F10, Return, Enter and Escape as virtual keys;
// with the Shift, Ctrl and Alt flags. False for any other key, which stays
// Qt's own.
bool PmCharMessage(const QKeyEvent* event, MPARAM* mp1, MPARAM* mp2);

// True for WM_CHAR parameters of F1 pressed alone: the help key.
bool PmIsHelpKey(MPARAM mp1, MPARAM mp2);

// Looks a key (WM_CHAR parameters) up in accelerator table idTable: true
// with the command id when an entry matches.
bool PmTranslateAccel(ULONG idTable, MPARAM mp1, MPARAM mp2, USHORT* cmd);
