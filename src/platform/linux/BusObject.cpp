/*
 * Sorts the method calls that reach the object's path. The caller is checked before anything else;
 * then introspection is left to QtDBus, property calls are answered from properties(), and what
 * remains goes to the subclass's answer(). Returning true tells QtDBus that the message is dealt
 * with, so by then a reply or an error has to be on its way.
 */
#include "platform/linux/BusObject.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include "platform/linux/BusCaller.h"

namespace emberpot {

namespace {

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kIntrospectable = QStringLiteral("org.freedesktop.DBus.Introspectable");

// D-Bus lets a call leave its interface out, so a bare Get, GetAll or Set counts as a property
// call and never reaches answer().
bool isPropertiesCall(const QDBusMessage& call) {
  if (call.interface() == kProperties) return true;
  const QString& member = call.member();
  return call.interface().isEmpty() &&
         (member == QLatin1String("Get") || member == QLatin1String("GetAll") ||
          member == QLatin1String("Set"));
}

}  // namespace

BusObject::BusObject(const QString& interface, QObject* parent)
    : QDBusVirtualObject(parent), m_interface(interface) {}

BusObject::~BusObject() = default;

QString BusObject::introspect(const QString&) const { return interfaceXml(); }

bool BusObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  // admit() has sent the refusal already; true keeps QtDBus from answering a second time.
  if (!BusCaller::admit(connection, message)) return true;
  // QtDBus describes the object, with the standard interfaces, from introspect().
  if ((message.interface().isEmpty() || message.interface() == kIntrospectable) &&
      message.member() == QLatin1String("Introspect")) {
    return false;
  }
  // A call that names no interface passes the next test and is judged by answer() from its member
  // and signature.
  if (isPropertiesCall(message)) {
    answerProperties(message, connection);
  } else if (!message.interface().isEmpty() && message.interface() != m_interface) {
    fail(connection, message, QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
         QStringLiteral("No interface “%1” here.").arg(message.interface()));
  } else if (!answer(message, connection)) {
    fail(connection, message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
         QStringLiteral("No method “%1” with arguments “%2”.")
             .arg(message.member(), message.signature()));
  }
  return true;
}

void BusObject::answerProperties(const QDBusMessage& call, const QDBusConnection& bus) const {
  const QVariantList args = call.arguments();
  const QString& member = call.member();
  // value() yields an invalid variant for a missing argument, so this is harmless before the
  // signature has been checked.
  const QString interface = args.value(0).toString();
  const bool ours = interface == m_interface || interface.isEmpty();
  if (member == QLatin1String("GetAll") && call.signature() == QLatin1String("s")) {
    // GetAll on a foreign interface gets an empty map, while Get and Set on one end in
    // UnknownProperty below.
    bus.send(call.createReply(QVariant::fromValue(ours ? properties() : QVariantMap())));
    return;
  }
  const bool get = member == QLatin1String("Get") && call.signature() == QLatin1String("ss");
  const bool set = member == QLatin1String("Set") && call.signature() == QLatin1String("ssv");
  if (!get && !set) {
    fail(bus, call, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
         QStringLiteral("No method “%1” with arguments “%2”.").arg(member, call.signature()));
    return;
  }
  const QString name = args.value(1).toString();
  const QVariantMap all = ours ? properties() : QVariantMap();
  const auto it = all.constFind(name);
  // Checked before the read-only case, so Set on a name that does not exist reports the name, not
  // the access.
  if (it == all.cend()) {
    fail(bus, call, QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
         QStringLiteral("No property “%1” in “%2”.").arg(name, interface));
  } else if (set) {
    fail(bus, call, QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
         QStringLiteral("The property “%1” is read-only.").arg(name));
  } else {
    // The reply to Get has the type "v", so the value is wrapped; bare, it would go out under its
    // own type.
    bus.send(call.createReply(QVariant::fromValue(QDBusVariant(*it))));
  }
}

void BusObject::fail(const QDBusConnection& bus, const QDBusMessage& call, const QString& error,
                     const QString& text) {
  bus.send(call.createErrorReply(error, text));
}

}  // namespace emberpot
