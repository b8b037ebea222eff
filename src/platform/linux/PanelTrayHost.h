#pragma once

#include <QDBusConnection>
#include <QTimer>

#include "platform/TrayHost.h"

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace emberpot {

// The desktop's tray on Linux. A StatusNotifierWatcher on the session bus with a host
// registered (KDE, XFCE, Cinnamon, MATE, GNOME with the AppIndicator extension, …) announces
// itself, and so does every host that registers later. An X11 system tray (the older XEmbed kind)
// is found by the owner of its selection, looked for every two seconds while watching.
//
// Items go to a StatusNotifierItem host whenever there is one (our own StatusNotifierItem, which
// answers only our user), else to the X11 system tray.
//
// Nothing is asked of the bus or the display until the host is first used: the subscriptions
// wait for the bus's answers, and a status item that comes a moment later is not missed the way
// a window that comes later is.
class PanelTrayHost final : public TrayHost {
  Q_OBJECT

 public:
  static inline const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
  static inline const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

  explicit PanelTrayHost(QDBusConnection bus = QDBusConnection::sessionBus(),
                         QObject* parent = nullptr);
  ~PanelTrayHost() override;

  bool available() const override;
  void setWatching(bool watching) override;
  TrayItem* createItem(QMenu& menu, const QIcon& icon, const QString& toolTip,
                       QObject* parent) override;

 private slots:
  // Slots by name: QtDBus delivers bus signals only to those.
  void askWatcher();

 private:
  // Subscribes to the tray's announcements and looks for one, once.
  void start();
  bool found() const { return m_notifierHost || m_systemTray; }
  void watcherAnswered(QDBusPendingCallWatcher* call);
  void lookForSystemTray();
  void update(bool notifierHost, bool systemTray);

  QDBusConnection m_bus;
  QDBusServiceWatcher* m_serviceWatcher = nullptr;
  QTimer m_poll;
  bool m_started = false;
  bool m_notifierHost = false;
  bool m_systemTray = false;
  int m_asked = 0;  // the newest question to the watcher; older answers are stale
};

}  // namespace emberpot
