/*
 * Asks the X server directly through xcb: whether a display can be opened at all, by connecting
 * and dropping the connection, and whether a window manager announces itself on the display of
 * Qt's own connection. Interning an atom and reading a property each wait for the reply, which
 * unique_ptr frees with free.
 */
#include "platform/qt/X11.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace {

// With only_if_exists set, a name no client has interned gives XCB_ATOM_NONE instead of a new
// atom; so does a failed reply.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                       &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The window a WINDOW property names, or 0.
xcb_window_t WindowProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
  // Asks for one 32-bit value of type WINDOW from offset 0, without deleting the property.
  const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 1);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, cookie, nullptr),
                                                                        &std::free);
  // The type, format and length checks make sure one whole window id is there before it is read.
  if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
    return 0;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

}  // namespace

bool XDisplayOpens(const char* name, std::string& shownName) {
  int screen = 0;
  xcb_connection_t* c = xcb_connect(name, &screen);
  const bool ok = c && !xcb_connection_has_error(c);
  // The connection is needed only to see whether it works; xcb_disconnect also frees a connection
  // that failed.
  if (c) xcb_disconnect(c);
  if (!ok) {
    // A null name means xcb tried the DISPLAY variable.
    const char* tried = name ? name : std::getenv("DISPLAY");
    shownName = tried ? tried : "";
  }
  return ok;
}

bool XWindowManagerRuns() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return false;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  if (!it.rem) return false;
  // Interned once per process, on the first call that gets this far.
  static const xcb_atom_t check = Atom(c, "_NET_SUPPORTING_WM_CHECK");
  if (check == XCB_ATOM_NONE) return false;
  // The root names a child window of the manager's, which names itself; a
  // stale property left by a manager that ended names a window that no
  // longer says so.
  const xcb_window_t child = WindowProperty(c, it.data->root, check);
  // The manager's child window must name itself in the same property; an unset property gives 0,
  // hence false.
  return child != 0 && WindowProperty(c, child, check) == child;
}
