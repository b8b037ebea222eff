/*
 * Keeps two flags, one for a StatusNotifierItem host on the bus and one for an X11 system tray,
 * and reports a tray while either is set. start() does its work once, on the first call of
 * available(), setWatching() or createItem(). Bus announcements lead to askWatcher(), whose reply
 * arrives in watcherAnswered(); the timer leads to lookForSystemTray(). These later findings pass
 * through update(), which signals a change of the combined answer.
 */
#include "platform/linux/PanelTrayHost.h"

#include <xcb/xcb.h>

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>

#include "platform/linux/StatusNotifierItem.h"
#include "platform/linux/SystemTrayItem.h"
#include "platform/linux/X11Selection.h"

namespace emberpot {

namespace {

constexpr int kPollMs = 2000;
constexpr int kAskTimeoutMs = 5000;

// Whether an X11 system tray owns the selection of the display's default screen.
bool systemTrayPresent() {
  xcb_connection_t* connection = X11Selection::qtConnection();
  if (!connection) return false;
  const xcb_atom_t selection = X11Selection::screenSelection(connection, "_NET_SYSTEM_TRAY");
  return selection != XCB_ATOM_NONE && X11Selection::owned(connection, selection);
}

}  // namespace

PanelTrayHost::PanelTrayHost(QDBusConnection bus, QObject* parent)
    : TrayHost(parent), m_bus(std::move(bus)) {
  m_poll.setInterval(kPollMs);
  connect(&m_poll, &QTimer::timeout, this, &PanelTrayHost::lookForSystemTray);
}

void PanelTrayHost::start() {
  if (m_started) return;
  m_started = true;
  if (m_bus.isConnected()) {
    m_serviceWatcher = new QDBusServiceWatcher(kWatcherService, m_bus,
                                               QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_serviceWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
              // An empty new owner means the watcher has left the bus. Raising m_asked makes a
              // reply still under way stale: with question 3 open it becomes 4, and a late answer
              // to 3 cannot set the flag again.
              if (newOwner.isEmpty()) {
                ++m_asked;
                update(false, m_systemTray);
              } else {
                askWatcher();
              }
            });
    m_bus.connect(kWatcherService, kWatcherPath, kWatcherService,
                  QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(askWatcher()));
    // Asked only after both subscriptions are made, so a host that registers while the question is
    // under way brings a new question.
    askWatcher();
  }
  // Set directly, not through update(), so this first look emits no availableChanged.
  m_systemTray = systemTrayPresent();
}

PanelTrayHost::~PanelTrayHost() = default;

bool PanelTrayHost::available() const {
  // Asking is the first use: what the answer rests on is looked up now.
  const_cast<PanelTrayHost*>(this)->start();
  return found();
}

void PanelTrayHost::setWatching(bool watching) {
  start();
  if (!watching) {
    m_poll.stop();
  } else if (!m_poll.isActive() && QGuiApplication::platformName() == QLatin1String("xcb")) {
    m_poll.start();
    // The timer's first tick comes only after 2000 ms, so one look is taken at once.
    lookForSystemTray();
  }
}

TrayItem* PanelTrayHost::createItem(QMenu& menu, const QIcon& icon, const QString& toolTip,
                                    QObject* parent) {
  start();
  if (!m_notifierHost && m_systemTray) {
    if (TrayItem* item = SystemTrayItem::create(icon, toolTip, parent)) return item;
    // Qt has heard of a StatusNotifierItem host that we have not heard of yet: ours serves it.
  } else if (!m_notifierHost) {
    return nullptr;
  }
  if (!m_bus.isConnected()) return nullptr;
  auto* item = new StatusNotifierItem(m_bus, menu, icon, toolTip, parent);
  // Callers get a registered item or null, so one that did not register is deleted here.
  if (item->isRegistered()) return item;
  delete item;
  return nullptr;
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
  // An error, a timeout included, counts as no host.
  update(!reply.isError() && reply.value().variant().toBool(), m_systemTray);
}

void PanelTrayHost::lookForSystemTray() { update(m_notifierHost, systemTrayPresent()); }

void PanelTrayHost::update(bool notifierHost, bool systemTray) {
  const bool was = found();
  m_notifierHost = notifierHost;
  m_systemTray = systemTray;
  // Only the combination counts: when an X11 tray appears beside a notifier host, found() stays
  // true and nothing is emitted.
  if (found() != was) emit availableChanged(found());
}

}  // namespace emberpot
