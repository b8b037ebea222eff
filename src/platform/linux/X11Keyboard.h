#pragma once

#include <xcb/xcb.h>

#include <QHash>
#include <QList>
#include <QString>

#include "platform/KeyEventTap.h"

struct _XCBKeySymbols;

namespace emberpot {

// The X11 side both the key tap and the selection reader stand on: Qt's own connection, the
// keys they care about, and synthetic key presses through XTEST. Presses it makes itself are
// remembered, so that the tap can tell them from the user's.
class X11Keyboard {
 public:
  X11Keyboard();
  ~X11Keyboard();
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  // Whether this is an X11 session: the xcb platform, and not a Wayland session's XWayland.
  static bool x11Session();

  // Null outside an X11 session. The first call looks everything up.
  xcb_connection_t* connection();
  xcb_window_t root() const { return m_root; }

  bool hasXTest();
  bool hasXFixes();
  bool hasXInput2();
  // Empty when the selection can be read; else one sentence saying what the session lacks.
  QString missing();

  QList<xcb_keycode_t> deleteKeys() const { return m_delete; }
  QList<xcb_keycode_t> zKeys() const { return m_z; }
  // Every combination of Caps Lock and Num Lock, for grabbing a key whatever their state.
  QList<uint16_t> lockCombinations() const;
  // The state bits of a key event as the modifiers the capture looks at.
  TapEvent::Modifiers modifiers(uint16_t state) const;
  bool isModifierKey(xcb_keycode_t key) const { return m_modifierKeys.contains(key); }
  // The state bit a modifier key sets (0 for other keys).
  uint16_t modifierBit(xcb_keycode_t key) const { return m_modifierKeys.value(key, 0); }

  // Whether a key is physically down now.
  bool isDown(xcb_keycode_t key);
  // Synthetic presses and releases. `modifiers` not already held are pressed around the key.
  void tap(xcb_keycode_t key, TapEvent::Modifiers modifiers);
  void copyShortcut();  // Ctrl+C
  // True once for each press this object made: the tap's watch should not count it.
  bool takeOwnPress(xcb_keycode_t key);

  xcb_atom_t atom(const char* name);

 private:
  void setUp();
  void fake(uint8_t type, xcb_keycode_t key);
  xcb_keycode_t keycode(uint32_t keysym) const;

  bool m_setUp = false;
  xcb_connection_t* m_connection = nullptr;
  xcb_window_t m_root = XCB_NONE;
  _XCBKeySymbols* m_symbols = nullptr;
  bool m_xtest = false;
  bool m_xfixes = false;
  bool m_xinput2 = false;
  QList<xcb_keycode_t> m_delete;
  QList<xcb_keycode_t> m_z;
  xcb_keycode_t m_control = 0;
  xcb_keycode_t m_shift = 0;
  xcb_keycode_t m_alt = 0;
  xcb_keycode_t m_super = 0;
  xcb_keycode_t m_c = 0;
  uint16_t m_numLock = 0;
  QHash<xcb_keycode_t, uint16_t> m_modifierKeys;
  QHash<xcb_keycode_t, int> m_ownPresses;
  QHash<QByteArray, xcb_atom_t> m_atoms;
};

}  // namespace emberpot
