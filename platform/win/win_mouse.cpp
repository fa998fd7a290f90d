// Pointer messages from Qt's pointer events.
#include "platform/win/internal/win_mouse.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "platform/win/internal/win_window.h"
#include "platform/win/win_mouse.h"
#include "platform/win/win_window.h"

MRESULT PmSendPointerMessage(QWidget* widget, ULONG msg, QPointF place, Qt::KeyboardModifiers modifiers, SHORT low) {
  HWND hwnd = PmWindowFromWidget(widget);
  if (!hwnd) return 0;
  qreal ratio = widget->devicePixelRatioF();
  int rows = qRound(widget->height() * ratio);
  auto x = static_cast<SHORT>(std::floor(place.x() * ratio));
  auto y = static_cast<SHORT>(rows - 1 - static_cast<int>(std::floor(place.y() * ratio)));
  USHORT flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= KC_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= KC_CTRL;
  if (modifiers & Qt::AltModifier) flags |= KC_ALT;
  return WinSendMsg(hwnd, msg, MPFROM2SHORT(x, y), MPFROM2SHORT(low, flags));
}

BOOL PmInjectPointerEvent(HWND hwnd, ULONG msg, LONG x, LONG y, USHORT flags, SHORT turn) {
  WindowRecord* record = PmWindowRecord(hwnd);
  if (!record || !record->widget) return FALSE;
  QWidget* widget = record->widget;
  Qt::KeyboardModifiers modifiers;
  if (flags & KC_SHIFT) modifiers |= Qt::ShiftModifier;
  if (flags & KC_CTRL) modifiers |= Qt::ControlModifier;
  if (flags & KC_ALT) modifiers |= Qt::AltModifier;
  QPointF place(x, y), global = widget->mapToGlobal(place);
  if (msg == WM_MOUSEWHEEL) {
    QWheelEvent event(place, global, QPoint(), QPoint(0, turn), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
    return TRUE;
  }
  struct Kind {
    ULONG msg;
    QEvent::Type type;
    Qt::MouseButton button;
  };
  static const Kind kinds[] = {
      {WM_MOUSEMOVE, QEvent::MouseMove, Qt::NoButton},
      {WM_BUTTON1DOWN, QEvent::MouseButtonPress, Qt::LeftButton},
      {WM_BUTTON1UP, QEvent::MouseButtonRelease, Qt::LeftButton},
      {WM_BUTTON2DOWN, QEvent::MouseButtonPress, Qt::RightButton},
      {WM_BUTTON2UP, QEvent::MouseButtonRelease, Qt::RightButton},
      {WM_BUTTON3DOWN, QEvent::MouseButtonPress, Qt::MiddleButton},
      {WM_BUTTON3UP, QEvent::MouseButtonRelease, Qt::MiddleButton},
  };
  for (const Kind& kind : kinds) {
    if (kind.msg != msg) continue;
    Qt::MouseButtons held = kind.type == QEvent::MouseButtonPress ? Qt::MouseButtons(kind.button) : Qt::NoButton;
    QMouseEvent event(kind.type, place, global, kind.button, held, modifiers);
    QCoreApplication::sendEvent(widget, &event);
    return TRUE;
  }
  return FALSE;
}
