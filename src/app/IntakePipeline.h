#pragma once

#include "app/IntakeSlots.h"
#include "app/ModalGate.h"
#include "disposal/Disposer.h"

#include <QObject>
#include <QSet>
#include <QUrl>

#include <expected>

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
// Requests that arrive while one of the pipeline's alerts is open (delivered inside its event
// loop) wait, and are taken together, in arrival order, once it has closed: one question for
// all of them, never a question inside a question.
class IntakePipeline : public QObject {
  Q_OBJECT

 public:
  IntakePipeline(Settings& settings, Alerts& alerts, Disposer::Io io, SerialQueue& work,
                 Clock& clock, QObject* parent = nullptr);

  void consume(const QList<QUrl>& urls, bool fromFinder);

  IntakeSlots& intakeSlots() { return m_slots; }
  const QSet<QUrl>& inFlight() const { return m_inFlight; }

  // The gate every alert of the pipeline passes; the controller shows its own alerts through it.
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

 signals:
  // After the completion of a batch has run (its alert, if any, dismissed).
  void batchCompleted();

 private:
  // A requested item, standardized once on arrival: its location, or why it is refused.
  struct Item {
    QUrl url;  // standardized; as given when refused
    std::optional<FileError> refusal;
  };
  struct Request {
    QList<Item> items;
    bool fromFinder = false;
  };

  QList<Item> standardizedAll(const QList<QUrl>& urls) const;
  void accept(const QList<Item>& items, bool fromFinder);
  void takeWaiting();
  void runLoop(const BatchPtr& batch);
  void complete(const BatchPtr& batch);
  void finish(const BatchPtr& batch);

  Settings& m_settings;
  Alerts& m_alerts;
  Disposer::Io m_io;
  SerialQueue& m_work;
  Clock& m_clock;
  Defaults* m_store = nullptr;
  IntakeSlots m_slots;
  ModalGate m_gate;
  QSet<QUrl> m_inFlight;
  // Requests waiting for the gate, and the items of those and of the batch being asked about,
  // so that the same item fed again meanwhile is neither asked about nor disposed of twice.
  QList<Request> m_waiting;
  QSet<QUrl> m_pending;
};

}  // namespace emberpot
