#pragma once

#include <QObject>

class QIcon;
class QMenu;

namespace emberpot {

class TrayItem;

// Whether the desktop has somewhere to show a status item: a panel's tray that hosts
// StatusNotifierItems over D-Bus, or an X11 system tray. Nothing may ask Qt itself before one is
// there: Qt decides once per run, at the first tray icon it makes, whether icons go over D-Bus,
// so an icon made before the panel starts would never reach it.
class TrayHost : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~TrayHost() override = default;

  virtual bool available() const = 0;
  // Follows trays that come and go while true. A tray that cannot announce itself is looked for
  // now and then, so this is on only while someone waits for one.
  virtual void setWatching(bool watching) = 0;

  // Shows an item on the tray there is now, with `menu` as its menu; null when there is none.
  // `menu` must outlive the item, which is the caller's (a child of `parent`).
  virtual TrayItem* createItem(QMenu& menu, const QIcon& icon, const QString& toolTip,
                               QObject* parent) = 0;

 signals:
  void availableChanged(bool available);
};

}  // namespace emberpot
