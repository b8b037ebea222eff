// The X11 key tap on an X server of the test's own: the Delete grab it holds while a file
// manager has the focus (and takes again while another program is in the way), the Delete it
// sends back once the key is up, the repeats of a held Delete it swallows, and Ctrl+Z, which it
// takes only while the undo key is wanted. The tap works on Qt's own X connection, so each test
// runs again in a child of this program that is an xcb client of a private X server; the keys
// are pressed from another connection, as the user's would be, and the "file manager" is a
// window of that connection's own.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "platform/fakes/ManualTimers.h"
#include "platform/linux/X11KeyTap.h"
#include "platform/linux/X11Keyboard.h"
#include "support/PrivateXServer.h"

using namespace emberpot;
using Verdict = KeyEventTap::Verdict;

namespace {

// Set in the child: the display it runs on.
constexpr char kChildDisplay[] = "EMBERPOT_KEY_TAP_TEST_DISPLAY";

bool inChild() { return qEnvironmentVariableIsSet(kChildDisplay); }

// Runs the current test again in a child on a private X server: the child's result is this
// test's.
void runInChild() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  test::PrivateXServer server;
  const QString display = server.start();
  if (display.isEmpty()) GTEST_SKIP() << "Xvfb did not start";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  env.insert(QString::fromLatin1(kChildDisplay), display);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
  if (!child.waitForFinished(120000)) {
    child.kill();
    child.waitForFinished();
    FAIL() << "the child did not finish:\n" << child.readAll().constData();
  }
  const QByteArray output = child.readAll();
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
    FAIL() << output.constData();
  if (output.contains("[  SKIPPED ]")) GTEST_SKIP() << output.constData();
}

struct Key {
  bool press = true;
  xcb_keycode_t code = 0;
  uint16_t state = 0;
  bool operator==(const Key&) const = default;
};

void PrintTo(const Key& key, std::ostream* os) {
  *os << (key.press ? "press " : "release ") << int(key.code) << " state " << key.state;
}

// The user's side of the display: a connection of its own with windows that take key events,
// and a keyboard pressed through XTEST, as xdotool presses it.
class Desk {
 public:
  explicit Desk(const QByteArray& display) : m_c(xcb_connect(display.constData(), nullptr)) {
    if (xcb_connection_has_error(m_c)) return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    m_symbols = xcb_key_symbols_alloc(m_c);
  }
  ~Desk() {
    if (m_symbols) xcb_key_symbols_free(m_symbols);
    xcb_disconnect(m_c);
  }
  bool ok() const { return m_symbols != nullptr; }

  xcb_keycode_t keycode(xcb_keysym_t keysym) const {
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
    const xcb_keycode_t first = codes ? codes[0] : 0;
    std::free(codes);
    return first;
  }

  // A mapped top-level window with this WM_CLASS ("instance\0Class\0").
  xcb_window_t window(const QByteArray& wmClass) {
    const xcb_window_t w = xcb_generate_id(m_c);
    const uint32_t mask =
        XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, m_root, 100, 100, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &mask);
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(wmClass.size()), wmClass.constData());
    xcb_map_window(m_c, w);
    xcb_flush(m_c);
    while (xcb_generic_event_t* event = xcb_wait_for_event(m_c)) {
      const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                          reinterpret_cast<xcb_map_notify_event_t*>(event)->window == w;
      keep(event);
      if (mapped) break;
    }
    return w;
  }

  // No window manager runs: the focus is set straight on the window.
  void focus(xcb_window_t window) {
    xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    sync();
  }

  // Returns once the server has handled them: XTEST input is processed as the request is.
  void press(xcb_keycode_t key) { fake(XCB_KEY_PRESS, key); }
  void release(xcb_keycode_t key) { fake(XCB_KEY_RELEASE, key); }
  void tap(xcb_keycode_t key) {
    press(key);
    release(key);
  }

  // The key events that have reached `window` since the last call. A round trip first: what
  // the server sent before it has arrived.
  QList<Key> keysAt(xcb_window_t window) {
    sync();
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) keep(event);
    return m_keys.take(window);
  }

  // Whether some other client holds a grab of `key` with `modifiers` on the root window: a
  // grab of our own is then refused.
  bool grabbedElsewhere(xcb_keycode_t key, uint16_t modifiers) {
    xcb_generic_error_t* error =
        xcb_request_check(m_c, xcb_grab_key_checked(m_c, 0, m_root, modifiers, key,
                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    const bool refused = error != nullptr;
    std::free(error);
    if (!refused) xcb_ungrab_key(m_c, key, m_root, modifiers);
    sync();
    return refused;
  }
  bool grab(xcb_keycode_t key, uint16_t modifiers) {
    return !grabbedElsewhere(key, modifiers) && holdGrab(key, modifiers);
  }
  void ungrab(xcb_keycode_t key, uint16_t modifiers) {
    xcb_ungrab_key(m_c, key, m_root, modifiers);
    sync();
  }

 private:
  bool holdGrab(xcb_keycode_t key, uint16_t modifiers) {
    xcb_generic_error_t* error =
        xcb_request_check(m_c, xcb_grab_key_checked(m_c, 0, m_root, modifiers, key,
                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    std::free(error);
    return error == nullptr;
  }
  void fake(uint8_t type, xcb_keycode_t key) {
    xcb_test_fake_input(m_c, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
  }
  void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }
  void keep(xcb_generic_event_t* event) {
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
      const auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
      m_keys[key->event].append(Key{type == XCB_KEY_PRESS, key->detail, key->state});
    }
    std::free(event);
  }

  xcb_connection_t* m_c;
  xcb_window_t m_root = XCB_NONE;
  xcb_key_symbols_t* m_symbols = nullptr;
  QHash<xcb_window_t, QList<Key>> m_keys;
};

class X11KeyTapTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!inChild()) return;
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    desk = std::make_unique<Desk>(qgetenv(kChildDisplay));
    ASSERT_TRUE(desk->ok());
    keyboard = std::make_shared<X11Keyboard>();
    ASSERT_TRUE(keyboard->hasXTest() && keyboard->hasXInput2());
    tap = std::make_unique<X11KeyTap>(keyboard, timers);
    del = desk->keycode(XK_Delete);
    z = desk->keycode(XK_z);
    control = desk->keycode(XK_Control_L);
    ASSERT_TRUE(del && z && control);
    fileManager = desk->window(QByteArrayLiteral("thunar\0Thunar\0"));
    other = desk->window(QByteArrayLiteral("xmessage\0Xmessage\0"));
  }

  void TearDown() override {
    if (tap) tap->uninstall();
  }

  // Installs the tap with a handler that keeps every event and answers with `verdict`.
  void install(std::function<Verdict(const TapEvent&)> verdict) {
    ASSERT_TRUE(tap->install([this, verdict](const TapEvent& event) {
      seen.append(event);
      return verdict(event);
    }));
  }

  // The grabbed presses the handler has had.
  QList<TapEvent> grabbed() const {
    QList<TapEvent> out;
    for (const TapEvent& event : seen)
      if (event.type == TapEvent::Type::keyDown) out.append(event);
    return out;
  }

  // Qt has taken in everything the server sent it up to now.
  void settle() {
    keyboard->isDown(del);  // a round trip on Qt's connection
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  static bool waitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 20000);
  }

  std::unique_ptr<Desk> desk;
  ManualTimers timers;
  std::shared_ptr<X11Keyboard> keyboard;
  std::unique_ptr<X11KeyTap> tap;
  QList<TapEvent> seen;
  xcb_keycode_t del = 0, z = 0, control = 0;
  xcb_window_t fileManager = XCB_NONE, other = XCB_NONE;
};

Key press(xcb_keycode_t code, uint16_t state = 0) { return {true, code, state}; }
Key release(xcb_keycode_t code, uint16_t state = 0) { return {false, code, state}; }

// The presses among `keys`. The user's own release of a key the tap took reaches the focused
// window on its own, as the tap gives the keyboard back at once; a release alone does nothing.
QList<Key> presses(const QList<Key>& keys) {
  QList<Key> out;
  for (const Key& key : keys)
    if (key.press) out.append(key);
  return out;
}

}  // namespace

// A Delete the handler passes on reaches the file manager once, after the key is up, while the
// grab is lifted; then the grab is back for the next one.
TEST_F(X11KeyTapTest, APassedDeleteReachesTheFileManagerOnceTheKeyIsUp) {
  if (!inChild()) return runInChild();
  desk->focus(fileManager);
  install([](const TapEvent&) { return Verdict::pass; });
  ASSERT_TRUE(tap->deleteGrabbed());
  EXPECT_TRUE(desk->grabbedElsewhere(del, 0));

  desk->press(del);
  ASSERT_TRUE(waitFor([&] { return grabbed().size() == 1; }));
  EXPECT_EQ(grabbed()[0].key, TapEvent::Key::deleteKey);
  EXPECT_FALSE(grabbed()[0].autoRepeat);
  timers.advance(1);
  EXPECT_EQ(desk->keysAt(fileManager), QList<Key>{}) << "nothing while the key is held";
  EXPECT_EQ(tap->replaysWaiting(), 1);

  desk->release(del);
  EXPECT_EQ(presses(desk->keysAt(fileManager)), QList<Key>{}) << "the replay waits for the poll";
  timers.advance(X11KeyTap::kReplayPollSeconds);
  EXPECT_EQ(desk->keysAt(fileManager), (QList<Key>{press(del), release(del)}));
  EXPECT_EQ(tap->replaysWaiting(), 0);
  settle();
  EXPECT_EQ(grabbed().size(), 1) << "the replayed press went past the grab";
  EXPECT_TRUE(tap->deleteGrabbed());
  EXPECT_TRUE(desk->grabbedElsewhere(del, 0)) << "the grab is back";

  desk->tap(del);
  ASSERT_TRUE(waitFor([&] { return grabbed().size() == 2; })) << "and takes the next Delete";
  EXPECT_FALSE(grabbed()[1].autoRepeat);
  timers.advance(X11KeyTap::kReplayPollSeconds);
  EXPECT_EQ(presses(desk->keysAt(fileManager)), QList<Key>{press(del)});
}

// A key held past the wait is given up on: replayed later it would come at a moment nobody
// pressed it.
TEST_F(X11KeyTapTest, ADeleteHeldTenSecondsIsNotReplayed) {
  if (!inChild()) return runInChild();
  desk->focus(fileManager);
  install([](const TapEvent&) { return Verdict::pass; });
  desk->press(del);
  ASSERT_TRUE(waitFor([&] { return grabbed().size() == 1; }));
  timers.advance((X11KeyTap::kReplayGiveUpPolls - 2) * X11KeyTap::kReplayPollSeconds);
  EXPECT_EQ(tap->replaysWaiting(), 1);
  timers.advance(2 * X11KeyTap::kReplayPollSeconds);
  EXPECT_EQ(tap->replaysWaiting(), 0);
  desk->release(del);
  timers.advance(1);
  EXPECT_EQ(presses(desk->keysAt(fileManager)), QList<Key>{});
}

// Held, Delete repeats: every repeat comes to the handler marked as one, and none that it
// swallows reaches the file manager. The next press is fresh again.
TEST_F(X11KeyTapTest, TheRepeatsOfAHeldDeleteAreMarkedAndSwallowed) {
  if (!inChild()) return runInChild();
  desk->focus(fileManager);
  install([](const TapEvent&) { return Verdict::swallow; });
  desk->press(del);
  // The server's own auto-repeat, in real time.
  ASSERT_TRUE(waitFor([&] { return grabbed().size() >= 4; })) << "the held key repeated";
  desk->release(del);
  settle();
  const QList<TapEvent> held = grabbed();
  EXPECT_FALSE(held[0].autoRepeat);
  for (qsizetype i = 1; i < held.size(); ++i) EXPECT_TRUE(held[i].autoRepeat) << i;
  EXPECT_EQ(presses(desk->keysAt(fileManager)), QList<Key>{});

  desk->tap(del);
  ASSERT_TRUE(waitFor([&] { return grabbed().size() == held.size() + 1; }));
  EXPECT_FALSE(grabbed().last().autoRepeat) << "a press after the release is fresh";
  EXPECT_EQ(presses(desk->keysAt(fileManager)), QList<Key>{});
}

// Ctrl+Z goes to the file manager unless the undo key is wanted; then it comes to the handler,
// in any Caps Lock state, and one passed on reaches the file manager with Ctrl once Z is up.
TEST_F(X11KeyTapTest, CtrlZIsTakenOnlyWhileTheUndoKeyIsWanted) {
  if (!inChild()) return runInChild();
  const xcb_keycode_t capsLock = desk->keycode(XK_Caps_Lock);
  ASSERT_TRUE(capsLock);
  desk->focus(fileManager);
  Verdict undoVerdict = Verdict::swallow;
  install([&](const TapEvent& event) {
    return event.key == TapEvent::Key::undoKey ? undoVerdict : Verdict::pass;
  });
  const auto ctrlZ = [&] {
    desk->press(control);
    desk->tap(z);
    desk->release(control);
  };
  const auto zKeysAtFileManager = [&] {
    QList<Key> out;
    for (const Key& key : desk->keysAt(fileManager))
      if (key.code == z) out.append(key);
    return out;
  };

  ctrlZ();
  EXPECT_EQ(zKeysAtFileManager(),
            (QList<Key>{press(z, XCB_MOD_MASK_CONTROL), release(z, XCB_MOD_MASK_CONTROL)}));
  settle();
  EXPECT_TRUE(grabbed().isEmpty());

  tap->setUndoKeyWanted(true);
  EXPECT_TRUE(tap->undoGrabbed());
  EXPECT_TRUE(desk->grabbedElsewhere(z, XCB_MOD_MASK_CONTROL));
  ctrlZ();
  ASSERT_TRUE(waitFor([&] { return grabbed().size() == 1; }));
  EXPECT_EQ(grabbed()[0].key, TapEvent::Key::undoKey);
  EXPECT_EQ(grabbed()[0].modifiers, TapEvent::Modifiers(TapEvent::Modifier::control));
  EXPECT_EQ(presses(zKeysAtFileManager()), QList<Key>{}) << "swallowed";

  desk->tap(capsLock);
  ctrlZ();
  ASSERT_TRUE(waitFor([&] { return grabbed().size() == 2; })) << "with Caps Lock on";
  EXPECT_EQ(grabbed()[1].modifiers, TapEvent::Modifiers(TapEvent::Modifier::control));
  EXPECT_EQ(presses(zKeysAtFileManager()), QList<Key>{});
  desk->tap(capsLock);

  // Passed on while Ctrl is still held: the replay comes with it.
  undoVerdict = Verdict::pass;
  desk->press(control);
  desk->tap(z);
  ASSERT_TRUE(waitFor([&] { return grabbed().size() == 3; }));
  timers.advance(X11KeyTap::kReplayPollSeconds);
  desk->release(control);
  EXPECT_EQ(presses(zKeysAtFileManager()), QList<Key>{press(z, XCB_MOD_MASK_CONTROL)});
  EXPECT_TRUE(tap->undoGrabbed()) << "the grab is back after the replay";
  EXPECT_TRUE(desk->grabbedElsewhere(z, XCB_MOD_MASK_CONTROL));

  tap->setUndoKeyWanted(false);
  EXPECT_FALSE(tap->undoGrabbed());
  EXPECT_FALSE(desk->grabbedElsewhere(z, XCB_MOD_MASK_CONTROL));
  ctrlZ();
  EXPECT_EQ(zKeysAtFileManager(),
            (QList<Key>{press(z, XCB_MOD_MASK_CONTROL), release(z, XCB_MOD_MASK_CONTROL)}));
  settle();
  EXPECT_EQ(grabbed().size(), 3);
}

// While another program holds Delete the tap tries again every two seconds, and takes it once
// it is free.
TEST_F(X11KeyTapTest, RetriesTheDeleteGrabWhileAnotherProgramHoldsIt) {
  if (!inChild()) return runInChild();
  ASSERT_TRUE(desk->grab(del, 0));
  desk->focus(fileManager);
  install([](const TapEvent&) { return Verdict::swallow; });
  EXPECT_FALSE(tap->deleteGrabbed());
  timers.advance(X11KeyTap::kGrabRetrySeconds);
  EXPECT_FALSE(tap->deleteGrabbed());

  desk->ungrab(del, 0);
  timers.advance(X11KeyTap::kGrabRetrySeconds - 0.01);
  EXPECT_FALSE(tap->deleteGrabbed());
  timers.advance(0.01);
  EXPECT_TRUE(tap->deleteGrabbed());
  EXPECT_TRUE(desk->grabbedElsewhere(del, 0));
  EXPECT_EQ(timers.running(X11KeyTap::kGrabRetrySeconds), 0) << "no more retries";
}

// Delete is the file manager's own only while it has the focus: in another program's window it
// reaches that window straight away.
TEST_F(X11KeyTapTest, DeleteIsLetGoWhileAnotherWindowHasTheFocus) {
  if (!inChild()) return runInChild();
  desk->focus(fileManager);
  install([](const TapEvent&) { return Verdict::swallow; });
  ASSERT_TRUE(tap->deleteGrabbed());

  desk->focus(other);
  ASSERT_TRUE(waitFor([&] { return !tap->deleteGrabbed(); }));
  EXPECT_FALSE(desk->grabbedElsewhere(del, 0));
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_EQ(seen.last().type, TapEvent::Type::focusLeft);
  desk->tap(del);
  EXPECT_EQ(desk->keysAt(other), (QList<Key>{press(del), release(del)}));

  desk->focus(fileManager);
  ASSERT_TRUE(waitFor([&] { return tap->deleteGrabbed(); }));
  desk->tap(del);
  ASSERT_TRUE(waitFor([&] { return grabbed().size() == 1; }));
  EXPECT_EQ(presses(desk->keysAt(fileManager)), QList<Key>{});
}
