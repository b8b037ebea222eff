#include "app/IntakePipeline.h"

#include "app/SerialQueue.h"
#include "common/FileUrl.h"
#include "platform/Alerts.h"
#include "platform/Bin.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/FileSystem.h"
#include "records/Settings.h"

#include <QCoreApplication>
#include <QPointer>

#include <cerrno>

namespace emberpot {
namespace {

QString quoted(const QByteArray& path) {
  return QStringLiteral("“%1”").arg(FileUrl::displayName(path));
}

FileError refusal(int code, const QString& description) {
  return FileError::fromErrno(code, description);
}

bool hasDotDot(const QByteArray& path) {
  for (const QByteArray& part : path.split('/')) {
    if (part == "..") return true;
  }
  return false;
}

QByteArray textNormalized(const QByteArray& path) {
  QByteArray out;
  out.reserve(path.size());
  for (const QByteArray& part : path.split('/')) {
    if (part.isEmpty() || part == ".") continue;
    out += '/' + part;
  }
  return out.isEmpty() ? QByteArray("/") : out;
}

}  // namespace

IntakePipeline::IntakePipeline(Settings& settings, Alerts& alerts, Disposer::Io io,
                               SerialQueue& work, Clock& clock, QObject* parent)
    : QObject(parent), m_settings(settings), m_alerts(alerts), m_io(io), m_work(work), m_clock(clock) {}

bool IntakePipeline::confirmDissolve(int count) {
  AlertRequest request;
  request.style = AlertRequest::Style::warning;
  request.message = count == 1 ? QStringLiteral("Dissolve this item forever?")
                               : QStringLiteral("Dissolve %1 items forever?").arg(count);
  request.informative = QStringLiteral("Dissolve mode skips the Bin. There is no Put Back.");
  request.buttons = {QStringLiteral("Dissolve"), QStringLiteral("Cancel")};
  request.suppressionTitle = QStringLiteral("Don't ask again");
  const AlertResponse response = m_gate.run(m_alerts, request);
  if (response.suppressed) m_settings.setConfirmDissolve(false);
  return response.button == 0;
}

std::expected<QUrl, FileError> IntakePipeline::standardized(const QUrl& url) const {
  const QByteArray path = FileUrl::path(url);
  if (path.isEmpty() || !path.startsWith('/')) {
    return std::unexpected(refusal(EINVAL, QStringLiteral("Only local files and folders can be fed.")));
  }
  const QString name = quoted(path);
  // The kernel would read the name only up to the NUL: another file than the one shown.
  if (path.contains('\0')) {
    return std::unexpected(refusal(
        EINVAL, QStringLiteral("Refused %1: its name holds a NUL byte, which no file name can.").arg(name)));
  }
  const QByteArray last = FileUrl::lastComponent(path);
  if (last == "." || last == "..") {
    return std::unexpected(refusal(
        EINVAL, QStringLiteral("Refused %1: “.” and “..” are never fed; name the folder itself.").arg(name)));
  }
  if (!hasDotDot(path)) return FileUrl::fromPath(textNormalized(path));
  // After a link, ".." leads to the link's target's parent, not back where the text says.
  const std::expected<QByteArray, int> folder = m_io.fs.realFolder(FileUrl::parentPath(path));
  if (!folder) {
    return std::unexpected(refusal(
        folder.error(), QStringLiteral("Couldn't find %1: %2.").arg(name, qt_error_string(folder.error()))));
  }
  return FileUrl::fromPath(FileUrl::joinPath(*folder, last));
}

QList<IntakePipeline::Item> IntakePipeline::standardizedAll(const QList<QUrl>& urls) const {
  QList<Item> items;
  items.reserve(urls.size());
  for (const QUrl& url : urls) {
    std::expected<QUrl, FileError> standard = standardized(url);
    // A refusal keeps the URL as given, to name it when the request's turn comes.
    items.append(standard ? Item{*standard, std::nullopt} : Item{url, standard.error()});
  }
  return items;
}

void IntakePipeline::consume(const QList<QUrl>& urls, bool fromFinder) {
  if (urls.isEmpty()) return;
  QList<Item> items = standardizedAll(urls);
  // Only a question must wait for the open alert; a batch that asks nothing goes ahead, unless
  // earlier requests are already waiting (they keep their turn).
  const bool asks = m_settings.mode() == DisposeMode::dissolve && m_settings.confirmDissolve();
  if (!m_gate.busy() || (!asks && m_waiting.isEmpty())) {
    accept(items, fromFinder);
    return;
  }
  Request request{{}, fromFinder};
  for (Item& item : items) {
    if (!item.refusal) {
      if (m_inFlight.contains(item.url) || m_pending.contains(item.url)) continue;
      m_pending.insert(item.url);
    }
    request.items.append(std::move(item));
  }
  if (request.items.isEmpty()) return;
  const bool first = m_waiting.isEmpty();
  m_waiting.append(std::move(request));
  if (first) {
    QPointer<IntakePipeline> self(this);
    m_gate.whenFree([self] {
      if (self) self->takeWaiting();
    });
  }
}

void IntakePipeline::takeWaiting() {
  QList<Request> waiting;
  waiting.swap(m_waiting);
  for (const Request& r : std::as_const(waiting)) {
    for (const Item& item : r.items) {
      if (!item.refusal) m_pending.remove(item.url);
    }
  }
  // Consecutive requests of the same kind become one batch, asked about once.
  for (qsizetype i = 0; i < waiting.size();) {
    QList<Item> items;
    const bool fromFinder = waiting[i].fromFinder;
    for (; i < waiting.size() && waiting[i].fromFinder == fromFinder; ++i) items += waiting[i].items;
    accept(items, fromFinder);
  }
}

void IntakePipeline::accept(const QList<Item>& items, bool fromFinder) {
  auto batch = std::make_shared<Batch>();
  batch->fromFinder = fromFinder;
  QSet<QUrl> kept;
  for (const Item& item : items) {
    if (item.refusal) {
      batch->failures.append({FileUrl::displayName(item.url), *item.refusal});
      continue;
    }
    if (m_inFlight.contains(item.url) || m_pending.contains(item.url) || kept.contains(item.url)) {
      continue;
    }
    kept.insert(item.url);
    batch->urls.append(item.url);
  }
  if (batch->urls.isEmpty()) {
    if (!batch->failures.isEmpty()) finish(batch);
    return;
  }

  batch->mode = m_settings.mode();
  if (batch->mode == DisposeMode::dissolve) {
    bool go = true;
    if (m_settings.confirmDissolve()) {
      // What arrives while the question is open waits for its answer; the same items fed
      // again meanwhile are already covered by this question.
      for (const QUrl& url : std::as_const(batch->urls)) m_pending.insert(url);
      go = confirmDissolve(int(batch->urls.size()));
      for (const QUrl& url : std::as_const(batch->urls)) m_pending.remove(url);
    }
    if (!go) {
      if (m_slots.declined) m_slots.declined(*batch);
      if (!batch->failures.isEmpty()) {
        batch->urls.clear();
        finish(batch);
      }
      return;
    }
    if (m_slots.dissolving) m_slots.dissolving(*batch);
  }
  for (const QUrl& url : std::as_const(batch->urls)) m_inFlight.insert(url);
  if (m_slots.sound) m_slots.sound(*batch);

  if (!m_slots.picturesAhead) {
    runLoop(batch);
    return;
  }
  QPointer<IntakePipeline> self(this);
  m_slots.picturesAhead(batch, [self, batch] {
    if (self) self->runLoop(batch);
  });
}

void IntakePipeline::runLoop(const BatchPtr& batch) {
  QPointer<IntakePipeline> self(this);
  // The slots and the disposer are used on the work queue only while a loop runs; the
  // pipeline lives as long as the application, which finishes the queue before it goes.
  const IntakeSlots hooks = m_slots;
  const Disposer::Io io = m_io;
  Clock* clock = &m_clock;
  m_work.async([self, batch, hooks, io, clock] {
    const BinRun run(io.bin);
    for (const QUrl& url : std::as_const(batch->urls)) {
      ItemInProgress item{url, 0, std::nullopt, false};
      if (hooks.picture) hooks.picture(*batch, item);
      item.bytes = Disposer::size(io, url);
      if (hooks.folderFlag) hooks.folderFlag(*batch, item);
      auto disposed = Disposer::dispose(io, url, batch->mode);
      if (!disposed) {
        batch->failures.append({FileUrl::displayName(url), disposed.error()});
      } else {
        SuccessEntry entry{url, item.bytes, disposed->binLocation, clock->now(),
                           item.picture, item.isFolder, disposed->binEntry};
        batch->successes.append(entry);
        if (hooks.success) hooks.success(*batch, batch->successes.last());
      }
      if (hooks.earlyStart) hooks.earlyStart(*batch);
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [self, batch] {
          if (self) self->complete(batch);
        },
        Qt::QueuedConnection);
  });
}

void IntakePipeline::complete(const BatchPtr& batch) {
  for (const QUrl& url : std::as_const(batch->urls)) m_inFlight.remove(url);
  {
    // One write of the settings file for everything the batch changed.
    std::optional<DefaultsBatch> stored;
    if (m_store) stored.emplace(*m_store);
    if (m_slots.animation) m_slots.animation(*batch);
    if (m_slots.records) m_slots.records(*batch);
    if (m_slots.progression) m_slots.progression(*batch);
    if (m_slots.undo) m_slots.undo(*batch);
  }
  finish(batch);
}

void IntakePipeline::finish(const BatchPtr& batch) {
  // The alert waits its turn when another is open; the announcement follows it.
  QPointer<IntakePipeline> self(this);
  m_gate.whenFree([self, batch] {
    if (!self) return;
    if (!batch->failures.isEmpty()) {
      self->m_alerts.beep();
      self->m_gate.run(self->m_alerts,
                       FailureAlert::request(FailureAlert::kRejectPrefix, batch->failures));
    }
    if (!batch->urls.isEmpty() && self->m_slots.announcement) self->m_slots.announcement(*batch);
    emit self->batchCompleted();
  });
}

}  // namespace emberpot
