// Pointer messages from Qt's pointer events.
#include "platform/win/internal/win_mouse.h"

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
