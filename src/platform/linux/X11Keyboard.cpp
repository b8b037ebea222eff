/*
 * Looks up once, on first demand, what sending keys needs from the X server: Qt's connection, the
 * extensions that answer, and the keycodes of a few keys. connection() triggers that setup and the
 * extension checks, isDown() and tap() go through it, so the cached fields hold nothing useful
 * before one of them has run. The keycodes come from the keymap of that moment and are not
 * refreshed here. Synthetic keys go out through fake(), which counts presses per keycode;
 * takeOwnPress() uses those counts up again.
 */
#include "platform/linux/X11Keyboard.h"

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xfixes.h>
#include <xcb/xinput.h>
#include <xcb/xtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "platform/linux/X11Selection.h"
#include "platform/linux/XcbReply.h"

namespace emberpot {

namespace {}  // namespace

X11Keyboard::X11Keyboard() = default;

X11Keyboard::~X11Keyboard() {
  // The connection belongs to Qt and stays open; the symbol table from setUp() is ours to free.
  if (m_symbols) xcb_key_symbols_free(m_symbols);
}

bool X11Keyboard::x11Session() {
  // An unset XDG_SESSION_TYPE reads as an empty string, which differs from "wayland", so such a
  // session counts as X11 as long as Qt runs on xcb.
  return QGuiApplication::platformName() == QLatin1String("xcb") &&
         qEnvironmentVariable("XDG_SESSION_TYPE")
                 .compare(QLatin1String("wayland"), Qt::CaseInsensitive) != 0;
}

xcb_connection_t* X11Keyboard::connection() {
  if (!m_setUp) setUp();
  return m_connection;
}

void X11Keyboard::setUp() {
  // Set before the checks below, so a setup that gives up is not tried again and connection()
  // stays null from then on.
  m_setUp = true;
  if (!x11Session()) return;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  m_connection = x11->connection();
  const xcb_setup_t* setup = xcb_get_setup(m_connection);
  m_root = xcb_setup_roots_iterator(setup).data->root;

  m_xtest = xcb_get_extension_data(m_connection, &xcb_test_id)->present;
  if (m_xtest) {
    // Only answers that come back count: a server may list an extension it then refuses.
    auto version = xcbReply(xcb_test_get_version_reply(
        m_connection, xcb_test_get_version(m_connection, 2, 2), nullptr));
    m_xtest = bool(version);
  }
  m_xfixes = xcb_get_extension_data(m_connection, &xcb_xfixes_id)->present;
  if (m_xfixes) {
    auto version = xcbReply(xcb_xfixes_query_version_reply(
        m_connection,
        xcb_xfixes_query_version(m_connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    m_xfixes = bool(version);
  }
  if (xcb_get_extension_data(m_connection, &xcb_input_id)->present) {
    // XInput 2 expects a client to announce its version before using it. No reply, or a major
    // version below 2, leaves the flag false.
    auto version = xcbReply(xcb_input_xi_query_version_reply(
        m_connection, xcb_input_xi_query_version(m_connection, 2, 2), nullptr));
    m_xinput2 = version && version->major_version >= 2;
  }

  m_symbols = xcb_key_symbols_alloc(m_connection);
  // A keysym may sit on several keycodes; the list keeps each once. The array from xcb ends with
  // XCB_NO_SYMBOL and is the caller's to free.
  const auto all = [this](uint32_t keysym) {
    QList<xcb_keycode_t> out;
    if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym)) {
      for (xcb_keycode_t* c = codes; *c != XCB_NO_SYMBOL; ++c) {
        if (!out.contains(*c)) out.append(*c);
      }
      std::free(codes);
    }
    return out;
  };
  m_delete = all(XK_Delete);
  m_z = all(XK_z);
  m_control = keycode(XK_Control_L);
  m_shift = keycode(XK_Shift_L);
  m_alt = keycode(XK_Alt_L);
  m_super = keycode(XK_Super_L);
  m_c = keycode(XK_c);

  // Num Lock sits on whichever modifier the keymap gives it.
  const QList<xcb_keycode_t> numLock = all(XK_Num_Lock);
  auto mapping = xcbReply(xcb_get_modifier_mapping_reply(
      m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
  if (mapping) {
    const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    // The reply is a flat table with a row per modifier, in the order Shift, Lock, Control, Mod1
    // to Mod5, so the row number is also the number of the state bit. With Num Lock on Mod2, its
    // key stands in row 4 and m_numLock becomes 1 << 4 = 16. Unused slots hold 0.
    for (int mod = 0; mod < 8; ++mod) {
      for (int i = 0; i < perModifier; ++i) {
        const xcb_keycode_t key = keys[mod * perModifier + i];
        if (key == 0) continue;
        m_modifierKeys.insert(key, uint16_t(1u << mod));
        if (numLock.contains(key)) m_numLock = uint16_t(1u << mod);
      }
    }
  }
}

// Gives the first keycode that carries the keysym, or 0 when there is none. X keycodes start at 8,
// so 0 cannot be a real key, and tap() skips it. Needs m_symbols, so it is for use after setUp()
// has allocated it.
xcb_keycode_t X11Keyboard::keycode(uint32_t keysym) const {
  xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
  if (!codes) return 0;
  const xcb_keycode_t first = codes[0] == XCB_NO_SYMBOL ? 0 : codes[0];
  std::free(codes);
  return first;
}

bool X11Keyboard::hasXTest() { return connection() && m_xtest; }
bool X11Keyboard::hasXFixes() { return connection() && m_xfixes; }
bool X11Keyboard::hasXInput2() { return connection() && m_xinput2; }

QString X11Keyboard::missing() {
  if (!connection())
    return QCoreApplication::translate("emberpot::X11Keyboard",
                                       "To send Delete to the cauldron, log in to an X11 session.");
  QStringList lacking;
  if (!m_xtest) lacking.append(QStringLiteral("XTEST"));
  if (!m_xfixes) lacking.append(QStringLiteral("XFIXES"));
  if (lacking.isEmpty()) return {};
  //: %1 (and %2) are names of X server extensions: XTEST, XFIXES.
  if (lacking.size() == 1)
    return QCoreApplication::translate(
               "emberpot::X11Keyboard",
               "To send Delete to the cauldron, Emberpot needs the X server's %1 extension, which "
               "this session lacks.")
        .arg(lacking.first());
  // The list can hold no more than two names, so first and last are both of them here.
  return QCoreApplication::translate(
             "emberpot::X11Keyboard",
             "To send Delete to the cauldron, Emberpot needs the X server's %1 and %2 extensions, "
             "which this session lacks.")
      .arg(lacking.first(), lacking.last());
}

QList<uint16_t> X11Keyboard::lockCombinations() const {
  QList<uint16_t> out{0, XCB_MOD_MASK_LOCK};
  // A grab matches the modifier state exactly, so each lock state needs a grab of its own. With
  // Num Lock on Mod2 the list is 0, 2, 16 and 18; without a Num Lock modifier it is 0 and 2.
  if (m_numLock) out << m_numLock << uint16_t(m_numLock | XCB_MOD_MASK_LOCK);
  return out;
}

TapEvent::Modifiers X11Keyboard::modifiers(uint16_t state) const {
  TapEvent::Modifiers out;
  if (state & XCB_MOD_MASK_SHIFT) out |= TapEvent::Modifier::shift;
  if (state & XCB_MOD_MASK_CONTROL) out |= TapEvent::Modifier::control;
  // Alt and Super are read from the fixed bits Mod1 and Mod4, not from the modifier map. The lock
  // bits are dropped, so they do not change the result.
  if (state & XCB_MOD_MASK_1) out |= TapEvent::Modifier::alt;
  if (state & XCB_MOD_MASK_4) out |= TapEvent::Modifier::super;
  return out;
}

bool X11Keyboard::isDown(xcb_keycode_t key) {
  if (!connection()) return false;
  auto map =
      xcbReply(xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr));
  // The map has one bit per keycode, 8 to a byte: keycode 119 is bit 7 of byte 14. Without a reply
  // the key counts as up.
  return map && (map->keys[key / 8] & (1u << (key % 8)));
}

void X11Keyboard::fake(uint8_t type, xcb_keycode_t key) {
  // Modifier presses from tap() are counted too, as they also pass through here. Releases are not
  // counted. Nothing is flushed here; tap() does it once for the whole sequence.
  if (type == XCB_KEY_PRESS) ++m_ownPresses[key];
  xcb_test_fake_input(m_connection, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void X11Keyboard::tap(xcb_keycode_t key, TapEvent::Modifiers modifiers) {
  if (!hasXTest() || key == 0) return;
  QList<xcb_keycode_t> pressed;
  const auto hold = [&](TapEvent::Modifier modifier, xcb_keycode_t code) {
    // A modifier that is already down is left alone, because releasing it afterwards would end a
    // hold the user still keeps up.
    if (modifiers.testFlag(modifier) && code && !isDown(code)) {
      fake(XCB_KEY_PRESS, code);
      // Prepended so that releases run in reverse: Control then Shift going down means Shift then
      // Control coming up.
      pressed.prepend(code);
    }
  };
  hold(TapEvent::Modifier::control, m_control);
  hold(TapEvent::Modifier::shift, m_shift);
  hold(TapEvent::Modifier::alt, m_alt);
  hold(TapEvent::Modifier::super, m_super);
  fake(XCB_KEY_PRESS, key);
  fake(XCB_KEY_RELEASE, key);
  for (xcb_keycode_t code : pressed) fake(XCB_KEY_RELEASE, code);
  xcb_flush(m_connection);
}

void X11Keyboard::copyShortcut() { tap(m_c, TapEvent::Modifier::control); }

bool X11Keyboard::takeOwnPress(xcb_keycode_t key) {
  auto it = m_ownPresses.find(key);
  if (it == m_ownPresses.end()) return false;
  // An entry is erased at zero, so being in the hash means presses are still to be claimed. After
  // two taps of a key, two calls return true and the third false.
  if (--it.value() == 0) m_ownPresses.erase(it);
  return true;
}

xcb_atom_t X11Keyboard::atom(const char* name) {
  const QByteArray key(name);
  if (auto it = m_atoms.constFind(key); it != m_atoms.constEnd()) return it.value();
  if (!connection()) return XCB_NONE;
  const xcb_atom_t value = X11Selection::atom(m_connection, key);
  m_atoms.insert(key, value);
  return value;
}

}  // namespace emberpot
