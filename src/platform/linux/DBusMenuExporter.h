#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "platform/linux/BusObject.h"

class QAction;

namespace emberpot {

struct DBusMenuNode;

// A QMenu on the bus as com.canonical.dbusmenu, for a panel that draws the menu itself: titles,
// separators, enabled and check states (radio items for the actions of an exclusive group),
// submenus and icons (by name and as a picture), read from the menu whenever the panel asks. Only
// the user running Emberpot is answered (BusObject).
//
// Items get ids as the panel first sees them, never reused, and lose them when they are
// deleted: a click on an item of an older layout reaches that item or, once it is gone, none.
// Before the panel opens the menu (AboutToShow) the QMenu's aboutToShow is emitted, so that
// whoever fills it can do so; every change is announced with LayoutUpdated.
class DBusMenuExporter final : public BusObject {
  Q_OBJECT

 public:
  static inline const QString kInterface = QStringLiteral("com.canonical.dbusmenu");

  // Puts `menu` on `bus` at `path` (see isRegistered()); `menu` may go first.
  DBusMenuExporter(const QDBusConnection& bus, const QString& path, QMenu& menu,
                   QObject* parent = nullptr);
  ~DBusMenuExporter() override;

  bool isRegistered() const { return m_registered; }
  // Takes the menu off the bus.
  void unregister();

  // How many items have an id now.
  qsizetype knownItems() const { return m_actions.size(); }

  // A menu title as a dbusmenu label: "&&" is a plain "&", "&x" marks a mnemonic ("_x"), and
  // a plain "_" is doubled.
  static QString label(const QString& text);

 protected:
  QVariantMap properties() const override;
  bool answer(const QDBusMessage& call, const QDBusConnection& bus) override;
  QString interfaceXml() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int idOf(QAction* action);
  void forget(QObject* action);
  // The item of `id`: the menu itself for 0. False when there is no such item.
  bool find(int id, QAction** action) const;
  QVariantMap itemProperties(const QAction* action) const;
  DBusMenuNode node(int id, QAction* action, int depth, const QStringList& names);
  // Runs what choosing the item does, after the call is answered; false for an unknown id.
  bool takeEvent(int id, const QString& eventId);
  // Emits the aboutToShow of the menu of `id`; whether its layout changed meanwhile.
  bool aboutToShow(int id);
  void watch(QMenu* menu);
  void changed();
  void announce();

  QDBusConnection m_bus;
  QString m_path;
  QPointer<QMenu> m_menu;
  bool m_registered = false;
  uint m_revision = 1;
  int m_nextId = 1;
  QHash<QObject*, int> m_ids;
  QHash<int, QAction*> m_actions;
  QTimer m_announce;
};

}  // namespace emberpot
