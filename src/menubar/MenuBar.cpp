#include "menubar/MenuBar.h"

#include <QCursor>
#include <QMenu>

#include "menubar/MenuBarIcon.h"
#include "platform/TrayHost.h"
#include "platform/TrayItem.h"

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
  m_item = m_host->createItem(*m_menu, MenuBarIcon::trayIcon(), kToolTip, this);
  if (!m_item) {
    delete m_menu;
    m_menu = nullptr;
    m_host->setWatching(true);
    return;
  }
  // The panel's own menu has taken over when the tray draws it.
  m_form = m_item->exportsMenu() ? TrayMenuForm::exported : TrayMenuForm::popup;
  connect(m_menu, &QMenu::aboutToShow, this, &MenuBar::menuNeedsUpdate);
  // Filled now too, for panels that read the menu without saying that they open it.
  menuNeedsUpdate();
  connect(m_item, &TrayItem::activated, this, [this] {
    // A click opens the menu, as on a panel that shows it itself.
    if (m_form == TrayMenuForm::popup && m_menu) m_menu->popup(QCursor::pos());
  });
}

void MenuBar::removeItem() {
  if (!m_item) return;
  // Off the tray now; deleted later, since this may run inside one of the menu's own items.
  m_item->hide();
  m_item->deleteLater();
  m_menu->deleteLater();
  m_item = nullptr;
  m_menu = nullptr;
}

void MenuBar::menuNeedsUpdate() {
  if (m_menu) TrayMenu::build(*m_menu, m_sources, m_actions, m_form);
}

}  // namespace emberpot
