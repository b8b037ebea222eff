#pragma once

#include "app/IntakePipeline.h"
#include "app/PutBack.h"
#include "app/SerialQueue.h"
#include "app/UndoHistory.h"
#include "records/Ledger.h"
#include "records/Settings.h"

#include <QObject>
#include <QUrl>

#include <memory>

namespace emberpot {

class Alerts;
class AudioOutput;
class ApplicationBus;
class Bin;
class Clock;
class Defaults;
class Dock;
class FileSystem;
class Notifier;
class Progression;
class ThumbnailService;

// The platform services the application runs on; main() makes the Linux ones.
struct PlatformServices {
  std::unique_ptr<Defaults> defaults;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Bin> bin;
  std::unique_ptr<FileSystem> fs;
  std::unique_ptr<Alerts> alerts;
  std::unique_ptr<AudioOutput> audio;  // may be null: no sound
  std::unique_ptr<Notifier> notifier;  // may be null: no notifications
  std::unique_ptr<ThumbnailService> thumbnails;
};

// The application controller: owns every long-lived part and wires them together.
class AppDelegate : public QObject {
  Q_OBJECT

 public:
  explicit AppDelegate(PlatformServices services, QObject* parent = nullptr);
  ~AppDelegate() override;

  // Connects the single-instance service's requests to the controller.
  void attach(ApplicationBus& bus);

  // The launch sequence, once the event loop is about to run.
  void launch();

  // An open-file request: files on the command line, handed over by another instance, dropped.
  void open(const QList<QUrl>& urls);
  void consume(const QList<QUrl>& urls, bool fromFinder);
  // Plays the flames with one generic document, and the sizzle when sound is on; feeds nothing.
  void testFlames();

  // Put Back and Delete Now of earlier sacrifices (history, status menu, undo).
  void restore(const QList<Sacrifice>& records);
  void deleteImmediately(const QList<Sacrifice>& records);

  Settings& settings() { return m_settings; }
  Ledger& ledger() { return m_ledger; }
  IntakePipeline& pipeline() { return m_pipeline; }
  SerialQueue& work() { return m_work; }
  // The Edit menu's Undo and Redo titles and states come from here.
  UndoHistory& undoHistory() { return m_undo; }

  // Created on first use, from the ledger's totals when nothing was stored yet.
  Progression& progression();

  static QStringList actions();

  // Fills the pipeline's slots with the work of the other parts of the application.
  void installSlots();

 private:
  void performAction(const QString& action);
  // One alert when the settings file stops taking writes.
  void reportUnsavedHistory(const QString& fileName, const QString& reason);

  PlatformServices m_services;
  Settings m_settings;
  Ledger m_ledger;
  bool m_receivedFilesAtLaunch = false;
  SerialQueue m_work;
  IntakePipeline m_pipeline;
  PutBack m_putBack;
  UndoHistory m_undo;
  std::unique_ptr<Progression> m_progression;
  std::unique_ptr<Dock> m_dock;  // last: its animator uses the services above
};

}  // namespace emberpot
