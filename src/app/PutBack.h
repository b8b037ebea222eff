#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <functional>
#include <memory>

#include "app/FailureAlert.h"
#include "disposal/Disposer.h"
#include "records/RestorableRecords.h"
#include "records/Sacrifice.h"

namespace emberpot {

class Alerts;
class Ledger;
class ModalGate;
class SerialQueue;

// Put Back and Delete Now of earlier sacrifices. Choosing, asking, marking and alerts happen on
// the main thread; the file work runs on the work queue, one item at a time, after whatever is
// already queued there (a batch still being disposed of goes first). The ledger is marked once
// the whole call's file work is done.
//
// Both act only on the Bin entry that was made for the record: when the Bin no longer holds
// that entry (another tool put the item back and something else took its name in the Bin),
// the item counts as gone from the Bin. Records of older versions, which lack the entry's
// identity, count as gone when the Bin's record is missing or names another original location.
//
// The question and the alerts take their turn on a gate: while another alert is open they wait
// for it to close.
class PutBack : public QObject {
  Q_OBJECT

 public:
  // Its alerts take their turn on `gate` with the application's other alerts.
  PutBack(Ledger& ledger, ModalGate& gate, Disposer::Io io, SerialQueue& work,
          QObject* parent = nullptr);
  // On its own, with a gate of its own.
  PutBack(Ledger& ledger, Alerts& alerts, Disposer::Io io, SerialQueue& work,
          QObject* parent = nullptr);
  ~PutBack() override;

  // Moves the items of those records that can still be put back to where they came from (or the
  // next free "name 2.ext"). Records are first brought up to date from the ledger. Beeps and
  // returns false when none is left.
  bool restore(const QList<Sacrifice>& records);
  // The same for the kept records of a batch, its undo: only which of them go ahead is settled
  // here; the records themselves are made, brought up to date and put back one at a time on the
  // work queue, since a batch may hold a hundred thousand.
  bool restoreBatch(const RestorableRecords& records);

  // After a confirmation, deletes for good the Bin items of those records that can still be put
  // back. Beeps and returns false when none can; returns false when the user cancels. While
  // another alert is open the question waits for its turn (and this returns true): it is then
  // asked about the records that can still be put back by then, if any (a beep when none can).
  bool deleteImmediately(const QList<Sacrifice>& records);

  // The question Delete Now asks for these records (at least one).
  static AlertRequest deleteConfirmation(const QList<Sacrifice>& records);

  // Called on the main thread when a Put Back goes ahead, before its file work is queued.
  std::function<void()> putBackSlot;

 signals:
  // A call's file work is done, the ledger marked and its alert, if any, dismissed.
  void finished();

 private:
  struct Outcome {
    QSet<QUuid> restored;
    QSet<QUuid> lost;
    QSet<QUuid> deleted;
    QList<Failure> failures;
  };

  // Each record as the ledger has it now, when it still has it.
  QList<Sacrifice> refreshed(const QList<Sacrifice>& records) const;
  // Those of `records` that can be put back and are not already part of a call under way.
  QList<Sacrifice> actionable(const QList<Sacrifice>& records) const;
  // Delete Now's question and, on "Delete", its file work; in the gate's turn.
  bool confirmAndErase(const QList<Sacrifice>& records);
  void queue(const QList<Sacrifice>& records, bool erase);
  // Takes the outcome of a call for the records `ids` on the main thread.
  void complete(const QSet<QUuid>& ids, bool erase, const Outcome& outcome);
  // Hands the outcome of work on the work queue over to complete().
  static void report(QPointer<PutBack> self, QSet<QUuid> ids, bool erase, Outcome outcome);

  // Files one record's result: done (put back or deleted, in `done`), gone from the Bin, or a
  // failure.
  template <typename T>
  static void tally(Outcome& out, QSet<QUuid>& done, const Sacrifice& record,
                    const std::expected<T, FileError>& result);
  static void putBackOne(Disposer::Io io, const Sacrifice& record, Outcome& out);
  static Outcome putBackAll(Disposer::Io io, const QList<Sacrifice>& records);
  static Outcome eraseAll(Disposer::Io io, const QList<Sacrifice>& records);

  Ledger& m_ledger;
  std::unique_ptr<ModalGate> m_ownGate;  // only without a gate given
  ModalGate& m_gate;
  Disposer::Io m_io;
  SerialQueue& m_work;
  // Records whose file work is queued or running; a second call skips them rather than find
  // their items gone and call them lost.
  QSet<QUuid> m_busy;
};

}  // namespace emberpot
