// The standard frame window: a top-level Qt widget holding the menu bar and
// the client widget of the program's class; accelerators and the close
// keys; placement in screen pels with the origin at the lower left.
#include "platform/win/win_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "platform/pm/internal/pm_application.h"
#include "platform/pm/internal/pm_guard.h"
#include "platform/win/internal/win_accel.h"
#include "platform/win/internal/win_client.h"
#include "platform/win/internal/win_frame.h"
#include "platform/win/internal/win_menu.h"
#include "platform/win/internal/win_picture.h"
#include "platform/win/internal/win_window.h"
#include "platform/win/internal/win_x11.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_mouse.h"
#include "platform/win/win_window.h"

namespace {

// The top-level widget of a frame window.
class FrameWidget : public QWidget {
 public:
  HWND hwndClient = 0;
  bool hasAccelTable = false;
  ULONG accelTable = 0;

 protected:
  // The close button asks the client to close, as the system menu does.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (hwndClient) WinPostMsg(hwndClient, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
  }
};

// The frame's procedure: keys (WM_CHAR) that its accelerator table knows
// post WM_COMMAND to the client, except for the keys of greyed menu items,
// which do nothing as the items do; Alt+F4 posts the system close command;
// F10 goes to the menu; Shift+F10 asks the client for its context menu. These count as handled (TRUE). Everything else is
// default processing.
MRESULT FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowRecord* record = PmWindowRecord(hwnd);
  auto* frame = record ? dynamic_cast<FrameWidget*>(record->widget.data()) : nullptr;
  if (msg != WM_CHAR || !frame || !frame->hwndClient || (SHORT1FROMMP(mp1) & KC_KEYUP))
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
  if ((SHORT1FROMMP(mp1) & (KC_VIRTUALKEY | KC_SHIFT | KC_CTRL | KC_ALT)) == (KC_VIRTUALKEY | KC_ALT) &&
      SHORT2FROMMP(mp2) == VK_F4) {
    WinPostMsg(frame->hwndClient, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    return MRFROMLONG(TRUE);
  }
  if ((SHORT1FROMMP(mp1) & (KC_VIRTUALKEY | KC_SHIFT | KC_CTRL | KC_ALT)) == (KC_VIRTUALKEY | KC_SHIFT) &&
      SHORT2FROMMP(mp2) == VK_F10) {
    WinSendMsg(frame->hwndClient, WM_CONTEXTMENU, MPVOID, MPFROM2SHORT(FALSE, 0));
    return MRFROMLONG(TRUE);
  }
  HWND menu = WinWindowFromID(hwnd, FID_MENU);
  if (menu && (SHORT1FROMMP(mp1) & (KC_VIRTUALKEY | KC_SHIFT | KC_CTRL | KC_ALT)) == KC_VIRTUALKEY &&
      SHORT2FROMMP(mp2) == VK_F10)
    return WinSendMsg(menu, WM_CHAR, mp1, mp2);
  USHORT cmd;
  if (frame->hasAccelTable && PmTranslateAccel(frame->accelTable, mp1, mp2, &cmd)) {
    bool disabled = menu && SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(cmd, TRUE), MPFROMSHORT(MIA_DISABLED)));
    if (!disabled) WinPostMsg(frame->hwndClient, WM_COMMAND, MPFROMSHORT(cmd), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    return MRFROMLONG(TRUE);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Key presses in a frame's widgets reach the frame's procedure as WM_CHAR;
// what it handles Qt does not see. Qt delivers input to a modal window only,
// so a frame behind a dialog sees none.
class KeyFilter : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !object->isWidgetType()) return false;
    auto* frame = dynamic_cast<FrameWidget*>(static_cast<QWidget*>(object)->window());
    if (!frame || static_cast<QWidget*>(object) != QApplication::focusWidget()) return false;
    MPARAM mp1, mp2;
    auto* key = static_cast<QKeyEvent*>(event);
    if (PmCharMessage(key, &mp1, &mp2)) return LONGFROMMR(WinSendMsg(PmWindowFromWidget(frame), WM_CHAR, mp1, mp2)) != 0;
    // The client's own keys go to the client when it has the focus.
    HWND focus = PmWindowFromWidget(static_cast<QWidget*>(object));
    if (focus != frame->hwndClient || !PmClientKeyMessage(key, &mp1, &mp2)) return false;
    return LONGFROMMR(WinSendMsg(focus, WM_CHAR, mp1, mp2)) != 0;
  }
};

void InstallKeyFilter() {
  static KeyFilter* filter = nullptr;
  if (filter) return;
  filter = new KeyFilter;
  PmApplication()->installEventFilter(filter);
}

LONG ScreenHeight() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

// The frame a window manager has put around a top-level widget, in Qt's
// pixels: the extents it announces, else what Qt knows of it (nothing
// without a window manager).
QMarginsF FrameOf(QWidget* window) {
  QMarginsF frame;
  if (PmQueryFrameExtents(window, &frame)) return frame;
  QRect outer = window->frameGeometry();
  QRect inner = window->geometry();
  return QMarginsF(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
}

// A window's rectangle as the platform sees it, in Qt's coordinates (y
// downward): a top-level window is its whole frame on the screen, title bar
// and borders of a window manager included; a child is its widget in the
// parent. A frame of device pixels that Qt's pixels do not divide is
// rounded to the nearest of them.
QRect OuterGeometry(QWidget* widget) {
  return widget->isWindow() ? QRectF(widget->geometry()).marginsAdded(FrameOf(widget)).toRect() : widget->geometry();
}

// The window's lower left corner in screen pels.
bool ScreenOrigin(HWND hwnd, LONG* x, LONG* y) {
  if (hwnd == HWND_DESKTOP) {
    *x = 0;
    *y = 0;
    return true;
  }
  WindowRecord* record = PmWindowRecord(hwnd);
  if (!record || !record->widget) return false;
  QWidget* widget = record->widget;
  QRect outer = widget->isWindow() ? OuterGeometry(widget) : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  *x = outer.left();
  *y = ScreenHeight() - (outer.top() + outer.height());
  return true;
}

// A rectangle in Qt's screen coordinates (y downward) in screen pels with
// the origin at the lower left.
RECTL ScreenPels(const QRect& rect) {
  LONG bottom = ScreenHeight() - (rect.top() + rect.height());
  return RECTL{rect.left(), bottom, rect.left() + rect.width(), bottom + rect.height()};
}

// The work areas of the screens, the primary one first, in screen pels:
// what the window manager leaves of each screen, else the whole screen.
std::vector<RECTL> WorkAreas() {
  std::vector<RECTL> areas;
  QList<QScreen*> screens = QGuiApplication::screens();
  std::stable_partition(screens.begin(), screens.end(),
                        [](QScreen* screen) { return screen == QGuiApplication::primaryScreen(); });
  for (QScreen* screen : screens) {
    QRect area;
    if (!PmQueryWorkArea(screen, &area)) area = screen->geometry();
    areas.push_back(ScreenPels(area));
  }
  return areas;
}

// Gives a top-level widget the outer rectangle (its frame included): the
// widget gets what the frame leaves of it.
void SetOuterGeometry(QWidget* window, const QRect& outer, const QMarginsF& frame) {
  QRect inner = QRectF(outer).marginsRemoved(frame).toRect();
  window->setGeometry(QRect(inner.topLeft(), inner.size().expandedTo(QSize(0, 0))));
}

// Holds the outer rectangle of a top-level window placed before a window
// manager had framed it, and places it again once the frame is there (its
// size is known only then). Without a window manager nothing comes and
// nothing changes.
class FramePlacement : public QObject {
 public:
  FramePlacement(QWidget* window, const QRect& outer) : QObject(window), outer_(outer) {
    setObjectName(kName);
    window->installEventFilter(this);
  }
  // The placement a window waits with, if any.
  static QObject* Of(QWidget* window) { return window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    QMarginsF frame;
    if (event->type() != PmFrameExtentsChange || !PmQueryFrameExtents(window, &frame)) return false;
    window->removeEventFilter(this);
    SetOuterGeometry(window, outer_, frame);
    deleteLater();
    return true;
  }

 private:
  static constexpr const char* kName = "pmFramePlacement";
  QRect outer_;
};

// The pels that the span [low, high) shares with [areaLow, areaHigh).
LONG Overlap(LONG low, LONG high, LONG areaLow, LONG areaHigh) {
  return std::max<LONG>(0, std::min(high, areaHigh) - std::max(low, areaLow));
}

// A frame narrower or lower than this many pels cannot be used: it has no
// room for its title and menu bars, and below 1 pel it is never shown.
const LONG smallestUsableSpan = 100;

// Whether the span lies within [areaLow, areaHigh) at a usable length.
bool SpanFits(LONG areaLow, LONG areaHigh, LONG low, LONG length) {
  return length >= smallestUsableSpan && low >= areaLow && low + length <= areaHigh;
}

// One axis of PmFitRectToWorkAreas: the span starting at *low, length long, into
// [areaLow, areaHigh) unless it lies within already; one too short to use
// gets the length of the default placement.
void FitSpan(LONG areaLow, LONG areaHigh, LONG* low, LONG* length) {
  if (SpanFits(areaLow, areaHigh, *low, *length)) return;
  LONG border = std::min<LONG>(4, (areaHigh - areaLow) / 2);
  if (*length < smallestUsableSpan) *length = areaHigh - areaLow - 2 * border;
  *length = std::min(*length, areaHigh - areaLow - 2 * border);
  *low = std::clamp(*low, areaLow + border, areaHigh - border - *length);
}

}  // namespace

RECTL PmFitRectToWorkAreas(const RECTL& wanted, const std::vector<RECTL>& workAreas) {
  if (workAreas.empty()) return wanted;
  LONG x = wanted.xLeft, y = wanted.yBottom;
  LONG cx = std::max<LONG>(0, wanted.xRight - wanted.xLeft), cy = std::max<LONG>(0, wanted.yTop - wanted.yBottom);
  const RECTL* best = nullptr;
  long long bestOverlap = -1;
  for (const RECTL& area : workAreas) {
    if (SpanFits(area.xLeft, area.xRight, x, cx) && SpanFits(area.yBottom, area.yTop, y, cy))
      return RECTL{x, y, x + cx, y + cy};
    long long overlap = static_cast<long long>(Overlap(x, x + cx, area.xLeft, area.xRight)) *
                        Overlap(y, y + cy, area.yBottom, area.yTop);
    if (overlap > bestOverlap) {
      best = &area;
      bestOverlap = overlap;
    }
  }
  FitSpan(best->xLeft, best->xRight, &x, &cx);
  FitSpan(best->yBottom, best->yTop, &y, &cy);
  return RECTL{x, y, x + cx, y + cy};
}

// Title, system menu and the two buttons become window hints; without a
// sizing border the frame keeps the size it is given. Every top-level window
// has its task list entry here.
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, const ULONG* pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG, HMODULE hmod, ULONG idResources, HWND* phwndClient) {
  if (phwndClient) *phwndClient = 0;
  if (hwndParent != HWND_DESKTOP || hmod != 0) return 0;
  HWND hwndFrame = 0;
  return PmGuard<HWND>(0, [&]() -> HWND {
    PFNWP clientProc = nullptr;
    ULONG clientStyle = 0;
    if (pszClientClass && !PmQueryClass(pszClientClass, &clientProc, &clientStyle)) return 0;
    ULONG flags = pflCreateFlags ? *pflCreateFlags : 0;
    PmApplication();
    InstallKeyFilter();

    // The frame's record owns the widget once it is made.
    auto made = std::make_unique<FrameWidget>();
    Qt::WindowFlags hints = Qt::Window | Qt::CustomizeWindowHint;
    if (flags & FCF_TITLEBAR) hints |= Qt::WindowTitleHint;
    if (flags & FCF_SYSMENU) hints |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (flags & FCF_MINBUTTON) hints |= Qt::WindowMinimizeButtonHint;
    if (flags & FCF_MAXBUTTON) hints |= Qt::WindowMaximizeButtonHint;
    made->setWindowFlags(hints);
    PmSetWindowTitle(made.get(), QString::fromUtf8(pszTitle ? pszTitle : ""));
    if (flags & FCF_ICON) made->setWindowIcon(PmLoadIcon(idResources));
    if (flags & FCF_ACCELTABLE) {
      made->hasAccelTable = true;
      made->accelTable = idResources;
    }
    hwndFrame = PmCreateWindowRecord(FrameProc, made.get(), HWND_DESKTOP, 0, idResources, "#1", true);
    FrameWidget* frame = made.release();

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!(flags & FCF_SIZEBORDER)) layout->setSizeConstraint(QLayout::SetFixedSize);

    HWND hwndClient = 0;
    QWidget* client = nullptr;
    if (pszClientClass) {
      client = PmCreateClientWidget((clientStyle & CS_SIZEREDRAW) != 0, frame);
      client->setFocusPolicy(Qt::StrongFocus);
      hwndClient = PmCreateWindowRecord(clientProc, client, hwndFrame, hwndFrame, FID_CLIENT, pszClientClass, false);
      frame->hwndClient = hwndClient;
      layout->addWidget(client);
    }
    if (flags & FCF_MENU) {
      QMenuBar* bar = nullptr;
      if (PmCreateMenu(hwndFrame, hwndClient ? hwndClient : hwndFrame, idResources, &bar)) layout->setMenuBar(bar);
    }
    if (client && LONGFROMMR(WinSendMsg(hwndClient, WM_CREATE, MPVOID, MPVOID)) != 0) {
      WinDestroyWindow(hwndFrame);
      return 0;
    }
    if (flStyle & WS_VISIBLE) {
      frame->show();
      if (client) client->setFocus(Qt::OtherFocusReason);
    }
    if (phwndClient) *phwndClient = hwndClient;
    return hwndFrame;
  }, [&] { WinDestroyWindow(hwndFrame); });
}

// The window's size (the screen's for the desktop); for a top-level window
// the decoration a window manager draws around it is part of it, and a
// client window's size is in device pixels.
BOOL WinQueryWindowRect(HWND hwnd, RECTL* prclDest) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    if (!prclDest) return FALSE;
    *prclDest = RECTL{0, 0, 0, 0};
    if (hwnd == HWND_DESKTOP) {
      QScreen* screen = QGuiApplication::primaryScreen();
      if (!screen) return FALSE;
      *prclDest = RECTL{0, 0, screen->geometry().width(), screen->geometry().height()};
      return TRUE;
    }
    WindowRecord* record = PmWindowRecord(hwnd);
    if (!record || !record->widget) return FALSE;
    QRect outer = OuterGeometry(record->widget);
    *prclDest = RECTL{0, 0, outer.width(), outer.height()};
    PmClientSurface(record, &prclDest->xRight, &prclDest->yTop, nullptr);
    return TRUE;
  });
}

// Both windows' lower left corners in screen pels give the offset.
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, POINTL* prgptl, LONG cwpt) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    LONG fromX, fromY, toX, toY;
    if (!prgptl || cwpt < 0 || !ScreenOrigin(hwndFrom, &fromX, &fromY) || !ScreenOrigin(hwndTo, &toX, &toY))
      return FALSE;
    for (LONG i = 0; i < cwpt; i++) {
      prgptl[i].x += fromX - toX;
      prgptl[i].y += fromY - toY;
    }
    return TRUE;
  });
}

// A top-level window is placed on the screen by its whole frame, a child in
// its parent; both with y turned upside down for Qt.
BOOL WinSetWindowPos(HWND hwnd, HWND, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    WindowRecord* record = PmWindowRecord(hwnd);
    if (!record || !record->widget) return FALSE;
    QWidget* widget = record->widget;
    QRect geometry = OuterGeometry(widget);
    if (fl & SWP_SIZE) geometry.setSize(QSize(std::max<LONG>(cx, 0), std::max<LONG>(cy, 0)));
    if (fl & SWP_MOVE) {
      LONG outerHeight = widget->isWindow() ? ScreenHeight() : (widget->parentWidget() ? widget->parentWidget()->height() : 0);
      geometry.moveTopLeft(QPoint(x, outerHeight - (y + geometry.height())));
    } else if (fl & SWP_SIZE) {
      // Sizing keeps the lower left corner in place.
      geometry.moveBottom(OuterGeometry(widget).bottom());
    }
    if ((fl & (SWP_MOVE | SWP_SIZE)) && widget->isWindow()) {
      delete FramePlacement::Of(widget);
      QMarginsF frame;
      bool framed = PmQueryFrameExtents(widget, &frame);
      SetOuterGeometry(widget, geometry, framed ? frame : FrameOf(widget));
      if (!framed) new FramePlacement(widget, geometry);
    } else if (fl & (SWP_MOVE | SWP_SIZE)) {
      widget->setGeometry(geometry);
    }
    if (fl & SWP_ACTIVATE) {
      widget->raise();
      widget->activateWindow();
    }
    return TRUE;
  });
}

// The work areas of the screens and the rule of PmFitRectToWorkAreas.
BOOL PmFitToWorkArea(RECTL* prclFrame) {
  return PmGuard<BOOL>(FALSE, [&]() -> BOOL {
    if (!prclFrame) return FALSE;
    PmApplication();
    *prclFrame = PmFitRectToWorkAreas(*prclFrame, WorkAreas());
    return TRUE;
  });
}

// The primary screen's size only; other system values are not kept.
LONG WinQuerySysValue(HWND, LONG iSysValue) {
  return PmGuard<LONG>(0, [&]() -> LONG {
    PmApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 0;
    if (iSysValue == SV_CXSCREEN) return screen->geometry().width();
    if (iSysValue == SV_CYSCREEN) return screen->geometry().height();
    return 0;
  });
}
