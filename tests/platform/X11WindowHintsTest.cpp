// The tile's workspace hints against an X server of the test's own, with the test standing in
// for a window manager: it says what it supports and reads what the client asks of it.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "platform/linux/X11WindowHints.h"
#include "platform/linux/XcbReply.h"
#include "support/PrivateXServer.h"

using namespace emberpot;

namespace {

class X11WindowHintsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = server.start();
    if (display.isEmpty()) GTEST_SKIP() << "Xvfb did not start";
    // X11WindowHints looks the root window up through DISPLAY.
    saved = qgetenv("DISPLAY");
    qputenv("DISPLAY", display.toLatin1());
    c = xcb_connect(display.toLatin1().constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(c), 0);
    root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 10, 20, 102, 102, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_flush(c);
  }
  void TearDown() override {
    if (c) xcb_disconnect(c);
    if (!display.isEmpty()) qputenv("DISPLAY", saved);
  }

  xcb_atom_t atom(const char* name) {
    const auto reply = xcbReply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  }

  // Stands in for a window manager that supports these hints: it takes the root's redirection,
  // so the client messages come to the test.
  void manage(const QList<QByteArray>& supported) {
    QList<xcb_atom_t> atoms;
    for (const QByteArray& name : supported) atoms.append(atom(name.constData()));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.constData());
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
  }

  // The requests that reached the stand-in: "_NET_WM_DESKTOP 4294967295", "_NET_WM_STATE add X".
  QList<QByteArray> requests() {
    // A round trip: everything sent before it has arrived.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    QList<QByteArray> out;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
        const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
        if (message->window == window) {
          if (message->type == atom("_NET_WM_DESKTOP")) {
            out << "_NET_WM_DESKTOP " + QByteArray::number(message->data.data32[0]);
          } else if (message->type == atom("_NET_WM_STATE")) {
            const auto name = xcbReply(
                xcb_get_atom_name_reply(c, xcb_get_atom_name(c, message->data.data32[1]), nullptr));
            out << QByteArray("_NET_WM_STATE ") + (message->data.data32[0] == 1 ? "add " : "? ") +
                       QByteArray(xcb_get_atom_name_name(name.get()),
                                  xcb_get_atom_name_name_length(name.get()));
          }
        }
      }
      free(event);
    }
    return out;
  }

  test::PrivateXServer server;
  QString display;
  QByteArray saved;
  xcb_connection_t* c = nullptr;
  xcb_window_t root = XCB_WINDOW_NONE;
  xcb_window_t window = XCB_WINDOW_NONE;
};

}  // namespace

TEST_F(X11WindowHintsTest, BeforeMappingTheWindowIsOnEveryDesktopWithItsOwnStatesKept) {
  const xcb_atom_t above = atom("_NET_WM_STATE_ABOVE");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1,
                      &above);
  X11WindowHints::writeBeforeMap(c, window);
  EXPECT_EQ(X11WindowHints::desktop(c, window), X11WindowHints::kAllDesktops);
  EXPECT_EQ(X11WindowHints::states(c, window),
            (QList<QByteArray>{"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY",
                               "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}));
  // Written again before a later mapping, nothing is doubled.
  X11WindowHints::writeBeforeMap(c, window);
  EXPECT_EQ(X11WindowHints::states(c, window).size(), 4);
}

// Once mapped, only the window manager may change them: what it dropped is asked for, as far as
// it says it knows it.
TEST_F(X11WindowHintsTest, AfterMappingAsksTheWindowManagerForWhatItDroppedAndKnows) {
  struct Case {
    const char* name;
    QList<QByteArray> supported;
    QList<QByteArray> kept;  // what the window manager left on the window when it mapped it
    bool desktopKept;
    QList<QByteArray> asked;
  };
  const QList<QByteArray> everything{"_NET_WM_DESKTOP", "_NET_WM_STATE", "_NET_WM_STATE_STICKY",
                                     "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
  const Case cases[] = {
      {"AllKept", everything, X11WindowHints::everyWorkspaceStates(), true, {}},
      {"ResetOnMap",
       everything,
       {},
       false,
       {"_NET_WM_DESKTOP 4294967295", "_NET_WM_STATE add _NET_WM_STATE_STICKY",
        "_NET_WM_STATE add _NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_STATE add _NET_WM_STATE_SKIP_PAGER"}},
      // openbox: no sticky state (a window on every desktop is sticky there), and it drops it.
      {"NoStickyState",
       {"_NET_WM_DESKTOP", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_STATE_SKIP_PAGER"},
       {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"},
       true,
       {}},
      {"OnlyThePagerDropped",
       everything,
       {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR"},
       true,
       {"_NET_WM_STATE add _NET_WM_STATE_SKIP_PAGER"}},
      {"NoWindowManagerHints", {}, {}, false, {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    manage(t.supported);
    QList<xcb_atom_t> kept;
    for (const QByteArray& name : t.kept) kept.append(atom(name.constData()));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        uint32_t(kept.size()), kept.constData());
    const uint32_t desktop = t.desktopKept ? X11WindowHints::kAllDesktops : 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_DESKTOP"),
                        XCB_ATOM_CARDINAL, 32, 1, &desktop);
    requests();  // nothing left over from the last case
    EXPECT_EQ(X11WindowHints::requestMissing(c, window), !t.asked.isEmpty());
    EXPECT_EQ(requests(), t.asked);
  }
}

TEST_F(X11WindowHintsTest, TheWindowIsFoundByItsRoleWhereverItIsFramed) {
  EXPECT_FALSE(X11WindowHints::findByRole(c, "org.emberpot.Emberpot.tile").has_value())
      << "none yet";
  X11WindowHints::setRole(c, window, "org.emberpot.Emberpot.tile");
  EXPECT_FALSE(X11WindowHints::findByRole(c, "org.emberpot.Emberpot.tile").has_value())
      << "not mapped";
  // Framed as a window manager would: the client 5 px right and 20 px down in its frame.
  const xcb_window_t frame = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, frame, root, 300, 400, 112, 127, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_reparent_window(c, window, frame, 5, 20);
  xcb_map_window(c, window);
  xcb_map_window(c, frame);
  xcb_flush(c);
  EXPECT_EQ(X11WindowHints::findByRole(c, "org.emberpot.Emberpot.tile"), QRect(305, 420, 102, 102));
  EXPECT_FALSE(X11WindowHints::findByRole(c, "another.role").has_value());
}
