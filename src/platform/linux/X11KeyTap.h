#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <memory>
#include <optional>

#include "platform/KeyEventTap.h"
#include "platform/Timers.h"
#include "platform/linux/X11FocusWatch.h"

namespace emberpot {

class X11Keyboard;

// The key tap on an X11 session. Delete without modifiers is grabbed on the root window while
// a file manager's main window has the focus, and Ctrl+Z while the undo key is wanted; every
// other key press and every mouse press is watched through XInput 2 raw events, which reach
// us whoever has the focus and take nothing from anyone. A press to pass on is sent again with
// XTEST once the physical key is up, with the grab lifted meanwhile.
class X11KeyTap : public QObject, public KeyEventTap, public QAbstractNativeEventFilter {
  Q_OBJECT

 public:
  static constexpr double kGrabRetrySeconds = 2;
  // How often a press to pass on looks whether its key is up yet.
  static constexpr double kReplayPollSeconds = 0.010;
  // A key held longer than this (ten seconds) is given up on rather than replayed at some later
  // moment.
  static constexpr int kReplayGiveUpPolls = 1000;

  // `timers` must outlive the object.
  X11KeyTap(std::shared_ptr<X11Keyboard> keyboard, Timers& timers, QObject* parent = nullptr);
  ~X11KeyTap() override;

  bool install(Handler handler) override;
  void uninstall() override;
  bool installed() const override { return bool(m_handler); }
  bool fileManagerFocused() override;
  bool focusIsText() override { return m_textFocused; }
  bool findFieldOpen() override;
  void setUndoKeyWanted(bool wanted) override;
  void replay(const TapEvent& event) override;

  void setTextFocused(bool focused) override;

  bool deleteGrabbed() const { return m_deleteGrabbed; }
  bool undoGrabbed() const { return m_undoGrabbed; }
  X11FocusWatch& focusWatch() { return m_focus; }
  // Presses waiting for their key to come up.
  qsizetype replaysWaiting() const { return m_replays.size(); }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct Held {
    bool grabbedSeen = false;  // the grabbed press for this hold has come
    // When a release of the key came to the root window. The server's auto-repeat sends each
    // repeat as a release and a press at the same moment, so only a press at another time
    // shows that the key really went up.
    std::optional<xcb_timestamp_t> releasedAt;
  };

  void updateDeleteGrab();
  bool grab(const QList<xcb_keycode_t>& keys, uint16_t modifiers, bool on);
  void selectRawEvents(bool on);
  void grabbedPress(const xcb_key_press_event_t* event);
  void rawEvent(const xcb_generic_event_t* event);
  void observe(xcb_keycode_t key, bool repeat);
  bool reachesGrab(xcb_keycode_t key) const;
  void activeChanged(bool fileManager);
  void replayWhenUp();

  std::shared_ptr<X11Keyboard> m_keyboardOwner;
  X11Keyboard& m_keyboard;
  Timers& m_timers;
  X11FocusWatch m_focus;
  Handler m_handler;
  bool m_deleteGrabbed = false;
  bool m_undoWanted = false;
  bool m_undoGrabbed = false;
  bool m_textFocused = false;
  bool m_reportedHeldKey = false;
  bool m_replaying = false;
  std::unique_ptr<RepeatingTimer> m_grabRetry;
  QHash<xcb_keycode_t, Held> m_held;
  // The modifier keys held now, as the watch saw them: whether a press will hit one of our
  // grabs (and so come to us grabbed) depends on them.
  QHash<xcb_keycode_t, uint16_t> m_heldModifiers;
  QList<TapEvent> m_replays;
  std::unique_ptr<RepeatingTimer> m_replayPoll;
  int m_replayPolls = 0;  // for the first press in line
};

}  // namespace emberpot
