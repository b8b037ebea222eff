#pragma once

#include <QByteArrayList>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "records/Sacrifice.h"

namespace emberpot {

// org.emberpot.Emberpot.History at /org/emberpot/Emberpot/History: the History for the command
// line (emberpot --list, emberpot --put-back). Like everything we export it answers only our own
// user. What it lists and how it puts back is given by the application.
class HistoryBus : public QObject, protected QDBusContext {
  Q_OBJECT

 public:
  static inline const QString kObjectPath = QStringLiteral("/org/emberpot/Emberpot/History");
  static inline const QString kInterface = QStringLiteral("org.emberpot.Emberpot.History");

  explicit HistoryBus(QObject* parent = nullptr);

  // The list of paths goes over the bus as aay; both ends register it before a call.
  static void registerTypes();

  // Registers the object on the session bus; false when there is none or the path is taken.
  bool registerOnSessionBus();

  // The recent records, newest first.
  std::function<QList<Sacrifice>()> records;
  // Puts back by path and calls `done` with the paths that failed and why, once that is done.
  using Done = std::function<void(const QByteArrayList& failed, const QStringList& reasons)>;
  std::function<void(const QByteArrayList& paths, Done done)> putBack;

  // A record as List gives it.
  static QVariantMap entry(const Sacrifice& record);
  // The word List gives for a record's state.
  static QString state(const Sacrifice& record);

 public slots:  // the D-Bus methods, called through the generated adaptor
  QVariantList List();
  QByteArrayList PutBack(const QByteArrayList& paths, QStringList& reasons);
};

}  // namespace emberpot
