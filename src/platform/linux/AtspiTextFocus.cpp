#include "platform/linux/AtspiTextFocus.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QTimer>
#include <atomic>

namespace emberpot {

namespace {

Q_LOGGING_CATEGORY(lcAtspi, "org.emberpot.Emberpot.atspi", QtWarningMsg)

const QString kBusService = QStringLiteral("org.a11y.Bus");
const QString kBusPath = QStringLiteral("/org/a11y/bus");
const QString kRegistryService = QStringLiteral("org.a11y.atspi.Registry");
const QString kRegistryPath = QStringLiteral("/org/a11y/atspi/registry");
const QString kObjectEvents = QStringLiteral("org.a11y.atspi.Event.Object");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kFocusedEvent = QStringLiteral("object:state-changed:focused");

QString nextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("emberpot-a11y-%1").arg(++counter);
}

}  // namespace

AtspiTextFocus::AtspiTextFocus(QObject* parent) : QObject(parent) {}

AtspiTextFocus::AtspiTextFocus(const QDBusConnection& session, QObject* parent)
    : QObject(parent), m_session(session) {}

AtspiTextFocus::~AtspiTextFocus() { stop(); }

void AtspiTextFocus::start(Handler handler) {
  stop();
  m_handler = std::move(handler);
  const quint64 generation = ++m_generation;
  QDBusConnection session = m_session ? *m_session : QDBusConnection::sessionBus();
  if (!session.isConnected()) return;
  const QDBusMessage call = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService,
                                                           QStringLiteral("GetAddress"));
  auto* watcher = new QDBusPendingCallWatcher(session.asyncCall(call, kCallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, generation](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            if (generation != m_generation) return;
            const QDBusPendingReply<QString> reply = *w;
            if (reply.isError()) {
              qCDebug(lcAtspi) << "no accessibility bus:" << reply.error().message();
              return;
            }
            connectTo(reply.value());
          });
}

void AtspiTextFocus::connectTo(const QString& address) {
  if (address.isEmpty()) return;
  m_connectionName = nextConnectionName();
  QDBusConnection bus = QDBusConnection::connectToBus(address, m_connectionName);
  if (!bus.isConnected()) {
    qCDebug(lcAtspi) << "accessibility bus unreachable:" << bus.lastError().message();
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_connectionName.clear();
    return;
  }
  // Any sender, any path; the slot takes the whole message, so odd signatures reach it too
  // and are checked there.
  m_listening = bus.connect(QString(), QString(), kObjectEvents, QStringLiteral("StateChanged"),
                            this, SLOT(stateChanged(QDBusMessage)));
  if (!m_listening) {
    qCDebug(lcAtspi) << "cannot listen on the accessibility bus:" << bus.lastError().message();
    return;
  }
  // Programs send focus events only while someone has asked the registry for them, and a
  // registry that starts anew (it may die, or lose a start-up race) knows nobody: ask every
  // registry that comes.
  m_registryWatch = new QDBusServiceWatcher(kRegistryService, bus,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(m_registryWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& owner) {
            if (!owner.isEmpty()) askForFocusEvents(1);
          });
  askForFocusEvents(1);
  qCDebug(lcAtspi) << "listening for focus changes on" << address;
}

// A call that fails (the registry still starting, or gone before it answered) is sent again a
// few times; asking twice is harmless, the registry forgets us when our connection goes.
void AtspiTextFocus::askForFocusEvents(int attempt) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      kRegistryService, kRegistryPath, kRegistryService, QStringLiteral("RegisterEvent"));
  call << kFocusedEvent;
  const quint64 generation = m_generation;
  auto* watcher = new QDBusPendingCallWatcher(
      QDBusConnection(m_connectionName).asyncCall(call, kRegisterTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, generation, attempt](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            if (generation != m_generation || !w->isError()) return;
            qCDebug(lcAtspi) << "the registry did not take the focus events:"
                             << w->error().message();
            if (attempt >= kRegisterAttempts) return;
            QTimer::singleShot(kRegisterRetryMs, this, [this, generation, attempt] {
              if (generation == m_generation && !m_connectionName.isEmpty())
                askForFocusEvents(attempt + 1);
            });
          });
}

void AtspiTextFocus::stop() {
  ++m_generation;
  ++m_query;
  delete m_registryWatch;
  m_registryWatch = nullptr;
  if (!m_connectionName.isEmpty()) {
    QDBusConnection bus(m_connectionName);
    if (m_listening) {
      bus.disconnect(QString(), QString(), kObjectEvents, QStringLiteral("StateChanged"), this,
                     SLOT(stateChanged(QDBusMessage)));
    }
    // The registry forgets our registration when the connection goes.
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_connectionName.clear();
  }
  m_listening = false;
  m_handler = nullptr;
  m_focusService.clear();
  m_focusPath.clear();
}

void AtspiTextFocus::stateChanged(const QDBusMessage& message) {
  if (!m_listening || m_connectionName.isEmpty()) return;
  const QVariantList args = message.arguments();
  if (args.size() < 2 || args.at(0).metaType() != QMetaType::fromType<QString>() ||
      args.at(1).metaType() != QMetaType::fromType<int>())
    return;
  if (args.at(0).toString() != QLatin1String("focused")) return;
  const QString service = message.service();
  const QString path = message.path();
  if (service.isEmpty() || path.isEmpty()) return;

  const quint64 query = ++m_query;
  if (args.at(1).toInt() == 0) {
    // A loss on its own says nothing about where the focus went; only the object we know has
    // it stops being a text field.
    if (service == m_focusService && path == m_focusPath) {
      m_focusService.clear();
      m_focusPath.clear();
      report(false);
    }
    return;
  }
  m_focusService = service;
  m_focusPath = path;
  QDBusMessage call =
      QDBusMessage::createMethodCall(service, path, kAccessible, QStringLiteral("GetState"));
  auto* watcher = new QDBusPendingCallWatcher(
      QDBusConnection(m_connectionName).asyncCall(call, kCallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, query](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            if (query != m_query) return;
            const QDBusPendingReply<QList<uint>> reply = *w;
            // An object that cannot say is taken for no text field: the capture then asks as
            // before.
            const bool editable = !reply.isError() && !reply.value().isEmpty() &&
                                  (reply.value().front() & (1u << kStateEditable)) != 0;
            report(editable);
          });
}

// Every answer is passed on, the same as the last one too: the key tap forgets what it was
// told whenever the active window changes.
void AtspiTextFocus::report(bool editable) {
  qCDebug(lcAtspi) << "editable text focused:" << editable;
  if (m_handler) m_handler(editable);
}

}  // namespace emberpot
