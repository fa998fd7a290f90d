// Pointer messages from Qt's pointer events.
#include "platform/win/internal/win_mouse.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRubberBand>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "platform/win/internal/win_window.h"
#include "platform/win/win_mouse.h"
#include "platform/win/win_window.h"

MRESULT PmSendPointerMessage(QWidget* widget, ULONG msg, QPointF place, Qt::KeyboardModifiers modifiers, SHORT low) {
  HWND hwnd = PmWindowFromWidget(widget);
  if (!hwnd) return 0;
  qreal ratio = widget->devicePixelRatioF();
  int rows = qRound(widget->height() * ratio);
  // Held to the 16 bits of the message, wherever a drag takes the pointer.
  auto pel = [](double value) { return static_cast<SHORT>(std::clamp(std::floor(value), -32768.0, 32767.0)); };
  SHORT x = pel(place.x() * ratio), y = pel(rows - 1 - std::floor(place.y() * ratio));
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
    QCoreApplication::postEvent(
        widget, new QWheelEvent(place, global, QPoint(), QPoint(0, turn), Qt::NoButton, modifiers, Qt::NoScrollPhase, false));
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
    QCoreApplication::postEvent(widget, new QMouseEvent(kind.type, place, global, kind.button, held, modifiers));
    return TRUE;
  }
  return FALSE;
}

namespace {

// The tracking of WinTrackRect: the band from its anchor (Qt's logical
// pixels) to the pointer, and how it ended.
class Tracker : public QObject {
 public:
  Tracker(QWidget* widget, QPointF anchor, QRectF bounds)
      : widget_(widget), band_(QRubberBand::Rectangle, widget), anchor_(anchor), bounds_(bounds), end_(anchor) {
    band_.setGeometry(QRect(anchor.toPoint(), QSize(1, 1)));
    band_.show();
  }
  bool done = false, completed = false;
  QPointF End() const { return end_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    bool atWidget = widget_ && watched == widget_.data();
    switch (event->type()) {
      case QEvent::MouseMove:
        if (!atWidget) return false;
        Follow(static_cast<QMouseEvent*>(event)->position());
        return true;
      case QEvent::MouseButtonRelease:
        if (!atWidget || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return atWidget;
        Follow(static_cast<QMouseEvent*>(event)->position());
        done = completed = true;
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::Wheel:
        return atWidget;
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) done = true;
        return true;
      case QEvent::WindowDeactivate:
        if (widget_ && watched == widget_->window()) done = true;
        return false;
      default:
        return false;
    }
  }

 private:
  void Follow(QPointF place) {
    end_ = QPointF(std::clamp(place.x(), bounds_.left(), bounds_.right()),
                   std::clamp(place.y(), bounds_.top(), bounds_.bottom()));
    band_.setGeometry(QRectF(anchor_, end_).normalized().toRect());
  }
  QPointer<QWidget> widget_;
  QRubberBand band_;
  QPointF anchor_;
  QRectF bounds_;
  QPointF end_;
};

}  // namespace

// The band is a widget of its own over the window, so that the window need
// not paint while it is drawn. The pointer, the keys and the window's
// activation reach the tracking through a filter of the application's
// events.
BOOL WinTrackRect(HWND hwnd, HPS, TRACKINFO* pti) {
  WindowRecord* record = PmWindowRecord(hwnd);
  if (!record || !record->widget || !pti) return FALSE;
  QPointer<QWidget> widget = record->widget.data();
  qreal ratio = widget->devicePixelRatioF();
  int rows = qRound(widget->height() * ratio);
  // A place in the window's pels (origin lower left) as Qt's, and back.
  auto toQt = [&](LONG x, LONG y) { return QPointF(x / ratio, (rows - 1 - y) / ratio); };
  QRectF bounds = QRectF(toQt(pti->rclBoundary.xLeft, pti->rclBoundary.yTop - 1),
                         toQt(pti->rclBoundary.xRight - 1, pti->rclBoundary.yBottom))
                      .normalized();
  Tracker tracker(widget, toQt(pti->rclTrack.xLeft, pti->rclTrack.yBottom), bounds);
  QCoreApplication::instance()->installEventFilter(&tracker);
  while (!tracker.done && widget) PmWaitForEvents();
  QCoreApplication::instance()->removeEventFilter(&tracker);
  if (!widget || !tracker.completed) return FALSE;
  QPointF end = tracker.End();  // within the boundary
  LONG x = static_cast<LONG>(std::floor(end.x() * ratio));
  LONG y = rows - 1 - static_cast<LONG>(std::floor(end.y() * ratio));
  LONG anchorX = pti->rclTrack.xLeft, anchorY = pti->rclTrack.yBottom;
  pti->rclTrack = RECTL{std::min(anchorX, x), std::min(anchorY, y), std::max(anchorX, x), std::max(anchorY, y)};
  return TRUE;
}

BOOL PmInjectKey(HWND hwnd, USHORT virtualKey) {
  WindowRecord* record = PmWindowRecord(hwnd);
  if (!record || !record->widget || virtualKey != VK_ESC) return FALSE;
  QCoreApplication::postEvent(record->widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  return TRUE;
}
