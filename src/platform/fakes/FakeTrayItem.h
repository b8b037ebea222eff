#pragma once

#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QString>

#include "platform/TrayItem.h"

namespace emberpot {

// An item on a pretend tray: it keeps what it was given, and a test clicks it with click().
class FakeTrayItem final : public TrayItem {
  Q_OBJECT

 public:
  FakeTrayItem(QMenu& menu, const QIcon& icon, const QString& toolTip, bool exportsMenu,
               QObject* parent)
      : TrayItem(parent), m_menu(&menu), m_icon(icon), m_toolTip(toolTip), m_exports(exportsMenu) {}

  bool exportsMenu() const override { return m_exports; }
  void hide() override { m_shown = false; }

  bool isShown() const { return m_shown; }
  QMenu* menu() const { return m_menu; }
  const QIcon& icon() const { return m_icon; }
  const QString& toolTip() const { return m_toolTip; }
  void click(const QPoint& at = {}) { emit activated(at); }

 private:
  QPointer<QMenu> m_menu;
  QIcon m_icon;
  QString m_toolTip;
  bool m_exports;
  bool m_shown = true;
};

}  // namespace emberpot
