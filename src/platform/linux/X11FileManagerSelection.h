#pragma once

#include "platform/FileManagerSelection.h"

#include <memory>

namespace emberpot {

class X11Keyboard;

// The focused file manager's selection, as it copies it: the user's clipboard is saved, the
// file manager is sent Ctrl+C, the files it then offers are read, and the saved clipboard is
// offered again. What Emberpot restores it serves itself (in increments when it is large).
class X11FileManagerSelection final : public FileManagerSelection {
 public:
  // How long the file manager has to take the clipboard after Ctrl+C.
  static constexpr int kCopyWaitMilliseconds = 300;
  // Saving the user's clipboard stops taking further formats once this is spent.
  static constexpr int kSaveBudgetMilliseconds = 200;

  explicit X11FileManagerSelection(std::shared_ptr<X11Keyboard> keyboard)
      : m_keyboardOwner(std::move(keyboard)), m_keyboard(*m_keyboardOwner) {}

  std::optional<SelectionResult> selection() override;
  AutomationStatus automation() const override;
  QString missingForAutomation() const override;

 private:
  std::shared_ptr<X11Keyboard> m_keyboardOwner;
  X11Keyboard& m_keyboard;
};

}  // namespace emberpot
