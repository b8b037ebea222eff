#include "menubar/MenuBar.h"

#include <QMenu>

#include "menubar/MenuBarIcon.h"
#include "menubar/TrayPopup.h"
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
  delete m_popup;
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
  connect(m_item, &TrayItem::activated, this, &MenuBar::openPopup);
}

void MenuBar::removeItem() {
  if (!m_item) return;
  // Off the tray now; deleted later, since this may run inside one of the menu's own items.
  m_item->hide();
  m_item->deleteLater();
  m_menu->deleteLater();
  if (m_popup) m_popup->deleteLater();
  m_item = nullptr;
  m_menu = nullptr;
  m_popup = nullptr;
}

void MenuBar::menuNeedsUpdate() { rebuild(m_menu); }

void MenuBar::rebuild(QMenu* menu) {
  if (!menu || menu == m_filled) return;
  TrayMenu::build(*menu, m_sources, m_actions, menu == m_popup ? TrayMenuForm::popup : m_form);
}

void MenuBar::openPopup(const QPoint& at) {
  if (!m_item) return;
  if (m_form == TrayMenuForm::exported && !m_popup) {
    m_popup = new QMenu;
    m_popup->setAccessibleName(kToolTip);
    m_popup->setToolTipsVisible(true);
    connect(m_popup, &QMenu::aboutToShow, this, [this] { rebuild(m_popup); });
  }
  QMenu* menu = popupMenu();
  // Filled before it is measured and placed; the opening itself then keeps what is there.
  rebuild(menu);
  m_filled = menu;
  TrayPopup::open(*menu, at);
  m_filled = nullptr;
}

}  // namespace emberpot
