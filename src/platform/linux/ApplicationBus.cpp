#include "platform/linux/ApplicationBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "applicationadaptor.h"
#include "common/FileUrl.h"
#include "platform/linux/BusCaller.h"
#include "platform/linux/ProcessMemory.h"

namespace emberpot {

ApplicationBus::ApplicationBus(QObject* parent) : QObject(parent) {
  new ApplicationAdaptor(this);
  m_reader.setMaxThreadCount(1);  // calls are read, and taken, in the order they came
}

ApplicationBus::~ApplicationBus() { m_reader.waitForDone(); }

ApplicationBus::Claim ApplicationBus::claim() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return Claim::noBus;
  // The object first: a later run calls as soon as the name is ours, and a call that found no
  // object would be answered with an error, its files reported as not taken.
  bus.registerObject(kObjectPath, this);
  if (!bus.registerService(kServiceName)) {
    bus.unregisterObject(kObjectPath);
    return Claim::alreadyRunning;
  }
  return Claim::owned;
}

void ApplicationBus::expectStartingCall() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  const QString address = BusCaller::sessionBusAddress();
  if (!bus.isConnected() || address.isEmpty()) return;
  // A question to ourselves, over the bus from a connection of its own, as any caller's: it
  // reaches us behind the calls the bus held, and is answered once those have been taken.
  // (QtDBus holds incoming calls back until the event loop runs, but not answers to our own
  // calls, so a question to the bus itself could come back first.)
  static const QString kAsker = kServiceName + QStringLiteral(".start");
  QDBusConnection asker = QDBusConnection::connectToBus(address, kAsker);
  QDBusMessage ask = QDBusMessage::createMethodCall(
      bus.baseService(), kObjectPath, QStringLiteral("org.freedesktop.DBus.Introspectable"),
      QStringLiteral("Introspect"));
  ask.setAutoStartService(false);
  auto* answer = new QDBusPendingCallWatcher(asker.asyncCall(ask), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this, [this, answer] {
    answer->deleteLater();
    QDBusConnection::disconnectFromBus(kAsker);
    if (m_calls > 0) return;
    // Tools that read the object's description before they call (gdbus call, qdbus) were held
    // with that question only: their call follows its answer.
    QTimer::singleShot(kFollowUpMs, this, [this] {
      if (m_calls == 0 && BusCaller::sessionBusIsPrivate()) emit activateRequested({});
    });
  });
}

QByteArray ApplicationBus::startupId(const QVariantMap& platformData) {
  for (const char* key : {"desktop-startup-id", "activation-token"}) {
    const QVariant value = platformData.value(QLatin1String(key));
    if (value.typeId() != QMetaType::QString) continue;
    const QByteArray id = value.toString().toUtf8();
    // It goes into messages to the window manager, which end at a NUL and read lines.
    const bool printable = std::all_of(id.begin(), id.end(), [](char c) {
      return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
    });
    if (!id.isEmpty() && id.size() <= kMaxStartupIdLength && printable) return id;
  }
  return {};
}

bool ApplicationBus::callerIsTrusted() {
  if (!calledFromDBus()) return true;
  ++m_calls;
  // The same rule as for every other object we export: only our own user may feed us.
  if (BusCaller::isOwnUser(connection(), message())) return true;
  sendErrorReply(QDBusError::AccessDenied, BusCaller::kRefusal);
  return false;
}

void ApplicationBus::Activate(const QVariantMap& platformData) {
  if (callerIsTrusted()) emit activateRequested(startupId(platformData));
}

void ApplicationBus::Open(const QStringList& uris, const QVariantMap& platformData) {
  if (!callerIsTrusted()) return;
  const QByteArray startup = startupId(platformData);
  if (!calledFromDBus()) {
    if (std::expected<Uris, QString> read = readUris(uris)) {
      emit openRequested(read->paths, read->refused, startup);
    }
    return;
  }
  // Answered from the reader once the URIs are read: "taken" means the files will be fed.
  setDelayedReply(true);
  // Read once QtDBus has let go of the call, after this slot: then what it decoded is held by
  // the call alone, and can be freed as it is read.
  QMetaObject::invokeMethod(
      this, [this, call = message(), bus = connection(), startup] { read(call, bus, startup); },
      Qt::QueuedConnection);
}

void ApplicationBus::read(const QDBusMessage& call, const QDBusConnection& bus,
                          const QByteArray& startup) {
  QPointer<ApplicationBus> self(this);
  m_reader.start([self, call = QDBusMessage(call), bus, startup]() mutable {
    QStringList uris = call.arguments().value(0).toStringList();
    const bool big = uris.size() > kReturnEvery;
    // The answer needs only the call, not its decoded arguments: a big call's URIs would
    // otherwise stay beside all the paths made from them.
    call.setArguments({});
    std::expected<Uris, QString> read = readUris(std::move(uris));
    if (!read) {
      bus.send(call.createErrorReply(QDBusError::InvalidArgs, read.error()));
      return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, read = std::move(*read), startup] {
          if (self) emit self->openRequested(read.paths, read.refused, startup);
        },
        Qt::QueuedConnection);
    bus.send(call.createReply());
    // What the call held is freed here: the batch it starts should not grow on top of it.
    call = QDBusMessage();
    if (big) ProcessMemory::returnFreed();
  });
}

std::expected<ApplicationBus::Uris, QString> ApplicationBus::readUris(QStringList uris) {
  using FileUrl::UriRefusal;
  Uris out;
  const qsizetype count = uris.size();
  out.paths.reserve(count);
  // A list held here alone gives up each URI once it is read.
  const bool own = uris.isDetached();
  for (qsizetype i = 0; i < count; ++i) {
    const QString uri = own ? std::exchange(uris[i], QString()) : uris.at(i);
    // The pages of the URIs read so far go back as the paths grow, or both would be resident
    // at once, on top of the call itself.
    if (own && i > 0 && i % kReturnEvery == 0) ProcessMemory::returnFreed();
    // No real path is longer than PATH_MAX, even with every byte percent-encoded; a longer URI
    // is refused before anything has to lay it out or parse it.
    if (uri.size() > kMaxUriLength) {
      return std::unexpected(
          QStringLiteral("A URI of %1 characters is longer than any file path.").arg(uri.size()));
    }
    // A bus string is UTF-8, so its bytes are the URI's own; a string made here could hold
    // halves of characters that no bytes stand for.
    if (!QStringView(uri).isValidUtf16()) {
      return std::unexpected(QStringLiteral("A URI is not valid text."));
    }
    const QByteArray bytes = uri.toUtf8();
    std::expected<QByteArray, UriRefusal> path = FileUrl::pathOfUri(bytes);
    if (path) {
      out.paths.append(*std::move(path));
    } else if (path.error().kind == UriRefusal::Kind::unusable) {
      out.refused.append(FileUrl::fromUri(bytes));
    }
    // Another scheme, or a file on another computer, must not feed the local file of that path.
  }
  if (out.paths.isEmpty() && out.refused.isEmpty() && count > 0) {
    return std::unexpected(QStringLiteral("Only local file URIs can be fed."));
  }
  return out;
}

void ApplicationBus::ActivateAction(const QString& actionName, const QVariantList&,
                                    const QVariantMap& platformData) {
  if (!callerIsTrusted()) return;
  if (!m_actions.contains(actionName)) {
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("Unknown action “%1”.").arg(actionName));
    return;
  }
  emit actionRequested(actionName, startupId(platformData));
}

namespace {

// Only ever to an instance that is running: the bus would otherwise start one through the
// service file, with whatever display the bus knows, for a caller that found none.
QDBusMessage callRunning(QDBusConnection bus, QDBusMessage call) {
  call.setAutoStartService(false);
  return bus.call(call, QDBus::Block, ApplicationBus::kHandOffWaitMs);
}

bool callRunning(const QDBusMessage& call, QString* error) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    if (error) *error = QStringLiteral("no session bus");
    return false;
  }
  const QDBusMessage reply = callRunning(bus, call);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    if (error) *error = reply.errorMessage();
    return false;
  }
  return true;
}

QVariantMap platformData(const QByteArray& startupId) {
  if (startupId.isEmpty()) return {};
  return {{QStringLiteral("desktop-startup-id"), QString::fromUtf8(startupId)}};
}

QDBusMessage openCall(const QList<QUrl>& urls, const QByteArray& startupId) {
  using B = ApplicationBus;
  QDBusMessage call;
  if (urls.isEmpty()) {
    call = QDBusMessage::createMethodCall(B::kServiceName, B::kObjectPath, B::kInterface,
                                          QStringLiteral("Activate"));
    call << platformData(startupId);
  } else {
    QStringList uris;
    uris.reserve(urls.size());
    for (const QUrl& url : urls) uris << QString::fromLatin1(url.toEncoded());
    call = QDBusMessage::createMethodCall(B::kServiceName, B::kObjectPath, B::kInterface,
                                          QStringLiteral("Open"));
    call << uris << platformData(startupId);
  }
  return call;
}

QDBusMessage actionCall(const QString& action, const QByteArray& startupId) {
  using B = ApplicationBus;
  QDBusMessage call = QDBusMessage::createMethodCall(B::kServiceName, B::kObjectPath, B::kInterface,
                                                     QStringLiteral("ActivateAction"));
  call << action << QVariantList() << platformData(startupId);
  return call;
}

}  // namespace

bool ApplicationBus::handOff(const QList<QUrl>& urls, const QByteArray& startupId, QString* error) {
  return callRunning(openCall(urls, startupId), error);
}

bool ApplicationBus::handOffAction(const QString& action, const QByteArray& startupId,
                                   QString* error) {
  return callRunning(actionCall(action, startupId), error);
}

ApplicationBus::HandOver ApplicationBus::handOverEarly(const QList<QUrl>& urls,
                                                       const QString& action,
                                                       const QByteArray& startupId,
                                                       QString* error) {
  // sessionBus() would warn without a QCoreApplication, and keep a connection that one made
  // later would then have to share.
  static const QString kName = kServiceName + QStringLiteral(".handover");
  HandOver result = HandOver::noInstance;
  {
    const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kName);
    if (bus.isConnected()) {
      // The files, then the action; without files or action, an activation (as handOff and
      // handOffAction are called).
      const bool opens = !urls.isEmpty() || action.isEmpty();
      QDBusMessage reply =
          callRunning(bus, opens ? openCall(urls, startupId) : actionCall(action, startupId));
      const QString name = reply.errorName();
      const bool nobody = name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
                          name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown");
      if (!nobody) {
        if (reply.type() != QDBusMessage::ErrorMessage && opens && !action.isEmpty()) {
          reply = callRunning(bus, actionCall(action, startupId));
        }
        result = reply.type() == QDBusMessage::ErrorMessage ? HandOver::notTaken : HandOver::taken;
        if (result == HandOver::notTaken && error) *error = reply.errorMessage();
      }
    }
  }
  QDBusConnection::disconnectFromBus(kName);
  return result;
}

}  // namespace emberpot
