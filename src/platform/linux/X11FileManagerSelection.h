#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

#include "platform/FileManagerSelection.h"

namespace emberpot {

class ClipboardReader;
class X11ClipboardOwner;
class X11Keyboard;

// The focused file manager's selection, as it copies it: the user's clipboard is saved, the
// file manager is sent Ctrl+C, the files it then offers are read, and the saved clipboard is
// offered again, every format as it was (X11ClipboardOwner).
// Every read goes through a clipboard reader, bounded and off the event loop: the clipboard's
// owners are other programs, and one that does not answer must not hold up the capture or the
// application.
class X11FileManagerSelection final : public FileManagerSelection {
 public:
  // How long the file manager has to take the clipboard after Ctrl+C.
  static constexpr int kCopyWaitMilliseconds = 300;

  // Reads the clipboard of the display DISPLAY names.
  explicit X11FileManagerSelection(std::shared_ptr<X11Keyboard> keyboard);
  X11FileManagerSelection(std::shared_ptr<X11Keyboard> keyboard,
                          std::unique_ptr<ClipboardReader> reader);
  ~X11FileManagerSelection() override;

  void selection(QObject* context, Answer answer) override;
  AutomationStatus automation() const override;
  QString missingForAutomation() const override;

 private:
  class Copy;

  std::shared_ptr<X11Keyboard> m_keyboardOwner;
  X11Keyboard& m_keyboard;
  std::unique_ptr<ClipboardReader> m_reader;
  QByteArray m_display;
  std::unique_ptr<Copy> m_copy;  // the query under way
  // Clipboards given back, until another program has taken the clipboard and they have
  // finished what they were asked for.
  std::vector<std::unique_ptr<X11ClipboardOwner>> m_given;
};

}  // namespace emberpot
