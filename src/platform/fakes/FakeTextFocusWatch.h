#pragma once

#include "platform/TextFocusWatch.h"

namespace emberpot {

// A text-focus watch the test moves by hand.
class FakeTextFocusWatch final : public TextFocusWatch {
 public:
  void start(Handler handler) override { m_handler = std::move(handler); }
  void stop() override { m_handler = nullptr; }
  bool running() const { return bool(m_handler); }

  // The focus moves: to an editable text or to anything else. Nothing happens while stopped.
  void focus(bool editable) {
    if (m_handler) m_handler(editable);
  }

 private:
  Handler m_handler;
};

}  // namespace emberpot
