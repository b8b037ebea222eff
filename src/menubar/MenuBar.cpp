#include "menubar/MenuBar.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

#include "menubar/MenuBarIcon.h"
#include "platform/TrayHost.h"

namespace emberpot {

MenuBar::MenuBar(TrayMenuSources sources, TrayMenuActions actions, TrayHost* host, QObject* parent)
    : QObject(parent), m_sources(sources), m_actions(std::move(actions)), m_host(host) {
  if (m_host) connect(m_host, &TrayHost::availableChanged, this, &MenuBar::hostChanged);
}

MenuBar::~MenuBar() {
  delete m_item;
  delete m_menu;
}

const QImage& MenuBar::icon() { return MenuBarIcon::image(); }

void MenuBar::setVisible(bool visible) {
  if (visible == m_visible) return;
  m_visible = visible;
  if (visible) {
    hostChanged();
  } else {
    if (m_host) m_host->setWatching(false);
    removeItem();
  }
}

void MenuBar::hostChanged() {
  if (!m_visible || m_item) return;
  if (m_host && m_host->available()) {
    m_host->setWatching(false);
    createItem();
  } else if (m_host) {
    m_host->setWatching(true);
  }
}

void MenuBar::createItem() {
  m_menu = new QMenu;
  m_menu->setAccessibleName(kToolTip);
  m_menu->setToolTipsVisible(true);
  m_item = new QSystemTrayIcon(this);
  m_item->setIcon(MenuBarIcon::trayIcon());
  m_item->setToolTip(kToolTip);
  m_item->setContextMenu(m_menu);
  // The panel's own menu has taken over when Qt gave it a platform menu.
  m_form = m_menu->platformMenu() ? TrayMenuForm::exported : TrayMenuForm::popup;
  connect(m_menu, &QMenu::aboutToShow, this, &MenuBar::menuNeedsUpdate);
  // Filled now too, for panels that read the menu without saying that they open it.
  menuNeedsUpdate();
  connect(m_item, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            // A click opens the menu, as on a panel that shows it itself.
            if (reason == QSystemTrayIcon::Trigger && m_form == TrayMenuForm::popup && m_menu) {
              m_menu->popup(QCursor::pos());
            }
          });
  m_item->show();
}

void MenuBar::removeItem() {
  if (!m_item) return;
  // Hidden now; deleted later, since this may run inside one of the menu's own items.
  m_item->hide();
  m_item->setContextMenu(nullptr);
  m_item->deleteLater();
  m_menu->deleteLater();
  m_item = nullptr;
  m_menu = nullptr;
}

void MenuBar::menuNeedsUpdate() {
  if (m_menu) TrayMenu::build(*m_menu, m_sources, m_actions, m_form);
}

}  // namespace emberpot
