#include "platform/linux/X11FileManagerSelection.h"

#include "finder/CopiedFiles.h"
#include "platform/linux/X11Keyboard.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace emberpot {

Q_LOGGING_CATEGORY(lcSelection, "org.emberpot.Emberpot.finder.selection", QtInfoMsg)

namespace {

bool clipboardHasOwner(X11Keyboard& keyboard) {
  xcb_connection_t* c = keyboard.connection();
  std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, keyboard.atom("CLIPBOARD")), nullptr),
      &std::free);
  return owner && owner->owner != XCB_NONE;
}

// The targets every owner answers about itself; they are not content.
bool isProtocolTarget(const QString& format) {
  static const QStringList kTargets{"TARGETS", "TIMESTAMP", "MULTIPLE", "SAVE_TARGETS", "DELETE", "INCR",
                                    "INSERT_SELECTION", "INSERT_PROPERTY"};
  return kTargets.contains(format);
}

// Everything the clipboard offers now, taken format by format until the budget is spent.
std::unique_ptr<QMimeData> saveClipboard(QClipboard& clipboard, int budgetMilliseconds) {
  auto copy = std::make_unique<QMimeData>();
  const QMimeData* now = clipboard.mimeData(QClipboard::Clipboard);
  if (!now) return copy;
  QElapsedTimer spent;
  spent.start();
  for (const QString& format : now->formats()) {
    if (isProtocolTarget(format)) continue;
    if (spent.elapsed() > budgetMilliseconds) break;
    copy->setData(format, now->data(format));
  }
  return copy;
}

// Waits in the event loop until another program takes the clipboard, or the time is up.
bool waitForNewOwner(QClipboard& clipboard, int milliseconds) {
  QEventLoop loop;
  bool changed = false;
  QObject::connect(&clipboard, &QClipboard::changed, &loop, [&](QClipboard::Mode mode) {
    if (mode != QClipboard::Clipboard) return;
    changed = true;
    loop.quit();
  });
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  return changed;
}

}  // namespace

std::optional<SelectionResult> X11FileManagerSelection::selection() {
  if (!m_keyboard.connection()) return SelectionResult(std::unexpected(SelectionError::failed));
  if (automation() != AutomationStatus::granted) return SelectionResult(std::unexpected(SelectionError::notPermitted));
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return SelectionResult(std::unexpected(SelectionError::failed));

  std::unique_ptr<QMimeData> saved;
  if (clipboardHasOwner(m_keyboard)) saved = saveClipboard(*clipboard, kSaveBudgetMilliseconds);

  qCDebug(lcSelection) << "saved" << (saved ? saved->formats() : QStringList());
  m_keyboard.copyShortcut();
  if (!waitForNewOwner(*clipboard, kCopyWaitMilliseconds)) {
    qCDebug(lcSelection) << "nothing was copied";
    return std::nullopt;
  }
  qCDebug(lcSelection) << "owner changed";
  std::optional<QList<QUrl>> files;
  if (const QMimeData* copied = clipboard->mimeData(QClipboard::Clipboard)) {
    files = CopiedFiles::parse(*copied);
    qCDebug(lcSelection) << "copied" << copied->formats() << (files ? files->size() : -1) << "files";
  }

  // Whatever the copy put there, the user gets back what they had. (Qt has seen the change of
  // owner, so its time for taking the clipboard back is not older than the copy's.)
  if (saved) {
    clipboard->setMimeData(saved.release(), QClipboard::Clipboard);
  } else {
    clipboard->clear(QClipboard::Clipboard);
  }
  if (!files) return std::nullopt;
  return SelectionResult(*files);
}

AutomationStatus X11FileManagerSelection::automation() const {
  return m_keyboard.hasXTest() && m_keyboard.hasXFixes() ? AutomationStatus::granted : AutomationStatus::notAsked;
}

QString X11FileManagerSelection::missingForAutomation() const { return m_keyboard.missing(); }

}  // namespace emberpot
