#include "app/IntakePipeline.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <cerrno>

#include "app/SerialQueue.h"
#include "common/FileUrl.h"
#include "platform/Alerts.h"
#include "platform/Bin.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/FileSystem.h"
#include "records/Settings.h"

namespace emberpot {
namespace {

QString quoted(const QByteArray& path) {
  return QStringLiteral("“%1”").arg(FileUrl::displayName(path));
}

FileError refusal(int code, const QString& description) {
  return FileError::fromErrno(code, description);
}

bool hasDotDot(const QByteArray& path) {
  return FileUrl::anyComponent(path, [](QByteArrayView part) { return part == ".."; });
}

QByteArray textNormalized(const QByteArray& path) {
  // Most paths already are: they are kept as they are, shared, not copied.
  const bool normal =
      path.size() == 1 ||
      (!path.endsWith('/') && !path.contains("//") &&
       !FileUrl::anyComponent(path, [](QByteArrayView part) { return part == "."; }));
  if (normal) return path;
  QByteArray out;
  out.reserve(path.size());
  for (const QByteArray& part : path.split('/')) {
    if (part.isEmpty() || part == ".") continue;
    out += '/' + part;
  }
  return out.isEmpty() ? QByteArray("/") : out;
}

}  // namespace

IntakePipeline::IntakePipeline(Settings& settings, ModalGate& gate, Disposer::Io io,
                               SerialQueue& work, Clock& clock, QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_gate(gate),
      m_io(io),
      m_work(work),
      m_clock(clock),
      m_arrival(std::make_unique<SerialQueue>(work.label() + QStringLiteral(".arrival"))) {}

IntakePipeline::IntakePipeline(Settings& settings, Alerts& alerts, Disposer::Io io,
                               SerialQueue& work, Clock& clock, QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_ownGate(std::make_unique<ModalGate>(alerts)),
      m_gate(*m_ownGate),
      m_io(io),
      m_work(work),
      m_clock(clock),
      m_arrival(std::make_unique<SerialQueue>(work.label() + QStringLiteral(".arrival"))) {}

IntakePipeline::~IntakePipeline() = default;

bool IntakePipeline::confirmDissolve(int count) {
  AlertRequest request;
  request.style = AlertRequest::Style::warning;
  //: The singular form names no number: “Dissolve this item forever?”.
  request.message = tr("Dissolve %n item(s) forever?", "", count);
  request.informative = tr("Dissolve mode skips the Bin. There is no Put Back.");
  //: A button: dissolve the items (delete them for good).
  request.buttons = {tr("Dissolve"), QCoreApplication::translate("emberpot::Alerts", "Cancel")};
  request.suppressionTitle = tr("Don't ask again");
  const AlertResponse response = m_gate.run(request);
  if (response.suppressed) m_settings.setConfirmDissolve(false);
  return response.button == 0;
}

std::expected<QUrl, FileError> IntakePipeline::standardized(const QUrl& url) const {
  std::expected<QByteArray, FileError> path = standardizedPath(FileUrl::path(url));
  if (!path) return std::unexpected(path.error());
  return FileUrl::fromPath(*path);
}

std::expected<QByteArray, FileError> IntakePipeline::standardizedPath(
    const QByteArray& path) const {
  if (path.isEmpty() || !path.startsWith('/')) {
    return std::unexpected(refusal(EINVAL, tr("Only local files and folders can be fed.")));
  }
  const QString name = quoted(path);
  // The kernel would read the name only up to the NUL: another file than the one shown.
  if (path.contains('\0')) {
    return std::unexpected(refusal(
        EINVAL, tr("Refused %1: its name holds a NUL byte, which no file name can.").arg(name)));
  }
  const QByteArray last = FileUrl::lastComponent(path);
  if (last == "." || last == "..") {
    return std::unexpected(refusal(
        EINVAL, tr("Refused %1: “.” and “..” are never fed; name the folder itself.").arg(name)));
  }
  if (!hasDotDot(path)) return textNormalized(path);
  // After a link, ".." leads to the link's target's parent, not back where the text says.
  const std::expected<QByteArray, int> folder = m_io.fs.realFolder(FileUrl::parentPath(path));
  if (!folder) {
    return std::unexpected(refusal(
        folder.error(), tr("Couldn't find %1: %2.").arg(name, qt_error_string(folder.error()))));
  }
  return FileUrl::joinPath(*folder, last);
}

bool IntakePipeline::ItemSets::contains(const QByteArray& path) const {
  return std::any_of(m_sets.cbegin(), m_sets.cend(),
                     [&](const auto& set) { return set->contains(path); });
}

// Covers items from acceptance until complete(). Requests still waiting behind an alert aren't
// included.
QSet<QUrl> IntakePipeline::inFlight() const {
  QSet<QUrl> out;
  for (const auto& set : m_inFlight.sets()) {
    for (const QByteArray& path : *set) out.insert(FileUrl::fromPath(path));
  }
  return out;
}

IntakePipeline::Request IntakePipeline::prepared(const Raw& raw, bool fromFinder) const {
  Request request;
  request.fromFinder = fromFinder;
  request.keys = std::make_shared<QSet<QByteArray>>();
  request.keys->reserve(raw.paths.size());
  request.paths.reserve(raw.paths.size());
  qsizetype foreign = 0;
  for (const QByteArray& path : raw.paths) {
    if (path.isEmpty() && foreign < raw.foreign.size()) {
      request.refusals.append(raw.foreign[foreign++]);
      continue;
    }
    std::expected<QByteArray, FileError> standard = standardizedPath(path);
    if (!standard) {
      // A refusal names the item as it was given.
      request.refusals.append({FileUrl::displayName(path), standard.error()});
      continue;
    }
    const qsizetype before = request.keys->size();
    request.keys->insert(*standard);
    if (request.keys->size() != before) request.paths.append(*std::move(standard));
  }
  return request;
}

void IntakePipeline::consume(const QList<QUrl>& urls, bool fromFinder) {
  if (urls.isEmpty()) return;
  Raw raw;
  raw.paths.reserve(urls.size());
  for (const QUrl& url : urls) {
    std::expected<QByteArray, FileUrl::UriRefusal> path = FileUrl::pathOfUrl(url);
    if (!path) {
      raw.foreign.append({FileUrl::displayName(url), refusal(EINVAL, path.error().reason)});
    }
    raw.paths.append(path.value_or(QByteArray()));
  }
  arrive(std::move(raw), fromFinder);
}

void IntakePipeline::consumePaths(const QList<QByteArray>& paths, bool fromFinder) {
  if (paths.isEmpty()) return;
  arrive(Raw{paths, {}}, fromFinder);
}

void IntakePipeline::arrive(Raw raw, bool fromFinder) {
  // A small request is taken at once; a large one is standardized on a thread of its own and
  // taken when that is done. Either way requests are taken in the order they arrive.
  if (m_preparing == 0 && raw.paths.size() <= kInlineItems) {
    arrived(prepared(raw, fromFinder));
    return;
  }
  // While this is above zero, even a request of one item goes through the queue, so it can't
  // overtake the large one ahead of it.
  ++m_preparing;
  QPointer<IntakePipeline> self(this);
  m_arrival->async([self, raw = std::move(raw), fromFinder, pipeline = this] {
    auto request = std::make_shared<Request>(pipeline->prepared(raw, fromFinder));
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, request] {
          if (!self) return;
          // Counted down before arrived(), which may stay in the question until the user answers.
          --self->m_preparing;
          self->arrived(std::move(*request));
        },
        Qt::QueuedConnection);
  });
}

// Must run before the request's own keys join either set, or it would find its own items there and
// drop them all.
void IntakePipeline::admit(Request& request) const {
  if (m_inFlight.isEmpty() && m_pending.isEmpty()) return;
  QList<QByteArray> kept;
  kept.reserve(request.paths.size());
  for (QByteArray& path : request.paths) {
    if (m_inFlight.contains(path) || m_pending.contains(path)) {
      // The key goes along with the path, so that the set names just the items this request will
      // handle.
      request.keys->remove(path);
    } else {
      kept.append(std::move(path));
    }
  }
  request.paths = std::move(kept);
}

void IntakePipeline::arrived(Request request) {
  if (request.paths.isEmpty() && request.refusals.isEmpty()) return;
  // Only a question must wait for the open alert; a batch that asks nothing goes ahead, unless
  // earlier requests are already waiting (they keep their turn).
  const bool asks = m_settings.mode() == DisposeMode::dissolve && m_settings.confirmDissolve();
  // A batch for the Bin, or a dissolve with the question turned off, passes an open alert this
  // way.
  if (!m_gate.busy() || (!asks && m_waiting.isEmpty())) {
    accept(std::move(request));
    return;
  }
  admit(request);
  if (request.paths.isEmpty() && request.refusals.isEmpty()) return;
  m_pending.add(request.keys);
  const bool first = m_waiting.isEmpty();
  m_waiting.append(std::move(request));
  // One callback serves the whole list: requests that join later are picked up by the same
  // takeWaiting().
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
  // Released before accept(), whose admit() would otherwise take these items for duplicates of
  // themselves.
  for (const Request& r : std::as_const(waiting)) m_pending.remove(r.keys);
  // Consecutive requests of the same kind become one batch, asked about once.
  for (qsizetype i = 0; i < waiting.size();) {
    Request merged = std::move(waiting[i++]);
    for (; i < waiting.size() && waiting[i].fromFinder == merged.fromFinder; ++i) {
      merged.refusals += waiting[i].refusals;
      for (QByteArray& path : waiting[i].paths) {
        const qsizetype before = merged.keys->size();
        merged.keys->insert(path);
        if (merged.keys->size() != before) merged.paths.append(std::move(path));
      }
    }
    accept(std::move(merged));
  }
}

void IntakePipeline::accept(Request request) {
  admit(request);
  auto batch = std::make_shared<Batch>();
  batch->fromFinder = request.fromFinder;
  batch->failures = std::move(request.refusals);
  if (request.paths.isEmpty()) {
    if (!batch->failures.isEmpty()) finish(batch, false);
    return;
  }
  batch->paths = std::move(request.paths);
  batch->keys = request.keys;

  batch->mode = m_settings.mode();
  if (batch->mode == DisposeMode::dissolve) {
    bool go = true;
    if (m_settings.confirmDissolve()) {
      // What arrives while the question is open waits for its answer; the same items fed
      // again meanwhile are already covered by this question.
      m_pending.add(batch->keys);
      go = confirmDissolve(int(batch->paths.size()));
      m_pending.remove(batch->keys);
    }
    if (!go) {
      if (m_slots.declined) m_slots.declined(*batch);
      letGo(*batch);
      if (!batch->failures.isEmpty()) finish(batch, false);
      return;
    }
    if (m_slots.dissolving) m_slots.dissolving(*batch);
  }
  m_inFlight.add(batch->keys);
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
  batch->zone = m_clock.timeZone();
  m_running.append(batch);
  m_work.async([self, batch, hooks, io, clock] {
    const BinRun run(io.bin);
    for (const QByteArray& path : std::as_const(batch->paths)) {
      ItemInProgress item{path, 0, std::nullopt, false};
      if (hooks.picture) hooks.picture(*batch, item);
      item.bytes = Disposer::size(io, path);
      if (hooks.folderFlag) hooks.folderFlag(*batch, item);
      auto disposed = Disposer::dispose(io, path, batch->mode);
      if (!disposed) {
        batch->failures.append({FileUrl::displayName(path), disposed.error()});
      } else {
        const SuccessEntry entry{
            path,         item.bytes,    std::move(disposed->binLocation), clock->now(),
            item.picture, item.isFolder, std::move(disposed->binEntry)};
        ++batch->successes;
        if (hooks.success) hooks.success(*batch, entry);
      }
      if (hooks.earlyStart) hooks.earlyStart(*batch);
    }
    if (hooks.loopEnd) hooks.loopEnd(*batch);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, batch] {
          if (self) self->complete(batch);
        },
        Qt::QueuedConnection);
  });
}

void IntakePipeline::complete(const BatchPtr& batch) {
  if (!record(batch, true)) return;
  letGo(*batch);
  finish(batch, true);
}

bool IntakePipeline::record(const BatchPtr& batch, bool animate) {
  // Recorded once: at its completion, or when the application quits before that came.
  if (!m_running.removeOne(batch)) return false;
  m_inFlight.remove(batch->keys);
  // One write of the settings file for everything the batch changed.
  std::optional<DefaultsBatch> stored;
  if (m_store) stored.emplace(*m_store);
  if (animate && m_slots.animation) m_slots.animation(*batch);
  if (m_slots.records) m_slots.records(*batch);
  if (m_slots.progression) m_slots.progression(*batch);
  if (m_slots.undo) m_slots.undo(*batch);
  return true;
}

void IntakePipeline::recordUnfinished() {
  // The loops end first: a batch is recorded only with all of its items.
  m_work.waitUntilIdle();
  const QList<BatchPtr> running = m_running;
  for (const BatchPtr& batch : running) record(batch, false);
}

void IntakePipeline::letGo(Batch& batch) {
  // Freed on the work queue: a hundred thousand paths take the main thread tens of
  // milliseconds to free. Queued behind whatever the queue has, so the next batch's loop
  // waits for it, not the main thread.
  auto spent = std::make_shared<Spent>(Spent{std::move(batch.paths), std::move(batch.keys),
                                             std::exchange(batch.records, {}),
                                             std::exchange(batch.restorable, {})});
  m_work.async([spent]() mutable { spent.reset(); });
}

void IntakePipeline::finish(const BatchPtr& batch, bool hadItems) {
  // The alert waits its turn when another is open; the announcement follows it.
  QPointer<IntakePipeline> self(this);
  m_gate.whenFree([self, batch, hadItems] {
    if (!self) return;
    FailureAlert::showNow(self->m_gate, FailureAlert::kRejectPrefix, batch->failures);
    if (hadItems && self->m_slots.announcement) self->m_slots.announcement(*batch);
    emit self->batchCompleted();
  });
}

}  // namespace emberpot
