// What the window services need from X11 beyond Qt: empty window titles, the
// frame a window manager puts around a top-level window, and the work area
// it leaves to windows. Elsewhere (the offscreen platform of the tests) these
// do nothing.
//
// Qt shows the application's name for an empty title; the window's name
// properties are emptied again here, so that a window manager shows an empty
// title bar as the program asked. The frame's extents come from the window
// manager's _NET_FRAME_EXTENTS property, and each change of it is posted to
// the window's widget as a PmFrameExtentsChange event. The work area is the
// window manager's _NET_WORKAREA for its _NET_CURRENT_DESKTOP. Both are in
// the display's device pixels and become Qt's pixels here.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

#include "platform/win/internal/win_x11.h"


const QEvent::Type PmFrameExtentsChange = static_cast<QEvent::Type>(QEvent::registerEventType());

namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

// The 32-bit cardinals of a property of the window, up to count of them;
// none when it has no such property.
std::vector<uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                uint32_t count) {
  std::vector<uint32_t> values;
  if (property == XCB_ATOM_NONE) return values;
  xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, count);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32) {
    const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    values.assign(value, value + xcb_get_property_value_length(reply) / 4);
  }
  free(reply);
  return values;
}

// Posts PmFrameExtentsChange to the widget whose window got new frame
// extents; the event itself goes on to Qt.
class FrameExtentsFilter : public QAbstractNativeEventFilter {
 public:
  explicit FrameExtentsFilter(xcb_atom_t frameExtents) : frameExtents_(frameExtents) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
    if (property->atom != frameExtents_) return false;
    if (QWidget* window = QWidget::find(property->window))
      QCoreApplication::postEvent(window, new QEvent(PmFrameExtentsChange));
    return false;
  }

 private:
  xcb_atom_t frameExtents_;
};

}  // namespace

void PmSetWindowTitle(QWidget* window, const QString& title) {
  window->setWindowTitle(title);
  xcb_connection_t* connection = title.isEmpty() ? Connection() : nullptr;
  if (!connection) return;
  // The native window exists from here on, with the name Qt gave it.
  auto id = static_cast<xcb_window_t>(window->winId());
  xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
  xcb_atom_t utf8String = Atom(connection, "UTF8_STRING");
  if (netWmName != XCB_ATOM_NONE && utf8String != XCB_ATOM_NONE)
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8String, 8, 0, nullptr);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(connection);
}

bool PmQueryFrameExtents(QWidget* window, QMarginsF* extents) {
  xcb_connection_t* connection = Connection();
  if (!connection) return false;
  static xcb_atom_t frameExtents = Atom(connection, "_NET_FRAME_EXTENTS");
  static FrameExtentsFilter* filter = nullptr;
  if (!filter && frameExtents != XCB_ATOM_NONE) {
    filter = new FrameExtentsFilter(frameExtents);
    QCoreApplication::instance()->installNativeEventFilter(filter);
  }
  if (!window->isWindow() || !window->testAttribute(Qt::WA_WState_Created)) return false;
  // Left, right, top, bottom.
  std::vector<uint32_t> value = Cardinals(connection, static_cast<xcb_window_t>(window->winId()), frameExtents, 4);
  if (value.size() != 4) return false;
  *extents = QMarginsF(value[0], value[2], value[1], value[3]) / window->devicePixelRatio();
  return true;
}

bool PmQueryWorkArea(QScreen* screen, QRect* area) {
  xcb_connection_t* connection = Connection();
  if (!connection) return false;
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  std::vector<uint32_t> current = Cardinals(connection, root, Atom(connection, "_NET_CURRENT_DESKTOP"), 1);
  uint64_t desktop = current.empty() ? 0 : current[0];
  // Left, top, width and height for each desktop.
  if (desktop >= UINT32_MAX / 4) return false;
  auto needed = static_cast<uint32_t>(4 * (desktop + 1));
  std::vector<uint32_t> areas = Cardinals(connection, root, Atom(connection, "_NET_WORKAREA"), needed);
  if (areas.size() < needed) return false;
  const uint32_t* value = &areas[needed - 4];
  // Qt keeps a screen's corner in device pixels and divides what lies on
  // it by the screen's ratio; a panel's part of a pixel stays the panel's.
  QRect geometry = screen->geometry();
  qreal ratio = screen->devicePixelRatio();
  QRect device(geometry.topLeft(), (QSizeF(geometry.size()) * ratio).toSize());
  QRect shared = device.intersected(QRect(int(value[0]), int(value[1]), int(value[2]), int(value[3])));
  QPointF topLeft = QPointF(shared.topLeft() - device.topLeft()) / ratio;
  QPointF bottomRight = QPointF(shared.topLeft() - device.topLeft() + QPoint(shared.width(), shared.height())) / ratio;
  QRect inside(QPoint(int(std::ceil(topLeft.x())), int(std::ceil(topLeft.y()))),
               QPoint(int(std::floor(bottomRight.x())) - 1, int(std::floor(bottomRight.y())) - 1));
  if (shared.isEmpty() || inside.isEmpty()) return false;
  *area = inside.translated(geometry.topLeft());
  return true;
}
