/*
 * Turns history records into D-Bus values and hands put-back requests to a callback. Both slots
 * can also be called directly within the process, so they ask calledFromDBus() before using
 * connection() or message(), which mean something only during a bus call. A list is answered at
 * once; a put-back over the bus is normally answered later, when the callback reports.
 */
#include "platform/linux/HistoryBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>

#include "common/FileUrl.h"
#include "historyadaptor.h"
#include "platform/linux/BusCaller.h"

namespace emberpot {

HistoryBus::HistoryBus(QObject* parent) : QObject(parent) {
  registerTypes();
  // As a child the adaptor is deleted with this object. registerObject() exports adaptors by
  // default, so it must exist by then.
  new HistoryAdaptor(this);
}

void HistoryBus::registerTypes() { qDBusRegisterMetaType<QByteArrayList>(); }

bool HistoryBus::registerOnSessionBus() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() && bus.registerObject(kObjectPath, this);
}

QString HistoryBus::state(const Sacrifice& record) {
  if (record.restored) return QStringLiteral("put-back");
  if (record.deleted) return QStringLiteral("deleted");
  if (record.lost == true) return QStringLiteral("lost");
  if (record.mode == DisposeMode::dissolve) return QStringLiteral("dissolved");
  return QStringLiteral("in-bin");
}

QVariantMap HistoryBus::entry(const Sacrifice& record) {
  QVariantMap out{{QStringLiteral("date"), record.date},
                  {QStringLiteral("bytes"), record.bytes},
                  {QStringLiteral("state"), state(record)}};
  if (record.original) {
    const QByteArray path = FileUrl::path(*record.original);
    // Sent as bytes, since a Linux path need not be valid UTF-8 and a D-Bus string must be.
    if (!path.isEmpty()) out.insert(QStringLiteral("original"), path);
  }
  return out;
}

QVariantList HistoryBus::List() {
  if (calledFromDBus() && !BusCaller::admit(connection(), message())) return {};
  QVariantList out;
  if (records) {
    for (const Sacrifice& record : records()) out.append(QVariant(entry(record)));
  }
  return out;
}

QByteArrayList HistoryBus::PutBack(const QByteArrayList& paths, QStringList& reasons) {
  if (calledFromDBus() && !BusCaller::admit(connection(), message())) return {};
  if (!putBack) {
    reasons = QStringList(paths.size(), QStringLiteral("Emberpot is not ready to put back"));
    return paths;
  }
  if (!calledFromDBus()) {
    putBack(paths, [](const QByteArrayList&, const QStringList&) {});
    return {};
  }
  // Answered once the items are back (or not): that can take as long as moving them does.
  setDelayedReply(true);
  // Copies are kept because the context is gone by the time the items are back.
  const QDBusMessage call = message();
  const QDBusConnection bus = connection();
  putBack(paths, [call, bus](const QByteArrayList& failed, const QStringList& why) {
    bus.send(call.createReply({QVariant::fromValue(failed), why}));
  });
  return {};
}

}  // namespace emberpot
