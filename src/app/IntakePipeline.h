#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <expected>
#include <memory>

#include "app/IntakeSlots.h"
#include "app/ModalGate.h"
#include "disposal/Disposer.h"

namespace emberpot {

class Alerts;
class Clock;
class Defaults;
class SerialQueue;
class Settings;

// Everything fed to the cauldron goes through `consume`: acceptance and the dissolve
// confirmation on the main thread, measuring and disposing one item after another on the work
// queue, then the completion back on the main thread, with one alert for whatever failed.
//
// Requests that arrive while an alert of its gate is open (delivered inside its event loop)
// wait, and are taken together, in arrival order, once it has closed: one question for all of
// them, never a question inside a question.
class IntakePipeline : public QObject {
  Q_OBJECT

 public:
  // Its alerts take their turn on `gate` with the application's other alerts.
  IntakePipeline(Settings& settings, ModalGate& gate, Disposer::Io io, SerialQueue& work,
                 Clock& clock, QObject* parent = nullptr);
  // A pipeline on its own, with a gate of its own.
  IntakePipeline(Settings& settings, Alerts& alerts, Disposer::Io io, SerialQueue& work,
                 Clock& clock, QObject* parent = nullptr);
  ~IntakePipeline() override;

  void consume(const QList<QUrl>& urls, bool fromFinder);
  // The same for raw absolute paths, however many: a hand-over of a whole folder's files.
  void consumePaths(const QList<QByteArray>& paths, bool fromFinder);

  IntakeSlots& intakeSlots() { return m_slots; }
  // The items of the batches under way (made on each call).
  QSet<QUrl> inFlight() const;

  // For quitting: waits for the disposal loops under way, then records each batch whose
  // completion has not come (the records, the progression, the undo step; no alert, no
  // animation), so that nothing that went to the Bin is left without its record. A batch that
  // waits for its pictures has not begun and is dropped with its items in place.
  void recordUnfinished();

  // The gate every alert of the pipeline passes.
  ModalGate& gate() { return m_gate; }

  // When set, each completion's writes (records, progression) are stored in one go.
  void setStore(Defaults* defaults) { m_store = defaults; }

  // Asks before a dissolve batch; ticking "Don't ask again" turns the question off.
  bool confirmDissolve(int count);

  // The location `url` names, as the kernel would read it, or why it is refused: not a local
  // path, a NUL byte in it, a last component "." or "..", or a folder on the way that cannot
  // be reached when ".." must be resolved. "." components and repeated slashes are dropped;
  // ".." is resolved against the real folder it follows (links included), never by text.
  std::expected<QUrl, FileError> standardized(const QUrl& url) const;

  // Requests of more items than this are standardized off the main thread.
  static constexpr qsizetype kInlineItems = 1000;

 signals:
  // After the completion of a batch has run (its alert, if any, dismissed).
  void batchCompleted();

 private:
  using Keys = std::shared_ptr<QSet<QByteArray>>;
  // A request as it arrives: raw paths, an empty one where a location names no local path
  // (its refusal is next in `foreign`).
  struct Raw {
    QList<QByteArray> paths;
    QList<Failure> foreign;
  };
  // A request standardized, each item once: ready to be accepted.
  struct Request {
    QList<QByteArray> paths;
    Keys keys;
    QList<Failure> refusals;
    bool fromFinder = false;
  };

  // Several sets of items, looked up together; each set stays whole and is dropped whole.
  class ItemSets {
   public:
    void add(const std::shared_ptr<const QSet<QByteArray>>& set) { m_sets.append(set); }
    void remove(const std::shared_ptr<const QSet<QByteArray>>& set) { m_sets.removeOne(set); }
    bool isEmpty() const { return m_sets.isEmpty(); }
    bool contains(const QByteArray& path) const;
    const QList<std::shared_ptr<const QSet<QByteArray>>>& sets() const { return m_sets; }

   private:
    QList<std::shared_ptr<const QSet<QByteArray>>> m_sets;
  };

  std::expected<QByteArray, FileError> standardizedPath(const QByteArray& path) const;
  // Standardizes every item and drops repeats; safe on any thread.
  Request prepared(const Raw& raw, bool fromFinder) const;
  void arrive(Raw raw, bool fromFinder);
  void arrived(Request request);
  // Drops the items already under way or waiting.
  void admit(Request& request) const;
  void accept(Request request);
  void takeWaiting();
  void runLoop(const BatchPtr& batch);
  void complete(const BatchPtr& batch);
  // The completion's records and counts, once per batch; false when already done.
  bool record(const BatchPtr& batch, bool animate);
  // `hadItems`: the batch had items to dispose of (not only refusals).
  void finish(const BatchPtr& batch, bool hadItems);

  // Hands what grows with the batch (its items and records), no longer needed, to the work
  // queue to be freed there.
  void letGo(Batch& batch);
  // What a batch no longer needs, on its way to be freed on the work queue.
  struct Spent {
    QList<QByteArray> paths;
    std::shared_ptr<const QSet<QByteArray>> keys;
    LedgerBatch records;
    RestorableRecords restorable;
  };

  Settings& m_settings;
  std::unique_ptr<ModalGate> m_ownGate;  // only without a gate given
  ModalGate& m_gate;
  Disposer::Io m_io;
  SerialQueue& m_work;
  Clock& m_clock;
  Defaults* m_store = nullptr;
  IntakeSlots m_slots;
  // Standardizes large requests, in the order they arrive.
  std::unique_ptr<SerialQueue> m_arrival;
  int m_preparing = 0;
  ItemSets m_inFlight;
  // The batches whose loop was queued and whose completion has not run (main thread).
  QList<BatchPtr> m_running;
  // Requests waiting for the gate, and the items of those and of the batch being asked about,
  // so that the same item fed again meanwhile is neither asked about nor disposed of twice.
  QList<Request> m_waiting;
  ItemSets m_pending;
};

}  // namespace emberpot
