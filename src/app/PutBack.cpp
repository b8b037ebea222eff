#include "app/PutBack.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>

#include "app/ModalGate.h"
#include "app/SerialQueue.h"
#include "common/Elide.h"
#include "common/FileUrl.h"
#include "platform/Alerts.h"
#include "platform/Bin.h"
#include "platform/FileSystem.h"
#include "records/Ledger.h"

namespace emberpot {
namespace {

// For records of older versions, which lack the entry's identity: whether the record in the
// Bin at `trashed` names the location the item was fed from. Spellings through linked folders
// count as the same location, since the Bin records the resolved path.
bool recordNamesOriginal(Disposer::Io io, const QByteArray& trashed, const QByteArray& original) {
  const std::optional<QByteArray> recorded = io.bin.originalPath(trashed);
  if (!recorded) return false;
  if (*recorded == original) return true;
  return io.fs.resolvedPath(*recorded) == io.fs.resolvedPath(original);
}

}  // namespace

template <typename T>
void PutBack::tally(Outcome& out, QSet<QUuid>& done, const Sacrifice& s,
                    const std::expected<T, FileError>& result) {
  if (result) {
    done.insert(s.id);
    return;
  }
  if (result.error().isGoneFromBin()) out.lost.insert(s.id);
  out.failures.append({s.name, result.error()});
}

PutBack::PutBack(Ledger& ledger, ModalGate& gate, Disposer::Io io, SerialQueue& work,
                 QObject* parent)
    : QObject(parent), m_ledger(ledger), m_gate(gate), m_io(io), m_work(work) {}

PutBack::PutBack(Ledger& ledger, Alerts& alerts, Disposer::Io io, SerialQueue& work,
                 QObject* parent)
    : QObject(parent),
      m_ledger(ledger),
      m_ownGate(std::make_unique<ModalGate>(alerts)),
      m_gate(*m_ownGate),
      m_io(io),
      m_work(work) {}

PutBack::~PutBack() = default;

QList<Sacrifice> PutBack::actionable(const QList<Sacrifice>& records) const {
  QList<Sacrifice> kept;
  QSet<QUuid> seen;
  for (const Sacrifice& s : records) {
    if (!s.canRestore() || m_busy.contains(s.id) || seen.contains(s.id)) continue;
    seen.insert(s.id);
    kept.append(s);
  }
  return kept;
}

QList<Sacrifice> PutBack::refreshed(const QList<Sacrifice>& records) const {
  QList<Sacrifice> current;
  current.reserve(records.size());
  for (const Sacrifice& s : records) current.append(m_ledger.find(s.id).value_or(s));
  return current;
}

bool PutBack::restore(const QList<Sacrifice>& records) {
  // Seen as they are now: put back, lost or deleted since the caller got them means skipped.
  const QList<Sacrifice> kept = actionable(refreshed(records));
  if (kept.isEmpty()) {
    m_gate.alerts().beep();
    return false;
  }
  if (putBackSlot) putBackSlot();
  queue(kept, false);
  return true;
}

AlertRequest PutBack::deleteConfirmation(const QList<Sacrifice>& records) {
  AlertRequest request;
  request.style = AlertRequest::Style::warning;
  request.message = records.size() == 1
                        ? tr("Are you sure you want to delete “%1” immediately?")
                              .arg(elidedMiddle(records.first().name, 80))
                        : tr("Are you sure you want to delete these %n item(s) immediately?", "",
                             int(records.size()));
  request.informative = tr("You can’t undo this action.");
  //: A button of the alert that asks before deleting records' items for good.
  request.buttons = {tr("Delete"), QCoreApplication::translate("emberpot::Alerts", "Cancel")};
  return request;
}

bool PutBack::deleteImmediately(const QList<Sacrifice>& records) {
  const QList<Sacrifice> kept = actionable(records);
  if (kept.isEmpty()) {
    m_gate.alerts().beep();
    return false;
  }
  const bool waits = m_gate.busy();
  // Set at once when the gate is free, since the task then runs before whenFree returns.
  auto erasing = std::make_shared<bool>(false);
  m_gate.whenFree([self = QPointer<PutBack>(this), kept, erasing] {
    if (self) *erasing = self->confirmAndErase(kept);
  });
  return waits || *erasing;
}

bool PutBack::confirmAndErase(const QList<Sacrifice>& records) {
  // The question may have waited for another alert: what was put back, deleted or taken up by
  // another call meanwhile is not asked about.
  const QList<Sacrifice> asked = actionable(refreshed(records));
  if (asked.isEmpty()) {
    m_gate.alerts().beep();
    return false;
  }
  if (m_gate.run(deleteConfirmation(asked)).button != 0) return false;
  // The question was modal: a call that finished meanwhile may have dealt with some of them.
  const QList<Sacrifice> still = actionable(refreshed(asked));
  if (still.isEmpty()) return false;
  queue(still, true);
  return true;
}

bool PutBack::restoreBatch(const RestorableRecords& records) {
  // The ledger's newest records are the only ones it can have changed since the batch (put back
  // or deleted from the history): for those, its word counts.
  QHash<QUuid, Sacrifice> current;
  for (const Sacrifice& s : m_ledger.recent()) current.insert(s.id, s);
  QSet<QUuid> ids;
  ids.reserve(records.size());
  std::vector<qsizetype> order;  // the records to put back: each id once, in the batch's order
  order.reserve(size_t(records.size()));
  for (qsizetype i = 0; i < records.size(); ++i) {
    const QUuid id = records.id(i);
    const auto known = current.constFind(id);
    if (m_busy.contains(id) || (known != current.constEnd() && !known->canRestore())) continue;
    const qsizetype before = ids.size();
    ids.insert(id);
    if (ids.size() != before) order.push_back(i);
  }
  if (ids.isEmpty()) {
    m_gate.alerts().beep();
    return false;
  }
  if (putBackSlot) putBackSlot();
  m_busy.unite(ids);
  m_work.async(
      [self = QPointer<PutBack>(this), io = m_io, records, current, ids, order = std::move(order)] {
        Outcome outcome;
        outcome.restored.reserve(qsizetype(order.size()));
        const BinRun run(io.bin);  // the Bin opens each of its folders once for the whole batch
        for (const qsizetype i : order) {
          const auto known = current.constFind(records.id(i));
          putBackOne(io, known != current.constEnd() ? *known : records.at(i), outcome);
        }
        report(self, ids, false, std::move(outcome));
      });
  return true;
}

void PutBack::queue(const QList<Sacrifice>& records, bool erase) {
  QSet<QUuid> ids;
  for (const Sacrifice& s : records) ids.insert(s.id);
  m_busy.unite(ids);
  m_work.async([self = QPointer<PutBack>(this), io = m_io, records, erase, ids] {
    report(self, ids, erase, erase ? eraseAll(io, records) : putBackAll(io, records));
  });
}

void PutBack::report(QPointer<PutBack> self, QSet<QUuid> ids, bool erase, Outcome outcome) {
  // The pointer is only looked at on the main thread: the application object carries the
  // completion there, as the intake pipeline's does.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [self, ids = std::move(ids), erase, outcome = std::move(outcome)] {
        if (self) self->complete(ids, erase, outcome);
      },
      Qt::QueuedConnection);
}

void PutBack::putBackOne(Disposer::Io io, const Sacrifice& s, Outcome& out) {
  // With the entry's identity the Bin itself tells whether the entry is still ours.
  if (s.binEntry) {
    tally(out, out.restored, s, Disposer::restore(io, *s.trashed, s.binEntry, *s.original));
    return;
  }
  const QByteArray trashed = FileUrl::path(*s.trashed);
  const QByteArray original = FileUrl::path(*s.original);
  std::expected<QUrl, FileError> moved =
      recordNamesOriginal(io, trashed, original)
          ? Disposer::restore(io, *s.trashed, s.binEntry, *s.original)
          : std::unexpected(
                Disposer::notFound(io, trashed, original, Disposer::Operation::putBack));
  tally(out, out.restored, s, moved);
}

PutBack::Outcome PutBack::putBackAll(Disposer::Io io, const QList<Sacrifice>& records) {
  Outcome out;
  const BinRun run(io.bin);
  for (const Sacrifice& s : records) putBackOne(io, s, out);
  return out;
}

PutBack::Outcome PutBack::eraseAll(Disposer::Io io, const QList<Sacrifice>& records) {
  Outcome out;
  const BinRun run(io.bin);
  for (const Sacrifice& s : records) {
    const QByteArray trashed = FileUrl::path(*s.trashed);
    const QByteArray original = FileUrl::path(*s.original);
    // Never erase what is not ours: an entry someone else now has under that name stays.
    const bool ours = s.binEntry
                          ? io.bin.holds(trashed, *s.binEntry)
                          : io.fs.exists(trashed) && recordNamesOriginal(io, trashed, original);
    std::expected<void, FileError> erased =
        ours ? io.bin.erase(trashed, s.binEntry)
             : std::unexpected(
                   Disposer::notFound(io, trashed, original, Disposer::Operation::deleteNow));
    tally(out, out.deleted, s, erased);
  }
  return out;
}

void PutBack::complete(const QSet<QUuid>& ids, bool erase, const Outcome& outcome) {
  // Mostly the call was the only one under way: then nothing is left, and 100,000 ids need not
  // be taken out one by one.
  if (m_busy.size() == ids.size()) {
    m_busy.clear();
  } else {
    m_busy.subtract(ids);
  }
  m_ledger.mark(outcome.restored, outcome.lost, outcome.deleted);
  // The records are marked at once; only the alert waits for one that is open.
  const auto done = [self = QPointer<PutBack>(this)] {
    if (self) emit self->finished();
  };
  if (erase) {
    FailureAlert::cantDelete(m_gate, outcome.failures, done);
  } else {
    FailureAlert::cantRestore(m_gate, outcome.failures, done);
  }
}

}  // namespace emberpot
