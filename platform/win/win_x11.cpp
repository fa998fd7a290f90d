// What the window services need from X11 beyond Qt: empty window titles, and
// the frame a window manager puts around a top-level window. Elsewhere (the
// offscreen platform of the tests) these do nothing.
//
// Qt shows the application's name for an empty title; the window's name
// properties are emptied again here, so that a window manager shows an empty
// title bar as the program asked. The frame's extents come from the window
// manager's _NET_FRAME_EXTENTS property, and each change of it is posted to
// the window's widget as a PmFrameExtentsChange event.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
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

bool PmQueryFrameExtents(QWidget* window, QMargins* extents) {
  xcb_connection_t* connection = Connection();
  if (!connection) return false;
  static xcb_atom_t frameExtents = Atom(connection, "_NET_FRAME_EXTENTS");
  static FrameExtentsFilter* filter = nullptr;
  if (!filter && frameExtents != XCB_ATOM_NONE) {
    filter = new FrameExtentsFilter(frameExtents);
    QCoreApplication::instance()->installNativeEventFilter(filter);
  }
  if (!window->isWindow() || !window->testAttribute(Qt::WA_WState_Created) || frameExtents == XCB_ATOM_NONE)
    return false;
  auto id = static_cast<xcb_window_t>(window->winId());
  xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, id, frameExtents, XCB_ATOM_CARDINAL, 0, 4);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  bool found = reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
               xcb_get_property_value_length(reply) == 16;
  if (found) {
    // Left, right, top, bottom.
    const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    *extents = QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]), static_cast<int>(value[1]),
                        static_cast<int>(value[3]));
  }
  free(reply);
  return found;
}
