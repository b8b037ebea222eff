#pragma once

#include <QFlags>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace emberpot {

// What a key tap reports: key presses it can hold back (the keys it grabs) and those it can
// only watch go by, mouse presses, and the keyboard focus leaving the file manager.
struct TapEvent {
  enum class Type {
    keyDown,      // a grabbed press: the handler decides whether it goes on
    keyObserved,  // any other press; it reaches its window whatever the handler answers
    mouseDown,
    focusLeft,
  };
  enum class Key { deleteKey, undoKey, other };  // undoKey: the letter Z
  enum class Modifier { shift = 1, control = 2, alt = 4, super = 8 };
  Q_DECLARE_FLAGS(Modifiers, Modifier)

  Type type = Type::keyDown;
  Key key = Key::other;
  qint64 keyCode = 0;
  Modifiers modifiers;  // Caps Lock and Num Lock are never among them
  bool autoRepeat = false;
  // When the key went down on the window system's own clock, in milliseconds, where it says.
  std::optional<qint64> milliseconds;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TapEvent::Modifiers)

// A session-wide tap on the key presses of the file manager. While installed it grabs Delete
// (without modifiers) whenever a known file manager's main window has the keyboard focus, and
// Ctrl+Z while the undo key is wanted. Every grabbed press is handed to the handler: `pass`
// sends it on to the window that has the focus, `swallow` keeps it.
class KeyEventTap {
 public:
  enum class Verdict { pass, swallow };
  using Handler = std::function<Verdict(const TapEvent&)>;

  virtual ~KeyEventTap() = default;

  // False, with nothing installed, when this session lets no program capture keys.
  virtual bool install(Handler handler) = 0;
  virtual void uninstall() = 0;
  virtual bool installed() const = 0;

  // Asked of the window system at the time of the call, not from the last focus change.
  virtual bool fileManagerFocused() = 0;
  // Whether an editable text has the focus, as last told by setTextFocused.
  virtual bool focusIsText() = 0;
  // What a text-focus watch reports. While an editable text has the focus Delete is left
  // alone, so it reaches the field at once and repeats while held. Forgotten whenever the
  // focus moves to another window, and on uninstall.
  virtual void setTextFocused(bool focused) = 0;

  // Whether the file manager's find field is open over its view: a Delete then is the field's,
  // though the field never has the keyboard focus. Delete is left alone while one is open;
  // one that comes as the field appears finds it open when it goes down or once copied.
  virtual bool findFieldOpen() { return false; }

  // Grabs Ctrl+Z (in the file manager) from now on, or lets it go.
  virtual void setUndoKeyWanted(bool wanted) = 0;

  // Sends a press that was swallowed on to the focused window after all, once the physical key
  // is up again.
  virtual void replay(const TapEvent& event) = 0;
};

}  // namespace emberpot
