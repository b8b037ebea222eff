#include "app/IntakePipeline.h"

#include "app/SerialQueue.h"
#include "common/FileUrl.h"
#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "records/Settings.h"

#include <QCoreApplication>
#include <QPointer>

namespace emberpot {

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
  const AlertResponse response = m_alerts.run(request);
  if (response.suppressed) m_settings.setConfirmDissolve(false);
  return response.button == 0;
}

void IntakePipeline::consume(const QList<QUrl>& urls, bool fromFinder) {
  if (urls.isEmpty()) return;
  auto batch = std::make_shared<Batch>();
  batch->fromFinder = fromFinder;
  QSet<QUrl> kept;
  for (const QUrl& url : urls) {
    const QUrl standard = FileUrl::standardized(url);
    if (m_inFlight.contains(standard) || kept.contains(standard)) continue;
    kept.insert(standard);
    batch->urls.append(standard);
  }
  if (batch->urls.isEmpty()) return;

  batch->mode = m_settings.mode();
  if (batch->mode == DisposeMode::dissolve) {
    if (m_settings.confirmDissolve() && !confirmDissolve(int(batch->urls.size()))) {
      if (m_slots.declined) m_slots.declined(*batch);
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
  if (m_slots.animation) m_slots.animation(*batch);
  if (m_slots.records) m_slots.records(*batch);
  if (m_slots.progression) m_slots.progression(*batch);
  if (m_slots.undo) m_slots.undo(*batch);
  FailureAlert::reject(m_alerts, batch->failures);
  if (m_slots.announcement) m_slots.announcement(*batch);
  emit batchCompleted();
}

}  // namespace emberpot
