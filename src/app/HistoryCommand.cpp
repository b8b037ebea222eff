/*
 * Carries out two command-line actions as a thin client of the running application. Both go
 * through call(), which sends one blocking D-Bus method call and, if the service name is unknown
 * to the bus, starts the application and sends the same message again. list() unpacks the reply
 * into lines on standard output, and putBack() turns it into failure lines on standard error.
 * Errors in reaching the application are printed in call(), so its callers only turn an absent
 * reply into exit status 1.
 */
#include "app/HistoryCommand.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QVariantMap>
#include <cstdio>

#include "common/ByteFormat.h"
#include "common/Date.h"
#include "platform/linux/ApplicationBus.h"
#include "platform/linux/HistoryBus.h"

namespace emberpot::HistoryCommand {

namespace {

// Bounds only the wait for the name to appear; the method call sent afterwards has its own
// timeout.
constexpr int kStartWaitMs = 30'000;
// Putting back moves the items: across volumes that is a copy, and it may take long.
constexpr int kPutBackWaitMs = 3'600'000;

// Waits for an Emberpot started in the background to own the name.
bool startInstance(QDBusConnection& bus) {
  if (!QProcess::startDetached(QCoreApplication::applicationFilePath(),
                               {QStringLiteral("--autostart")})) {
    return false;
  }
  QDBusServiceWatcher watcher(ApplicationBus::kServiceName, bus,
                              QDBusServiceWatcher::WatchForRegistration);
  QEventLoop loop;
  QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
  QTimer::singleShot(kStartWaitMs, &loop, &QEventLoop::quit);
  // The new process may have taken the name before the watcher existed, and then no signal would
  // come, so this is checked before entering the loop. A registration after the check reaches the
  // watcher inside the loop.
  if (!bus.interface()->isServiceRegistered(ApplicationBus::kServiceName)) loop.exec();
  // The loop ends on registration and on the timeout alike; asking again tells the two apart.
  return bus.interface()->isServiceRegistered(ApplicationBus::kServiceName);
}

// Calls the History of the running Emberpot; one that is not running is started: by the bus
// when Emberpot's service is installed, else here.
std::optional<QDBusMessage> call(const QString& method, const QVariantList& arguments,
                                 int timeoutMs) {
  HistoryBus::registerTypes();
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::fprintf(
        stderr, "emberpot: %s\n",
        qPrintable(QCoreApplication::translate("emberpot::HistoryCommand",
                                               "no session bus, so no running Emberpot to ask.")));
    return std::nullopt;
  }
  QDBusMessage message = QDBusMessage::createMethodCall(
      ApplicationBus::kServiceName, HistoryBus::kObjectPath, HistoryBus::kInterface, method);
  message.setArguments(arguments);
  QDBusMessage reply = bus.call(message, QDBus::Block, timeoutMs);
  // Only this error, which means that no one owns the name and the bus knows no service to start
  // for it, leads to a second try. A timeout is not retried, so a PutBack that may still be
  // running is not sent twice.
  if (reply.type() == QDBusMessage::ErrorMessage &&
      reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")) {
    if (!startInstance(bus)) {
      std::fprintf(
          stderr, "emberpot: %s\n",
          qPrintable(QCoreApplication::translate(
              "emberpot::HistoryCommand", "Emberpot is not running and could not be started.")));
      return std::nullopt;
    }
    reply = bus.call(message, QDBus::Block, timeoutMs);
  }
  if (reply.type() == QDBusMessage::ErrorMessage) {
    std::fprintf(stderr, "emberpot: %s\n",
                 qPrintable(QCoreApplication::translate("emberpot::HistoryCommand",
                                                        "the running Emberpot did not answer: %1")
                                .arg(reply.errorMessage())));
    return std::nullopt;
  }
  return reply;
}

QString humanState(const QString& state) {
  //: A record's state in the list --list prints: the item was put back where it came from.
  if (state == QLatin1String("put-back"))
    return QCoreApplication::translate("emberpot::HistoryCommand", "Put back");
  if (state == QLatin1String("deleted"))
    return QCoreApplication::translate("emberpot::HistoryCommand", "Deleted immediately");
  if (state == QLatin1String("lost"))
    return QCoreApplication::translate("emberpot::HistoryCommand", "No longer in the Bin");
  if (state == QLatin1String("dissolved"))
    return QCoreApplication::translate("emberpot::HistoryCommand", "Dissolved");
  // Also the fallback: a state keyword not matched above is shown this way.
  return QCoreApplication::translate("emberpot::HistoryCommand", "In the Bin");
}

}  // namespace

// Escaping the backslash itself keeps the result reversible: a real newline becomes \n, while a
// backslash followed by the letter n becomes \\n.
QByteArray escaped(const QByteArray& path) {
  QByteArray out;
  out.reserve(path.size());
  for (const char c : path) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

int list(bool porcelain) {
  const std::optional<QDBusMessage> reply = call(QStringLiteral("List"), {}, 25'000);
  if (!reply || reply->arguments().isEmpty()) return 1;
  const QVariantList records = qdbus_cast<QVariantList>(reply->arguments().first());
  // An empty list of records is not an error: nothing is printed and the status is 0.
  for (const QVariant& item : records) {
    const QVariantMap record = qdbus_cast<QVariantMap>(item);
    const Date date = record.value(QStringLiteral("date")).toDouble();
    const qint64 bytes = record.value(QStringLiteral("bytes")).toLongLong();
    const QString state = record.value(QStringLiteral("state")).toString();
    const QByteArray path = record.value(QStringLiteral("original")).toByteArray();
    QByteArray line;
    if (porcelain) {
      const QDateTime when = Dates::toDateTime(date, QTimeZone::utc());
      line = when.toString(Qt::ISODate).toUtf8() + '\t' + QByteArray::number(bytes) + '\t' +
             state.toUtf8() + '\t' + escaped(path);
    } else {
      // Paths are printed as they are: names are bytes.
      const QDateTime when = Dates::toDateTime(date, QTimeZone::systemTimeZone());
      // Padding never truncates: “Put back” gets 12 spaces to fill its 20 columns, while a longer
      // translation pushes the path to the right.
      line = when.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toUtf8() + "  " +
             formattedBytes(bytes).rightJustified(9).toUtf8() + "  " +
             humanState(state).leftJustified(20).toUtf8() + "  " + path;
    }
    line += '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  }
  return 0;
}

int putBack(const QByteArrayList& paths) {
  const std::optional<QDBusMessage> reply =
      call(QStringLiteral("PutBack"), {QVariant::fromValue(paths)}, kPutBackWaitMs);
  if (!reply || reply->arguments().size() < 2) return 1;
  const QByteArrayList failed = qdbus_cast<QByteArrayList>(reply->arguments().at(0));
  const QStringList reasons = reply->arguments().at(1).toStringList();
  // The two lists run in parallel, reason i belonging to path i. With two failed paths and one
  // reason, the second path gets the generic text.
  for (qsizetype i = 0; i < failed.size(); ++i) {
    const QByteArray line =
        "emberpot: " + failed[i] + ": " +
        (i < reasons.size()
             ? reasons[i].toUtf8()
             : QCoreApplication::translate("emberpot::HistoryCommand", "could not be put back")
                   .toUtf8()) +
        '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
  }
  // One failed path is enough for 1, even when others were put back.
  return failed.isEmpty() ? 0 : 1;
}

}  // namespace emberpot::HistoryCommand
