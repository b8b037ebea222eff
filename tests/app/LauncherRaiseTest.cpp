// A launcher's activation under a window manager (openbox), on the real binary: a main window
// covered by another comes to the front with the focus, and what the launcher passes for focus
// stealing prevention is used: the window carries the startup id, the user time is the
// launcher's, and the launcher's startup notice ends.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QFile>
#include <QMap>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "../finder/DesktopSession.h"
#include "LauncherBus.h"
#include "platform/linux/SettingsDefaults.h"
#include "platform/linux/XcbReply.h"
#include "support/TempHome.h"

using emberpot::SettingsDefaults;
using emberpot::XcbReply;
using emberpot::test::DesktopSession;
using emberpot::test::home;
using emberpot::test::LauncherBus;
using emberpot::test::lexists;
using emberpot::test::makeFile;
using emberpot::test::visibleMainWindows;

namespace {

// A client of the display of its own that hears the startup-notification messages sent to the
// root window, as a launcher does, and reads the server's clock.
class RootWatch {
 public:
  explicit RootWatch(const QString& display)
      : m_c(xcb_connect(display.toLatin1().constData(), nullptr)) {
    if (xcb_connection_has_error(m_c)) return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
    m_clock = xcb_generate_id(m_c);
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_clock, m_root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    m_begin = atom("_NET_STARTUP_INFO_BEGIN");
    m_more = atom("_NET_STARTUP_INFO");
    xcb_flush(m_c);
  }
  ~RootWatch() { xcb_disconnect(m_c); }

  bool ok() const { return !xcb_connection_has_error(m_c) && m_root != XCB_WINDOW_NONE; }

  // The whole messages heard so far.
  QList<QByteArray> messages() {
    read(false);
    return m_done;
  }

  // The server's time now: it stamps a property change with it.
  uint32_t serverTime() {
    m_time = 0;
    xcb_change_property(m_c, XCB_PROP_MODE_APPEND, m_clock, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        "");
    xcb_flush(m_c);
    while (m_time == 0 && read(true)) {
    }
    return m_time;
  }

 private:
  xcb_atom_t atom(const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  }

  // Takes the events that came (waiting for one when `wait`); false when the connection broke.
  bool read(bool wait) {
    for (xcb_generic_event_t* e = wait ? xcb_wait_for_event(m_c) : xcb_poll_for_event(m_c); e;
         e = xcb_poll_for_event(m_c)) {
      const XcbReply<xcb_generic_event_t> event(e, &std::free);
      const uint8_t type = e->response_type & 0x7f;
      if (type == XCB_PROPERTY_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (notify->window == m_clock) m_time = notify->time;
      } else if (type == XCB_CLIENT_MESSAGE) {
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(e);
        if (message->format != 8 || (message->type != m_begin && message->type != m_more)) continue;
        QByteArray& partial = m_partial[message->window];
        if (message->type == m_begin) partial.clear();
        const char* bytes = reinterpret_cast<const char*>(message->data.data8);
        const char* end = static_cast<const char*>(std::memchr(bytes, 0, 20));
        partial.append(bytes, end ? end - bytes : 20);
        if (end) m_done.append(m_partial.take(message->window));
      }
    }
    return !xcb_connection_has_error(m_c);
  }

  xcb_connection_t* m_c;
  xcb_window_t m_root = XCB_WINDOW_NONE;
  xcb_window_t m_clock = XCB_WINDOW_NONE;
  xcb_atom_t m_begin = XCB_ATOM_NONE;
  xcb_atom_t m_more = XCB_ATOM_NONE;
  uint32_t m_time = 0;
  QMap<xcb_window_t, QByteArray> m_partial;
  QList<QByteArray> m_done;
};

quint32 windowId(const QByteArray& text) { return text.trimmed().toUInt(nullptr, 0); }

// The ids after "# " in xprop's answer for a window-valued property.
QList<quint32> windowsOf(const QByteArray& xprop) {
  QList<quint32> out;
  const qsizetype hash = xprop.indexOf('#');
  if (hash < 0) return out;
  for (const QByteArray& id : xprop.mid(hash + 1).split(',')) out.append(windowId(id));
  return out;
}

class LauncherRaise : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString why = session.start({"xprop", "xev", "gdbus", "xwininfo"});
    if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
    const QString conf = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Emberpot/Emberpot.conf";
    QFile::remove(conf);
    SettingsDefaults(conf).setBoolean(QStringLiteral("onboarded"), true);
    ASSERT_FALSE(bus.start(LauncherBus::Reach::ourUserOnly, session.environment()).isEmpty());
    session.environment().insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
  }
  void TearDown() override { bus.stopEmberpot(); }

  QByteArray prop(quint32 window, const char* name) {
    return session.run("xprop", {"-id", QString::number(window), name});
  }
  bool inFront(quint32 window, quint32 other) {
    const QList<quint32> stacking =
        windowsOf(session.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}));
    return windowsOf(session.run("xprop", {"-root", "_NET_ACTIVE_WINDOW"})).value(0) == window &&
           stacking.indexOf(window) > stacking.indexOf(other) && stacking.contains(other);
  }
  // The user time Qt keeps on the window's user time window.
  QByteArray userTime(quint32 window) {
    const quint32 holder = windowsOf(prop(window, "_NET_WM_USER_TIME_WINDOW")).value(0, window);
    const QByteArray line = prop(holder, "_NET_WM_USER_TIME");
    return line.mid(line.indexOf('=') + 1).trimmed();
  }

  DesktopSession session;
  LauncherBus bus;
};

TEST_F(LauncherRaise, ALauncherBringsACoveredWindowForward) {
  session.launch(EMBERPOT_BINARY, {});
  quint32 window = 0;
  ASSERT_TRUE(DesktopSession::waitFor([&] {
    window = visibleMainWindows(session.environment()).value(0);
    return window != 0 && bus.emberpotPid() != 0;
  }));
  RootWatch root(session.display());
  ASSERT_TRUE(root.ok());
  session.launch("xev", {"-geometry", "1280x800+0+0"});
  quint32 cover = 0;
  ASSERT_TRUE(DesktopSession::waitFor([&] {
    cover = windowId(session.xdotool({"search", "--onlyvisible", "--name", "^Event Tester$"})
                         .split('\n')
                         .value(0));
    return cover != 0 && inFront(cover, window);
  }));
  const QByteArray fed = home() + "/fed-by-a-launcher.txt";
  ASSERT_TRUE(makeFile(fed));

  const struct {
    const char* what;
    QStringList call;
    QString startupId;            // one ending in "_TIME" gets the time of the call
    bool token;                   // passed as a Wayland activation token
    bool whileWorkingInTheCover;  // clicked in it just before
    bool comesForward;
  } cases[] = {
      {"Activate with nothing for focus", {"Activate"}, {}, false, false, true},
      {"Activate with a Wayland token", {"Activate"}, "wayland-token-1", true, false, true},
      {"Activate with an X11 startup id", {"Activate"}, "launcher-1_TIME", false, true, true},
      {"the show action", {"ActivateAction", "show"}, "launcher-2_TIME", false, true, true},
      {"Open: the files are fed, no window comes",
       {"Open", "file://" + QString::fromUtf8(fed)},
       "launcher-3_TIME",
       false,
       true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.whileWorkingInTheCover) session.xdotool({"mousemove", "640", "300", "click", "1"});
    // A launcher stamps its id with the time of the user's click.
    const QString time =
        c.startupId.endsWith("_TIME") ? QString::number(root.serverTime()) : QString();
    const QByteArray id = (c.startupId + time).toUtf8();
    const QStringList call =
        c.call + (id.isEmpty() ? QStringList() : QStringList{(c.token ? "token:" : "") + id});
    ASSERT_TRUE(bus.sendAndLeave(call));

    if (c.comesForward) {
      EXPECT_TRUE(DesktopSession::waitFor([&] { return inFront(window, cover); }));
    } else {
      EXPECT_TRUE(DesktopSession::waitFor(
          [&] { return lexists(home() + "/.local/share/Trash/files/fed-by-a-launcher.txt"); }));
      EXPECT_TRUE(inFront(cover, window));
    }
    if (!id.isEmpty()) {
      EXPECT_TRUE(DesktopSession::waitFor([&] {
        return root.messages().contains("remove: ID=" + id);
      })) << "the launcher's notice of the start ends";
    }
    if (c.comesForward && !id.isEmpty()) {
      const QByteArray carried = prop(window, "_NET_STARTUP_ID");
      EXPECT_TRUE(carried.endsWith("\"" + id + "\"")) << carried.constData();
    }
    if (c.comesForward && !time.isEmpty()) {
      EXPECT_EQ(userTime(window), time.toUtf8())
          << "the user's latest action was the launcher's click";
    }

    session.xdotool({"windowactivate", "--sync", QString::number(cover)});
    ASSERT_TRUE(DesktopSession::waitFor([&] { return inFront(cover, window); }));
  }

  // Closed, the window comes back in front of the one the user works in.
  session.xdotool({"windowactivate", "--sync", QString::number(window)});
  session.xdotool({"key", "--clearmodifiers", "ctrl+w"});
  ASSERT_TRUE(
      DesktopSession::waitFor([&] { return visibleMainWindows(session.environment()).isEmpty(); }));
  session.xdotool({"windowactivate", "--sync", QString::number(cover)});
  session.xdotool({"mousemove", "640", "300", "click", "1"});
  ASSERT_TRUE(
      bus.sendAndLeave({"Activate", "launcher-4_TIME" + QString::number(root.serverTime())}));
  EXPECT_TRUE(DesktopSession::waitFor([&] {
    window = visibleMainWindows(session.environment()).value(0);
    return window != 0 && inFront(window, cover);
  }));
}

}  // namespace
