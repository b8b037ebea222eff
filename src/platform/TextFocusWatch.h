#pragma once

#include <functional>

namespace emberpot {

// Follows whether the keyboard focus is in an editable text (a rename field, a location bar,
// a search entry), where the session can tell. Reports nothing where it cannot: the capture
// then finds text fields out by itself.
class TextFocusWatch {
 public:
  using Handler = std::function<void(bool editable)>;

  virtual ~TextFocusWatch() = default;

  // Calls `handler` on the event loop whenever the focus moves, from now on until stop().
  virtual void start(Handler handler) = 0;
  virtual void stop() = 0;
};

}  // namespace emberpot
