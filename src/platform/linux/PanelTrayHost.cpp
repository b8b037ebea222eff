#include "platform/linux/PanelTrayHost.h"

#include <xcb/xcb.h>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace emberpot {

namespace {

constexpr int kPollMs = 2000;
constexpr int kAskTimeoutMs = 5000;

// Whether an X11 system tray owns the selection of the display's default screen.
bool systemTrayPresent() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return false;
  int screen = 0;
  char* host = nullptr;
  int display = 0;
  if (xcb_parse_display(nullptr, &host, &display, &screen)) std::free(host);
  const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr),
      &std::free);
  if (!atom) return false;
  const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                    nullptr),
      &std::free);
  return owner && owner->owner != XCB_NONE;
}

}  // namespace

PanelTrayHost::PanelTrayHost(QDBusConnection bus, QObject* parent)
    : TrayHost(parent), m_bus(std::move(bus)) {
  m_poll.setInterval(kPollMs);
  connect(&m_poll, &QTimer::timeout, this, &PanelTrayHost::lookForSystemTray);
  if (m_bus.isConnected()) {
    m_serviceWatcher = new QDBusServiceWatcher(kWatcherService, m_bus,
                                               QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_serviceWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
              if (newOwner.isEmpty()) {
                ++m_asked;
                update(false, m_systemTray);
              } else {
                askWatcher();
              }
            });
    m_bus.connect(kWatcherService, kWatcherPath, kWatcherService,
                  QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(askWatcher()));
    askWatcher();
  }
  m_systemTray = systemTrayPresent();
}

PanelTrayHost::~PanelTrayHost() = default;

void PanelTrayHost::setWatching(bool watching) {
  if (!watching) {
    m_poll.stop();
  } else if (!m_poll.isActive() && QGuiApplication::platformName() == QLatin1String("xcb")) {
    m_poll.start();
    lookForSystemTray();
  }
}

void PanelTrayHost::askWatcher() {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("Get"));
  get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
  // Nothing is started for the question: a panel that is not running has no tray to offer.
  get.setAutoStartService(false);
  const int question = ++m_asked;
  auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(get, kAskTimeoutMs), this);
  call->setProperty("question", question);
  connect(call, &QDBusPendingCallWatcher::finished, this, &PanelTrayHost::watcherAnswered);
}

void PanelTrayHost::watcherAnswered(QDBusPendingCallWatcher* call) {
  call->deleteLater();
  if (call->property("question").toInt() != m_asked) return;
  const QDBusPendingReply<QDBusVariant> reply = *call;
  update(!reply.isError() && reply.value().variant().toBool(), m_systemTray);
}

void PanelTrayHost::lookForSystemTray() { update(m_notifierHost, systemTrayPresent()); }

void PanelTrayHost::update(bool notifierHost, bool systemTray) {
  const bool was = available();
  m_notifierHost = notifierHost;
  m_systemTray = systemTray;
  if (available() != was) emit availableChanged(available());
}

}  // namespace emberpot
