#pragma once

#include <QList>
#include <QPointer>

#include "platform/TrayHost.h"
#include "platform/fakes/FakeTrayItem.h"

namespace emberpot {

// A tray that is there or not as the test says, drawing menus itself or leaving them to us.
class FakeTrayHost final : public TrayHost {
  Q_OBJECT

 public:
  explicit FakeTrayHost(bool available = true, bool exportsMenus = false)
      : m_available(available), m_exports(exportsMenus) {}

  bool available() const override { return m_available; }
  void setWatching(bool watching) override { m_watching = watching; }
  bool watching() const { return m_watching; }

  TrayItem* createItem(QMenu& menu, const QIcon& icon, const QString& toolTip,
                       QObject* parent) override {
    if (!m_available) return nullptr;
    auto* item = new FakeTrayItem(menu, icon, toolTip, m_exports, parent);
    m_items.append(item);
    return item;
  }
  // The items made so far that still exist and show.
  QList<FakeTrayItem*> shownItems() const {
    QList<FakeTrayItem*> out;
    for (const QPointer<FakeTrayItem>& item : m_items)
      if (item && item->isShown()) out.append(item);
    return out;
  }

  void setAvailable(bool available) {
    if (available == m_available) return;
    m_available = available;
    emit availableChanged(available);
  }

 private:
  bool m_available;
  bool m_exports;
  bool m_watching = false;
  QList<QPointer<FakeTrayItem>> m_items;
};

}  // namespace emberpot
