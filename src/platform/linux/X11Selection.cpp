/*
 * Small lookups around an X connection: atoms, screens, root windows and selection owners. An
 * answer that does not come turns into null, false or a none value. root() and screenSelection()
 * both take their screen number from DISPLAY, so they speak of the same screen.
 */
#include "platform/linux/X11Selection.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/linux/XcbReply.h"

namespace emberpot::X11Selection {

namespace {

int screenNumber() {
  int screen = 0;
  char* host = nullptr;
  int display = 0;
  // A null name makes xcb read DISPLAY, so ":0.1" gives screen 1. The host string is ours to free
  // only after a successful parse; after a failed one the screen stays 0.
  if (xcb_parse_display(nullptr, &host, &display, &screen)) std::free(host);
  return screen;
}

}  // namespace

xcb_connection_t* qtConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name) {
  const auto reply = xcbReply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()),
      nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_atom_t screenSelection(xcb_connection_t* connection, const char* prefix) {
  return atom(connection, QByteArray(prefix) + "_S" + QByteArray::number(screenNumber()));
}

bool atoms(xcb_connection_t* connection, std::span<const char* const> names,
           std::span<xcb_atom_t> out) {
  std::vector<xcb_intern_atom_cookie_t> cookies;
  cookies.reserve(names.size());
  // The requests all go out before the first reply is awaited, so the list costs about one round
  // trip instead of one per name.
  for (const char* name : names)
    cookies.push_back(xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name));
  bool all = true;
  for (size_t i = 0; i < cookies.size(); ++i) {
    const XcbReply<xcb_intern_atom_reply_t> atom =
        xcbReply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
    // The loop goes on after a failure, so the remaining replies are still collected and their
    // atoms written.
    all = all && atom;
    if (atom && i < out.size()) out[i] = atom->atom;
  }
  return all && out.size() >= names.size();
}

xcb_screen_t* screen(xcb_connection_t* connection, int number) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // With two screens, number 1 takes one step and leaves rem at 1, a valid screen; number 2 brings
  // rem to 0 and so gives null.
  for (int n = number; n > 0 && it.rem > 0; --n) xcb_screen_next(&it);
  return it.rem > 0 ? it.data : nullptr;
}

bool owned(xcb_connection_t* connection, xcb_atom_t selection) {
  const XcbReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                    nullptr),
      &std::free);
  return owner && owner->owner != XCB_NONE;
}

xcb_window_t root(xcb_connection_t* connection) {
  const xcb_screen_t* const found = screen(connection, screenNumber());
  return found ? found->root : xcb_window_t(XCB_WINDOW_NONE);
}

}  // namespace emberpot::X11Selection
