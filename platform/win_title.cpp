// Titles of top-level windows. Qt shows the application's name for an empty
// title; under X11 the window's name properties are emptied again here, so
// that a window manager shows an empty title bar as the program asked.
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "platform/win_core.h"

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
  xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

}  // namespace

void PmSetWindowTitle(QWidget* window, const QString& title) {
  window->setWindowTitle(title);
  if (!title.isEmpty()) return;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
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
