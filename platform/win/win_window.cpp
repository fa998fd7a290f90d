// Window handles and records, window classes, messages, the message queue
// and loop, focus and window texts.
//
// Sections: records and handles · classes · anchor block and queue ·
// messages · the loop · relations, focus, texts.
#include "platform/win/win_window.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBackingStore>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/pm/internal/pm_application.h"
#include "platform/pm/internal/pm_guard.h"
#include "platform/pm/internal/pm_utf8.h"
#include "platform/win/internal/win_modal.h"
#include "platform/win/internal/win_window.h"
#include "platform/win/internal/win_x11.h"
#include "platform/pm/pm_error.h"

// ---- records and handles --------------------------------------------------

namespace {

std::map<HWND, std::unique_ptr<WindowRecord>>& Records() {
  static std::map<HWND, std::unique_ptr<WindowRecord>> records;
  return records;
}

// Handles start well above HWND_DESKTOP and are never reused in a run, so a
// stale handle never names a new window.
HWND nextHandle = 0x10000;

const char* const handleProperty = "pmHwnd";

}  // namespace

HWND PmCreateWindowRecord(PFNWP proc, QWidget* widget, HWND parent, HWND owner, ULONG id, const char* className,
                          bool ownsWidget) {
  auto record = std::make_unique<WindowRecord>();
  record->hwnd = nextHandle++;
  record->proc = proc;
  record->widget = widget;
  record->parent = parent;
  record->owner = owner;
  record->id = id;
  record->className = className ? className : "";
  record->ownsWidget = ownsWidget;
  if (widget) widget->setProperty(handleProperty, QVariant::fromValue<qulonglong>(record->hwnd));
  HWND hwnd = record->hwnd;
  Records()[hwnd] = std::move(record);
  return hwnd;
}

WindowRecord* PmWindowRecord(HWND hwnd) {
  auto found = Records().find(hwnd);
  return found == Records().end() ? nullptr : found->second.get();
}

HWND PmWindowFromWidget(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    QVariant value = widget->property(handleProperty);
    if (value.isValid()) {
      HWND hwnd = static_cast<HWND>(value.toULongLong());
      if (PmWindowRecord(hwnd)) return hwnd;
    }
  }
  return 0;
}

QString PmMnemonicToQt(const char* text) {
  QString result;
  for (QChar c : QString::fromUtf8(text ? text : "")) {
    if (c == u'~') result += u'&';
    else if (c == u'&') result += QStringLiteral("&&");
    else result += c;
  }
  return result;
}

std::string PmMnemonicFromQt(const QString& text) {
  QString result;
  for (qsizetype i = 0; i < text.size(); i++) {
    if (text[i] == u'&' && i + 1 < text.size() && text[i + 1] == u'&') {
      result += u'&';
      i++;
    } else if (text[i] == u'&') {
      result += u'~';
    } else {
      result += text[i];
    }
  }
  return result.toStdString();
}

// ---- classes -------------------------------------------------------------

namespace {

struct WindowClass {
  PFNWP proc;
  ULONG style;
};

std::map<std::string, WindowClass>& Classes() {
  static std::map<std::string, WindowClass> classes;
  return classes;
}

}  // namespace

bool PmQueryClass(const char* className, PFNWP* proc, ULONG* classStyle) {
  auto found = Classes().find(className ? className : "");
  if (found == Classes().end()) return false;
  *proc = found->second.proc;
  *classStyle = found->second.style;
  return true;
}

// Registers the class by name; window words are not supported.
BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, ULONG cbWindowData) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    if (!pszClassName || !*pszClassName || cbWindowData != 0) return FALSE;
    Classes()[pszClassName] = WindowClass{pfnWndProc, flStyle};
    return TRUE;
  });
}

// ---- anchor block and queue ------------------------------------------------

namespace {

const HAB theAnchorBlock = 1;
const HMQ theQueue = 1;

std::deque<QMSG>& Queue() {
  static std::deque<QMSG> queue;
  return queue;
}

ULONG MessageTime() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return static_cast<ULONG>(clock.elapsed());
}

}  // namespace

// Makes the process-wide settings and creates the Qt application on first
// use, once the window system can start; the anchor block is a constant.
HAB WinInitialize(ULONG) {
  return PmGuard<HAB>(
      NULLHANDLE,
      [&]() -> HAB {
        if (!PmCheckWindowSystem()) return NULLHANDLE;
        PmSetUpProcess();
        PmApplication();
        return theAnchorBlock;
      },
      [] { PmSetLastError(PMERR_NO_MEMORY); });
}

// Destroys every top-level window still open; the Qt application stays.
BOOL WinTerminate(HAB) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    std::vector<HWND> topLevel;
    for (auto& [hwnd, record] : Records())
      if (record->parent == HWND_DESKTOP) topLevel.push_back(hwnd);
    for (HWND hwnd : topLevel) WinDestroyWindow(hwnd);
    return TRUE;
  });
}

// One queue for the program; its size is not limited.
HMQ WinCreateMsgQueue(HAB, LONG) {
  return PmGuard<HMQ>(NULLHANDLE, [&]() -> HMQ {
    PmApplication();
    return theQueue;
  });
}

// Drops the queued messages.
BOOL WinDestroyMsgQueue(HMQ hmq) {
  if (hmq != theQueue) return FALSE;
  Queue().clear();
  return TRUE;
}

// ---- messages ---------------------------------------------------------------

// Calls the procedure directly, as the platform does for windows of its own
// thread.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return PmGuard<MRESULT>(0, [&]() -> MRESULT {
    WindowRecord* record = PmWindowRecord(hwnd);
    if (!record) return 0;
    PFNWP proc = record->proc ? record->proc : WinDefWindowProc;
    return proc(hwnd, msg, mp1, mp2);
  });
}

// Queues the message and wakes the loop that waits in Qt's event processing.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    if (hwnd != 0 && !PmWindowRecord(hwnd)) return FALSE;
    QMSG message{hwnd, msg, mp1, mp2, MessageTime(), {0, 0}, 0};
    Queue().push_back(message);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
    return TRUE;
  });
}

bool PmCharMessage(const QKeyEvent* event, MPARAM* mp1, MPARAM* mp2) {
  int key = event->key();
  Qt::KeyboardModifiers modifiers = event->modifiers();
  USHORT flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= KC_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= KC_CTRL;
  if (modifiers & Qt::AltModifier) flags |= KC_ALT;
  USHORT character = 0;
  USHORT virtualKey = 0;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    flags |= KC_CHAR;
    character = static_cast<USHORT>(((flags & KC_SHIFT) ? 'A' : 'a') + (key - Qt::Key_A));
  } else if (key >= Qt::Key_F1 && key <= Qt::Key_F10) {
    flags |= KC_VIRTUALKEY;
    virtualKey = static_cast<USHORT>(VK_F1 + (key - Qt::Key_F1));
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
    flags |= KC_VIRTUALKEY;
    virtualKey = key == Qt::Key_Return ? VK_NEWLINE : key == Qt::Key_Enter ? VK_ENTER : VK_ESC;
  } else {
    return false;
  }
  *mp1 = MPFROM2SHORT(flags, 1);
  *mp2 = MPFROM2SHORT(character, virtualKey);
  return true;
}

bool PmClientKeyMessage(const QKeyEvent* event, MPARAM* mp1, MPARAM* mp2) {
  Qt::KeyboardModifiers modifiers = event->modifiers();
  USHORT flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= KC_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= KC_CTRL;
  if (modifiers & Qt::AltModifier) flags |= KC_ALT;
  USHORT character = 0, virtualKey = 0;
  switch (event->key()) {
    case Qt::Key_Left: virtualKey = VK_LEFT; break;
    case Qt::Key_Right: virtualKey = VK_RIGHT; break;
    case Qt::Key_Up: virtualKey = VK_UP; break;
    case Qt::Key_Down: virtualKey = VK_DOWN; break;
    case Qt::Key_Home: virtualKey = VK_HOME; break;
    case Qt::Key_Backspace: virtualKey = VK_BACKSPACE; break;
    case Qt::Key_Plus: character = '+'; break;
    case Qt::Key_Minus: character = '-'; break;
    default: return false;
  }
  flags |= virtualKey ? KC_VIRTUALKEY : KC_CHAR;
  *mp1 = MPFROM2SHORT(flags, 1);
  *mp2 = MPFROM2SHORT(character, virtualKey);
  return true;
}

bool PmIsHelpKey(MPARAM mp1, MPARAM mp2) {
  USHORT flags = SHORT1FROMMP(mp1);
  return (flags & (KC_VIRTUALKEY | KC_KEYUP | KC_SHIFT | KC_CTRL | KC_ALT)) == KC_VIRTUALKEY && SHORT2FROMMP(mp2) == VK_F1;
}

namespace {

PFNHELPHOOK helpHook = nullptr;

bool RequestHelp(HWND hwnd, USHORT idItem) { return helpHook && helpHook(hwnd, idItem); }

}  // namespace

void PmSetHelpHook(PFNHELPHOOK pfnHook) { helpHook = pfnHook; }

// The closing chain (system close command, WM_CLOSE, WM_QUIT) and help
// requests (WM_HELP with the id of the item asking, F1 on a window);
// nothing else.
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return PmGuard<MRESULT>(0, [&]() -> MRESULT {
    switch (msg) {
      case WM_SYSCOMMAND:
        if (SHORT1FROMMP(mp1) == SC_CLOSE) WinSendMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
        return 0;
      case WM_CLOSE:
        WinPostMsg(0, WM_QUIT, MPVOID, MPVOID);
        return 0;
      case WM_HELP:
        RequestHelp(hwnd, SHORT1FROMMP(mp1));
        return 0;
      case WM_CHAR: {
        // F1 on a child window asks for its own panel; on a top-level window
        // for the window's help.
        if (!PmIsHelpKey(mp1, mp2)) return 0;
        WindowRecord* record = PmWindowRecord(hwnd);
        USHORT idItem = record && record->parent != HWND_DESKTOP ? static_cast<USHORT>(record->id) : 0;
        return MRFROMLONG(RequestHelp(hwnd, idItem) ? TRUE : FALSE);
      }
      default:
        return 0;
    }
  });
}

// ---- the loop ---------------------------------------------

bool PmDispatchOnePosted() {
  std::deque<QMSG>& queue = Queue();
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (it->msg == WM_QUIT) continue;
    QMSG message = *it;
    queue.erase(it);
    WinDispatchMsg(theAnchorBlock, &message);
    return true;
  }
  return false;
}

void PmWaitForEvents() {
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// Handles every Qt event that is pending, and those they cause, without
// waiting; a bounded number of rounds, so that events that keep coming
// cannot hold the caller.
void HandlePendingEvents() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  for (int round = 0; round < 100; ++round) {
    bool handled = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!handled) break;
  }
}

}  // namespace

// Qt's events are handled while the queue is empty; they send or post the
// program's messages.
BOOL WinGetMsg(HAB, QMSG* pqmsg, HWND, ULONG, ULONG) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    PmApplication();
    while (Queue().empty()) PmWaitForEvents();
    *pqmsg = Queue().front();
    Queue().pop_front();
    return pqmsg->msg == WM_QUIT ? FALSE : TRUE;
  });
}

// Qt's pending events are handled first, so what they post is seen.
BOOL WinPeekMsg(HAB, QMSG* pqmsg, HWND, ULONG, ULONG, ULONG fl) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    PmApplication();
    HandlePendingEvents();
    if (Queue().empty()) return FALSE;
    if (pqmsg) *pqmsg = Queue().front();
    if (fl & PM_REMOVE) Queue().pop_front();
    return TRUE;
  });
}

// Sends the message to its window; a message for the queue itself does
// nothing.
MRESULT WinDispatchMsg(HAB, const QMSG* pqmsg) {
  if (!pqmsg || !pqmsg->hwnd) return 0;
  return WinSendMsg(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
}

// ---- relations, focus, texts ------------------------------------------------

// The procedure of a window of no class of its own is WinDefWindowProc.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
  WindowRecord* record = PmWindowRecord(hwnd);
  if (!record || !pfnwp) return nullptr;
  PFNWP previous = record->proc ? record->proc : WinDefWindowProc;
  record->proc = pfnwp;
  return previous;
}

// Parent and owner only.
HWND WinQueryWindow(HWND hwnd, LONG lCode) {
  WindowRecord* record = PmWindowRecord(hwnd);
  if (!record) return 0;
  if (lCode == QW_PARENT) return record->parent;
  if (lCode == QW_OWNER) return record->owner;
  return 0;
}

// Searches the direct children only, as the platform does.
HWND WinWindowFromID(HWND hwndParent, ULONG id) {
  for (auto& [hwnd, record] : Records())
    if (record->parent == hwndParent && record->id == id) return hwnd;
  return 0;
}

// The id the record was made with; other window words do not exist.
USHORT WinQueryWindowUShortId(HWND hwnd) {
  WindowRecord* record = PmWindowRecord(hwnd);
  return record ? static_cast<USHORT>(record->id) : 0;
}

// Whether the window's widget is shown, its parents included.
BOOL WinIsWindowVisible(HWND hwnd) {
  WindowRecord* record = PmWindowRecord(hwnd);
  return record && record->widget && record->widget->isVisible() ? TRUE : FALSE;
}

// Whether a record exists for the handle; the anchor block is not checked.
BOOL WinIsWindow(HAB, HWND hwnd) { return PmWindowRecord(hwnd) ? TRUE : FALSE; }

void PmActivate(QWidget* widget) {
  QWidget* window = widget->window();
  if (!window->isVisible()) return;
  window->raise();
  window->activateWindow();
}

// Activates the window's top-level widget and gives the widget the focus.
BOOL WinSetFocus(HWND, HWND hwndNewFocus) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    WindowRecord* record = PmWindowRecord(hwndNewFocus);
    if (!record || !record->widget) return FALSE;
    record->widget->window()->activateWindow();
    record->widget->setFocus(Qt::OtherFocusReason);
    return TRUE;
  });
}

// The focus widget of the modal window that runs (Qt may not have activated
// it yet), else Qt's focus widget, or the one of the active window while Qt
// has none.
HWND WinQueryFocus(HWND) {
  return PmGuard<HWND>(NULLHANDLE, [&]() -> HWND {
    WindowRecord* modal = PmWindowRecord(PmTopModalWindow());
    QWidget* focus = modal && modal->widget ? modal->widget->focusWidget() : nullptr;
    if (!focus) focus = QApplication::focusWidget();
    if (!focus) {
      HWND active = WinQueryActiveWindow(HWND_DESKTOP);
      WindowRecord* record = PmWindowRecord(active);
      if (record && record->widget) focus = record->widget->focusWidget();
    }
    return PmWindowFromWidget(focus);
  });
}

// The innermost modal window first: it is the active one while it runs.
HWND WinQueryActiveWindow(HWND) {
  return PmGuard<HWND>(NULLHANDLE, [&]() -> HWND {
    if (HWND modal = PmTopModalWindow()) return modal;
    QWidget* active = QApplication::activeWindow();
    HWND hwnd = PmWindowFromWidget(active);
    while (hwnd) {
      WindowRecord* record = PmWindowRecord(hwnd);
      if (record->parent == HWND_DESKTOP) return hwnd;
      hwnd = record->parent;
    }
    return 0;
  });
}

namespace {

// The child window of hwnd with the lowest handle; 0 when it has none.
HWND FirstChild(HWND hwnd) {
  for (auto& [child, record] : Records())
    if (record->parent == hwnd) return child;
  return 0;
}

}  // namespace

// Ends a modal run of the window, sends WM_DESTROY, destroys the children,
// then drops the record; an owned widget is deleted once Qt is back in its
// loop, since the call may come from one of its own event handlers.
BOOL WinDestroyWindow(HWND hwnd) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    WindowRecord* record = PmWindowRecord(hwnd);
    if (!record) return FALSE;
    if (record->modalRunning) record->modalEnded = true;
    WinSendMsg(hwnd, WM_DESTROY, MPVOID, MPVOID);
    // One child at a time, as destroying one may change the others; no list
    // is made, so that taking down a window needs no memory.
    for (HWND child = FirstChild(hwnd); child && WinDestroyWindow(child); child = FirstChild(hwnd)) {
    }
    record = PmWindowRecord(hwnd);
    if (!record) return TRUE;
    QPointer<QWidget> widget = record->widget;
    bool owns = record->ownsWidget;
    Records().erase(hwnd);
    if (widget) {
      widget->setProperty(handleProperty, QVariant());
      if (owns) {
        widget->hide();
        widget->deleteLater();
      }
    }
    return TRUE;
  });
}

// Line edits, text edits, editable combo boxes, labels and buttons take the
// text; any other top-level widget takes it as its title; a window without a
// widget keeps it in its record.
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    WindowRecord* record = PmWindowRecord(hwnd);
    if (!record) return FALSE;
    const char* text = pszText ? pszText : "";
    QWidget* widget = record->widget;
    if (!widget) {
      record->text = text;
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      edit->setText(QString::fromUtf8(text));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
      plain->setPlainText(QString::fromUtf8(text));
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
      rich->setPlainText(QString::fromUtf8(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable()) {
      combo->setEditText(QString::fromUtf8(text));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      label->setText(QString::fromUtf8(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      button->setText(PmMnemonicToQt(text));
    } else if (widget->isWindow()) {
      PmSetWindowTitle(widget, QString::fromUtf8(text));
    } else {
      record->text = text;
    }
    return TRUE;
  });
}

// Reads back what WinSetWindowText sets, from the same widgets, as UTF-8 cut
// on a character boundary to fit the buffer.
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pszText) {
  return PmGuard<LONG>(0, [&]() -> LONG {
    if (!pszText || cchBufferMax <= 0) return 0;
    pszText[0] = '\0';
    WindowRecord* record = PmWindowRecord(hwnd);
    if (!record) return 0;
    std::string text;
    QWidget* widget = record->widget;
    if (!widget) {
      text = record->text;
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      text = edit->text().toStdString();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
      text = plain->toPlainText().toStdString();
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
      text = rich->toPlainText().toStdString();
    } else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable()) {
      text = combo->currentText().toStdString();
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      text = label->text().toStdString();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      text = PmMnemonicFromQt(button->text());
    } else if (widget->isWindow()) {
      text = widget->windowTitle().toStdString();
    } else {
      text = record->text;
    }
    size_t length = Utf8CutLength(text.data(), text.size(), static_cast<size_t>(cchBufferMax - 1));
    memcpy(pszText, text.data(), length);
    pszText[length] = '\0';
    return static_cast<LONG>(length);
  });
}
