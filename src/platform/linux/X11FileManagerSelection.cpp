#include "platform/linux/X11FileManagerSelection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "common/RawMimeData.h"
#include "finder/CopiedFiles.h"
#include "platform/ClipboardReader.h"
#include "platform/linux/X11ClipboardOwner.h"
#include "platform/linux/X11ClipboardReader.h"
#include "platform/linux/X11Keyboard.h"

namespace emberpot {

Q_LOGGING_CATEGORY(lcSelection, "org.emberpot.Emberpot.finder.selection", QtInfoMsg)

namespace {

// What a file manager's Copy offers, best first.
QStringList copiedFileFormats() {
  return {QStringLiteral("x-special/gnome-copied-files"), QStringLiteral("text/uri-list")};
}

QStringList names(const ClipboardContents& contents) {
  QStringList out;
  for (const auto& [format, bytes] : contents.formats) out.append(format);
  return out;
}

}  // namespace

// One query, from saving the user's clipboard to giving it back. Each step waits for another
// program (the clipboard's owner, then the file manager) in the event loop, never in a call.
class X11FileManagerSelection::Copy : public QObject {
 public:
  Copy(X11FileManagerSelection& owner, QClipboard& clipboard, QObject* context, Answer answer)
      : m_owner(owner), m_clipboard(clipboard), m_context(context), m_answer(std::move(answer)) {
    m_copyWait.setSingleShot(true);
    m_copyWait.setInterval(kCopyWaitMilliseconds);
    connect(&m_copyWait, &QTimer::timeout, this, &Copy::nothingCopied);
  }

  void start() {
    m_keep = std::make_unique<X11ClipboardOwner>(m_owner.m_display, X11ClipboardReader::kBound);
    m_keep->save(this, [this](ClipboardContents::Outcome outcome) { saved(outcome); });
  }

 private:
  void saved(ClipboardContents::Outcome outcome) {
    using Outcome = ClipboardContents::Outcome;
    if (outcome == Outcome::failed) {
      // Without the clipboard nothing can be read: the user's is left alone.
      finish(SelectionResult(std::unexpected(SelectionError::failed)));
      return;
    }
    // Every format has been asked for, and the owner answers even once the file manager has
    // taken the clipboard: the copy need not wait for the answers. An owner that did not list
    // its formats within the bound has nothing we could give back; waiting longer would hold the
    // Delete, and the cauldron, hostage to it.
    qCDebug(lcSelection) << "asked the owner" << int(outcome);
    connect(&m_clipboard, &QClipboard::changed, this, &Copy::ownerChanged);
    m_copyWait.start();
    m_owner.m_keyboard.copyShortcut();
  }

  void ownerChanged(QClipboard::Mode mode) {
    if (mode != QClipboard::Clipboard) return;
    disconnect(&m_clipboard, &QClipboard::changed, this, &Copy::ownerChanged);
    m_copyWait.stop();
    qCDebug(lcSelection) << "owner changed";
    m_owner.m_reader->read(copiedFileFormats(), this,
                           [this](const ClipboardContents& contents) { copied(contents); });
  }

  void nothingCopied() {
    disconnect(&m_clipboard, &QClipboard::changed, this, &Copy::ownerChanged);
    qCDebug(lcSelection) << "nothing was copied";
    finish(std::nullopt);
  }

  void copied(const ClipboardContents& contents) {
    std::optional<SelectionResult> result;
    switch (contents.outcome) {
      case ClipboardContents::Outcome::complete: {
        if (const std::optional<QList<QUrl>> files =
                CopiedFiles::parse(RawMimeData(contents.formats)))
          result = SelectionResult(*files);
        qCDebug(lcSelection) << "copied" << names(contents)
                             << (result ? result->value().size() : -1) << "files";
        break;
      }
      case ClipboardContents::Outcome::noOwner:
        break;
      // The file manager took the clipboard and did not say what it holds.
      case ClipboardContents::Outcome::noAnswer:
      case ClipboardContents::Outcome::failed:
        qCDebug(lcSelection) << "the copy did not answer";
        result = SelectionResult(std::unexpected(SelectionError::failed));
        break;
    }
    // Whatever the copy put there, the user gets back what they had, as the rest of it comes.
    m_keep->give(this, [this, result] {
      m_owner.m_given.push_back(std::move(m_keep));
      finish(result);
    });
  }

  // The query is over: the next may start, even from `answer`.
  void finish(const std::optional<SelectionResult>& result) {
    Copy* self = m_owner.m_copy.release();
    self->deleteLater();
    if (m_context && m_answer) m_answer(result);
  }

  X11FileManagerSelection& m_owner;
  QClipboard& m_clipboard;
  QPointer<QObject> m_context;
  Answer m_answer;
  std::unique_ptr<X11ClipboardOwner> m_keep;  // the user's clipboard
  QTimer m_copyWait;
};

X11FileManagerSelection::X11FileManagerSelection(std::shared_ptr<X11Keyboard> keyboard)
    : X11FileManagerSelection(std::move(keyboard), std::make_unique<X11ClipboardReader>()) {}

X11FileManagerSelection::X11FileManagerSelection(std::shared_ptr<X11Keyboard> keyboard,
                                                 std::unique_ptr<ClipboardReader> reader)
    : m_keyboardOwner(std::move(keyboard)),
      m_keyboard(*m_keyboardOwner),
      m_reader(std::move(reader)),
      m_display(qgetenv("DISPLAY")) {}

X11FileManagerSelection::~X11FileManagerSelection() = default;

void X11FileManagerSelection::selection(QObject* context, Answer answer) {
  const auto fail = [&answer](SelectionError error) {
    answer(SelectionResult(std::unexpected(error)));
  };
  if (!m_keyboard.connection()) return fail(SelectionError::failed);
  if (automation() != AutomationStatus::granted) return fail(SelectionError::notPermitted);
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || m_copy) return fail(SelectionError::failed);
  std::erase_if(m_given, [](const auto& given) { return given->finished(); });
  m_copy = std::make_unique<Copy>(*this, *clipboard, context, std::move(answer));
  m_copy->start();
}

AutomationStatus X11FileManagerSelection::automation() const {
  return m_keyboard.hasXTest() && m_keyboard.hasXFixes() ? AutomationStatus::granted
                                                         : AutomationStatus::notAsked;
}

QString X11FileManagerSelection::missingForAutomation() const { return m_keyboard.missing(); }

}  // namespace emberpot
