#pragma once

#include <xcb/xcb.h>

#include <QObject>
#include <QSet>
#include <QTimer>

#include "finder/FileManagerWindows.h"

namespace emberpot {

class X11Keyboard;

// Follows which top-level window has the keyboard focus and says whether it is a file
// manager's main window. With a window manager that publishes _NET_ACTIVE_WINDOW it waits for
// that property to change; without one it asks the server for the input focus four times a
// second.
class X11FocusWatch : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPollMilliseconds = 250;

  explicit X11FocusWatch(X11Keyboard& keyboard, QObject* parent = nullptr);
  ~X11FocusWatch() override;

  void start();
  void stop();
  bool polling() const { return m_poll.isActive(); }

  // Asked now, from the input focus.
  bool fileManagerFocused();
  // As of the last change seen.
  bool fileManagerActive() const { return m_active; }

  // An event from Qt's connection; true when it was the active-window property changing.
  bool handle(const xcb_generic_event_t* event);

  // A file manager's find field over the focused window is open. Known from the server's own
  // order of events: what a key press finds here is how the screen was when the key went down,
  // not after the file manager reacted to the press (grabbing the key takes the focus from it
  // for a moment, and that alone closes its field).
  bool findFieldOpen();

 signals:
  void activeChanged(bool fileManager);
  void findFieldChanged();

 private:
  bool windowManagerActive();
  xcb_window_t activeWindow();
  xcb_window_t focusedTopLevel();
  std::optional<FileManagerWindows::Window> describe(xcb_window_t window);
  bool isFileManager(xcb_window_t window);
  void update(bool fileManager);
  void refresh();
  void seedPopups();

  X11Keyboard& m_keyboard;
  QTimer m_poll;
  bool m_running = false;
  bool m_events = false;  // following _NET_ACTIVE_WINDOW
  bool m_active = false;
  uint32_t m_rootMaskBefore = 0;
  QSet<xcb_window_t> m_popups;  // override-redirect windows on screen
};

}  // namespace emberpot
