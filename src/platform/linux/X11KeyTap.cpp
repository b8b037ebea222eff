#include "platform/linux/X11KeyTap.h"

#include <xcb/xinput.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <cstdlib>

#include "platform/linux/X11Keyboard.h"

namespace emberpot {

Q_LOGGING_CATEGORY(lcKeyTap, "org.emberpot.Emberpot.finder", QtInfoMsg)

namespace {

bool isScrollButton(uint32_t button) { return button >= 4 && button <= 7; }

}  // namespace

X11KeyTap::X11KeyTap(std::shared_ptr<X11Keyboard> keyboard, Timers& timers, QObject* parent)
    : QObject(parent),
      m_keyboardOwner(std::move(keyboard)),
      m_keyboard(*m_keyboardOwner),
      m_timers(timers),
      m_focus(m_keyboard) {
  connect(&m_focus, &X11FocusWatch::activeChanged, this, &X11KeyTap::activeChanged);
  connect(&m_focus, &X11FocusWatch::findFieldChanged, this, &X11KeyTap::updateDeleteGrab);
}

X11KeyTap::~X11KeyTap() { uninstall(); }

bool X11KeyTap::install(Handler handler) {
  if (m_handler) return true;
  if (!X11Keyboard::x11Session() || !m_keyboard.connection() || !m_keyboard.hasXTest() ||
      !m_keyboard.hasXInput2() || m_keyboard.deleteKeys().isEmpty()) {
    return false;
  }
  m_handler = std::move(handler);
  QCoreApplication::instance()->installNativeEventFilter(this);
  selectRawEvents(true);
  m_focus.start();
  updateDeleteGrab();
  return true;
}

void X11KeyTap::uninstall() {
  if (!m_handler) return;
  m_grabRetry.reset();
  m_replayPoll.reset();
  m_replays.clear();
  m_focus.stop();
  if (m_deleteGrabbed) grab(m_keyboard.deleteKeys(), 0, false);
  if (m_undoGrabbed) grab(m_keyboard.zKeys(), XCB_MOD_MASK_CONTROL, false);
  m_deleteGrabbed = m_undoGrabbed = m_undoWanted = m_textFocused = false;
  selectRawEvents(false);
  xcb_flush(m_keyboard.connection());
  QCoreApplication::instance()->removeNativeEventFilter(this);
  m_held.clear();
  m_heldModifiers.clear();
  m_handler = nullptr;
}

bool X11KeyTap::fileManagerFocused() { return m_focus.fileManagerFocused(); }

bool X11KeyTap::findFieldOpen() {
  const bool shown = m_focus.findFieldOpen();
  if (shown) qCDebug(lcKeyTap) << "find field shown";
  return shown;
}

void X11KeyTap::setTextFocused(bool focused) {
  if (m_textFocused == focused) return;
  m_textFocused = focused;
  qCDebug(lcKeyTap) << "text focused:" << focused;
  updateDeleteGrab();
}

void X11KeyTap::selectRawEvents(bool on) {
  struct {
    xcb_input_event_mask_t head;
    uint32_t mask;
  } select{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
           on ? uint32_t(XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS |
                         XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
                         XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS)
              : 0u};
  xcb_input_xi_select_events(m_keyboard.connection(), m_keyboard.root(), 1, &select.head);
  xcb_flush(m_keyboard.connection());
}

bool X11KeyTap::grab(const QList<xcb_keycode_t>& keys, uint16_t modifiers, bool on) {
  xcb_connection_t* c = m_keyboard.connection();
  QList<xcb_void_cookie_t> cookies;
  for (xcb_keycode_t key : keys) {
    for (uint16_t locks : m_keyboard.lockCombinations()) {
      const uint16_t mods = modifiers | locks;
      cookies.append(on ? xcb_grab_key_checked(c, 0, m_keyboard.root(), mods, key,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)
                        : xcb_ungrab_key_checked(c, key, m_keyboard.root(), mods));
    }
  }
  bool ok = true;
  for (const xcb_void_cookie_t& cookie : cookies) {
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
      ok = false;
      std::free(error);
    }
  }
  if (on && !ok) {
    // Half a grab would capture Delete in some lock states only.
    for (xcb_keycode_t key : keys) {
      for (uint16_t locks : m_keyboard.lockCombinations())
        xcb_ungrab_key(c, key, m_keyboard.root(), modifiers | locks);
    }
    xcb_flush(c);
  }
  return ok;
}

void X11KeyTap::updateDeleteGrab() {
  if (!m_handler) return;
  const bool wanted =
      m_focus.fileManagerActive() && !m_textFocused && !m_replaying && !m_focus.findFieldOpen();
  if (wanted == m_deleteGrabbed) {
    if (!wanted) m_grabRetry.reset();
    return;
  }
  if (!wanted) {
    grab(m_keyboard.deleteKeys(), 0, false);
    m_deleteGrabbed = false;
    m_grabRetry.reset();
    return;
  }
  m_deleteGrabbed = grab(m_keyboard.deleteKeys(), 0, true);
  qCDebug(lcKeyTap) << "Delete grabbed:" << m_deleteGrabbed;
  if (m_deleteGrabbed) {
    m_grabRetry.reset();  // from inside its own tick too
  } else {
    if (!m_reportedHeldKey) {
      qCWarning(lcKeyTap)
          << "Another program holds the Delete key; Emberpot keeps trying to capture it.";
      m_reportedHeldKey = true;
    }
    if (!m_grabRetry)
      m_grabRetry = m_timers.every(kGrabRetrySeconds, this, [this] { updateDeleteGrab(); });
  }
}

void X11KeyTap::setUndoKeyWanted(bool wanted) {
  m_undoWanted = wanted;
  if (!m_handler || wanted == m_undoGrabbed) return;
  if (wanted) {
    m_undoGrabbed = grab(m_keyboard.zKeys(), XCB_MOD_MASK_CONTROL, true);
  } else {
    grab(m_keyboard.zKeys(), XCB_MOD_MASK_CONTROL, false);
    m_undoGrabbed = false;
  }
}

void X11KeyTap::activeChanged(bool fileManager) {
  qCDebug(lcKeyTap) << "file manager focused:" << fileManager;
  // What the accessibility bus said was about the window before: a text field in another
  // program must not keep Delete from being captured in a file manager that tells nothing.
  m_textFocused = false;
  updateDeleteGrab();
  if (!fileManager && m_handler) {
    TapEvent left;
    left.type = TapEvent::Type::focusLeft;
    m_handler(left);
  }
}

bool X11KeyTap::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (!m_handler || eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & 0x7f) {
    case XCB_KEY_PRESS: {
      const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
      if (press->event != m_keyboard.root()) return false;
      grabbedPress(press);
      return true;
    }
    case XCB_KEY_RELEASE: {
      // While a grab of ours holds the keyboard the server sends its grabber no raw events: a
      // release then comes this way only, and so does the release half of each auto-repeat.
      const auto* release = reinterpret_cast<const xcb_key_release_event_t*>(event);
      if (release->event != m_keyboard.root()) return false;
      if (auto held = m_held.find(release->detail); held != m_held.end())
        held->releasedAt = release->time;
      m_heldModifiers.remove(release->detail);  // modifier keys do not repeat
      return true;
    }
    case XCB_GE_GENERIC: {
      const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
      if (generic->extension !=
          xcb_get_extension_data(m_keyboard.connection(), &xcb_input_id)->major_opcode)
        return false;
      if (generic->event_type != XCB_INPUT_RAW_KEY_PRESS &&
          generic->event_type != XCB_INPUT_RAW_KEY_RELEASE &&
          generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS)
        return false;
      rawEvent(event);
      return true;
    }
    default:
      m_focus.handle(event);
      return false;
  }
}

void X11KeyTap::grabbedPress(const xcb_key_press_event_t* event) {
  const xcb_keycode_t key = event->detail;
  // A repeat is a second grabbed press within one hold the watch saw begin. (Grabbed presses
  // can come late, after a query's wait, when the watch has already seen the key go up: then
  // there is no hold left and the press is fresh.)
  bool repeat = false;
  if (auto held = m_held.find(key); held != m_held.end()) {
    if (held->releasedAt && *held->releasedAt != event->time) *held = Held{};  // up, and down again
    held->releasedAt.reset();
    repeat = held->grabbedSeen;
    held->grabbedSeen = true;
  }

  TapEvent tapped;
  tapped.type = TapEvent::Type::keyDown;
  tapped.key = m_keyboard.deleteKeys().contains(key) ? TapEvent::Key::deleteKey
               : m_keyboard.zKeys().contains(key)    ? TapEvent::Key::undoKey
                                                     : TapEvent::Key::other;
  tapped.keyCode = key;
  tapped.modifiers = m_keyboard.modifiers(event->state);
  tapped.autoRepeat = repeat;
  tapped.milliseconds = event->time;
  const Verdict verdict = m_handler(tapped);
  qCDebug(lcKeyTap) << "grabbed press" << key << "repeat" << repeat << "state" << event->state
                    << (verdict == Verdict::pass ? "passed on" : "swallowed");
  // The passive grab took the whole keyboard with the press; give it back at once, so that the
  // next keys (and the copy shortcut the query sends) reach the focused window.
  xcb_ungrab_keyboard(m_keyboard.connection(), XCB_CURRENT_TIME);
  xcb_flush(m_keyboard.connection());
  if (verdict == Verdict::pass) replay(tapped);
}

void X11KeyTap::rawEvent(const xcb_generic_event_t* event) {
  const auto* raw = reinterpret_cast<const xcb_input_raw_key_press_event_t*>(event);
  const auto type = reinterpret_cast<const xcb_ge_generic_event_t*>(event)->event_type;
  if (type == XCB_INPUT_RAW_BUTTON_PRESS) {
    if (isScrollButton(raw->detail)) return;
    qCDebug(lcKeyTap) << "mouse press" << raw->detail;
    TapEvent click;
    click.type = TapEvent::Type::mouseDown;
    m_handler(click);
    return;
  }
  const auto key = xcb_keycode_t(raw->detail);
  qCDebug(lcKeyTap) << "raw" << (type == XCB_INPUT_RAW_KEY_RELEASE ? "release" : "press") << key
                    << "device" << raw->deviceid << raw->sourceid;
  if (type == XCB_INPUT_RAW_KEY_RELEASE) {
    m_held.remove(key);
    m_heldModifiers.remove(key);
    return;
  }
  // Our own synthetic presses are not the user's.
  if (m_keyboard.takeOwnPress(key)) return;
  const bool flaggedRepeat = raw->flags & XCB_INPUT_KEY_EVENT_FLAGS_KEY_REPEAT;
  // A fresh raw press after a release seen on the root window is the key pressed again.
  if (auto held = m_held.find(key); held != m_held.end() && held->releasedAt && !flaggedRepeat)
    m_held.erase(held);
  const bool repeat = m_held.contains(key) || flaggedRepeat;
  if (!m_held.contains(key)) m_held.insert(key, Held{});
  if (m_keyboard.isModifierKey(key)) {
    m_heldModifiers.insert(key, m_keyboard.modifierBit(key));
    return;
  }
  // A press that hits a grab comes to us as a grabbed press too; that one speaks for it.
  if (!reachesGrab(key)) observe(key, repeat);
}

bool X11KeyTap::reachesGrab(xcb_keycode_t key) const {
  uint16_t state = 0;
  for (uint16_t bit : m_heldModifiers) state |= bit;
  const TapEvent::Modifiers modifiers = m_keyboard.modifiers(state);
  return (m_deleteGrabbed && m_keyboard.deleteKeys().contains(key) &&
          modifiers == TapEvent::Modifiers()) ||
         (m_undoGrabbed && m_keyboard.zKeys().contains(key) &&
          modifiers == TapEvent::Modifier::control);
}

void X11KeyTap::observe(xcb_keycode_t key, bool repeat) {
  qCDebug(lcKeyTap) << "observed press" << key << "repeat" << repeat;
  TapEvent seen;
  seen.type = TapEvent::Type::keyObserved;
  seen.key = m_keyboard.deleteKeys().contains(key) ? TapEvent::Key::deleteKey
             : m_keyboard.zKeys().contains(key)    ? TapEvent::Key::undoKey
                                                   : TapEvent::Key::other;
  seen.keyCode = key;
  seen.autoRepeat = repeat;
  m_handler(seen);
}

void X11KeyTap::replay(const TapEvent& event) {
  if (!m_handler) return;
  m_replays.append(event);
  if (!m_replayPoll) {
    m_replayPolls = 0;
    m_replayPoll = m_timers.every(kReplayPollSeconds, this, [this] { replayWhenUp(); });
  }
  replayWhenUp();
}

void X11KeyTap::replayWhenUp() {
  if (m_replays.isEmpty()) {
    m_replayPoll.reset();
    return;
  }
  const auto key = xcb_keycode_t(m_replays.front().keyCode);
  if (m_keyboard.isDown(key)) {
    if (++m_replayPolls < kReplayGiveUpPolls) return;
  }
  const TapEvent event = m_replays.takeFirst();
  m_replayPolls = 0;
  if (m_keyboard.isDown(key)) return;  // held too long: dropped, as one more repeat would be

  // Lift our own grab of that key for the moment of the replay, so the press reaches the window.
  const bool deleteKey = m_keyboard.deleteKeys().contains(key);
  const bool undoKey = m_keyboard.zKeys().contains(key);
  m_replaying = true;
  if (deleteKey && m_deleteGrabbed) {
    grab(m_keyboard.deleteKeys(), 0, false);
    m_deleteGrabbed = false;
  }
  const bool undoWasGrabbed = undoKey && m_undoGrabbed;
  if (undoWasGrabbed) {
    grab(m_keyboard.zKeys(), XCB_MOD_MASK_CONTROL, false);
    m_undoGrabbed = false;
  }
  m_keyboard.tap(key, event.modifiers);
  // A round trip: the server has delivered the replayed press before the grab comes back.
  m_keyboard.isDown(key);
  m_replaying = false;
  updateDeleteGrab();
  if (undoWasGrabbed && m_undoWanted) setUndoKeyWanted(true);
  if (m_replays.isEmpty()) m_replayPoll.reset();
}

}  // namespace emberpot
