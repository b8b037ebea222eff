// A launcher that does not wait: sends one org.freedesktop.Application call to Emberpot with no
// reply expected, as gtk-launch and dbus-send without --print-reply do, and leaves the bus.
//
//   emberpot_send_and_leave ADDRESS Activate [STARTUP_ID]
//   emberpot_send_and_leave ADDRESS Open URI [STARTUP_ID]
//   emberpot_send_and_leave ADDRESS ActivateAction NAME [STARTUP_ID]
//   emberpot_send_and_leave --wait ADDRESS …   the same, waiting for the answer as a desktop
//                                              shell does (exits 1 on an error answer)
//
// The startup id goes in platform_data as "desktop-startup-id", or as "activation-token" when
// it starts with "token:". Prints the caller's unique name; exits 0 once the bus has the call.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  const bool wait = args.value(1) == QLatin1String("--wait");
  if (wait) args.removeAt(1);
  if (args.size() < 3) {
    std::fputs("usage: emberpot_send_and_leave ADDRESS METHOD [ARGUMENT] [STARTUP_ID]\n", stderr);
    return 2;
  }
  const QString method = args[2];
  const bool takesArgument = method != QLatin1String("Activate");
  const QString startupId = args.value(takesArgument ? 4 : 3);
  QVariantMap platformData;
  if (startupId.startsWith(QLatin1String("token:"))) {
    platformData.insert(QStringLiteral("activation-token"), startupId.mid(6));
  } else if (!startupId.isEmpty()) {
    platformData.insert(QStringLiteral("desktop-startup-id"), startupId);
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.emberpot.Emberpot"), QStringLiteral("/org/emberpot/Emberpot"),
      QStringLiteral("org.freedesktop.Application"), method);
  if (method == QLatin1String("Open")) {
    call << QStringList{args.value(3)} << platformData;
  } else if (method == QLatin1String("ActivateAction")) {
    call << args.value(3) << QVariantList() << platformData;
  } else {
    call << platformData;
  }
  QDBusConnection bus = QDBusConnection::connectToBus(args[1], QStringLiteral("launcher"));
  if (!bus.isConnected()) {
    std::fprintf(stderr, "emberpot_send_and_leave: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  if (wait) {
    const QDBusMessage answer = bus.call(call, QDBus::Block, 60000);
    if (answer.type() == QDBusMessage::ErrorMessage)
      std::fprintf(stderr, "%s\n", qPrintable(answer.errorMessage()));
    return answer.type() == QDBusMessage::ReplyMessage ? 0 : 1;
  }
  // send() marks a call as wanting no reply. The bus reads a connection's messages in order: once
  // it answers the ping, it has taken the call (or holds it while it starts Emberpot).
  if (!bus.send(call)) return 1;
  const QDBusMessage ping = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
  if (bus.call(ping, QDBus::Block, 10000).type() != QDBusMessage::ReplyMessage) return 1;
  std::printf("%s\n", qPrintable(bus.baseService()));
  return 0;
}
