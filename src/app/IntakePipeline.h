#pragma once

#include "app/IntakeSlots.h"
#include "disposal/Disposer.h"

#include <QObject>
#include <QSet>
#include <QUrl>

namespace emberpot {

class Alerts;
class Clock;
class SerialQueue;
class Settings;

// Everything fed to the cauldron goes through `consume`: acceptance and the dissolve
// confirmation on the main thread, measuring and disposing one item after another on the work
// queue, then the completion back on the main thread, with one alert for whatever failed.
class IntakePipeline : public QObject {
  Q_OBJECT

 public:
  IntakePipeline(Settings& settings, Alerts& alerts, Disposer::Io io, SerialQueue& work,
                 Clock& clock, QObject* parent = nullptr);

  void consume(const QList<QUrl>& urls, bool fromFinder);

  IntakeSlots& intakeSlots() { return m_slots; }
  const QSet<QUrl>& inFlight() const { return m_inFlight; }

  // Asks before a dissolve batch; ticking "Don't ask again" turns the question off.
  bool confirmDissolve(int count);

 signals:
  // After the completion of a batch has run (its alert, if any, dismissed).
  void batchCompleted();

 private:
  void runLoop(const BatchPtr& batch);
  void complete(const BatchPtr& batch);

  Settings& m_settings;
  Alerts& m_alerts;
  Disposer::Io m_io;
  SerialQueue& m_work;
  Clock& m_clock;
  IntakeSlots m_slots;
  QSet<QUrl> m_inFlight;
};

}  // namespace emberpot
