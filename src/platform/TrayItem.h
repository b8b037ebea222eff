#pragma once

#include <QObject>
#include <QPoint>

namespace emberpot {

// The status item as a tray shows it: a picture, a tool tip and a menu. Either the tray draws
// the menu itself from an exported copy (a StatusNotifierItem host over D-Bus, which shows text
// items only), or it leaves clicks to us and we pop the menu up. A tray that draws the menu may
// still leave some clicks to us.
class TrayItem : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~TrayItem() override = default;

  // Whether the tray draws the menu itself.
  virtual bool exportsMenu() const = 0;
  // Takes the item off the tray at once; it stays off until it is deleted.
  virtual void hide() = 0;

 signals:
  // A click on the item that the tray left to the application, at `at` on the screen (Qt's
  // device-independent global coordinates).
  void activated(const QPoint& at);
};

}  // namespace emberpot
