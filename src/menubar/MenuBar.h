#pragma once

#include <QImage>
#include <QObject>

#include "menubar/TrayMenu.h"

class QMenu;

namespace emberpot {

class TrayHost;
class TrayItem;

// The status item: a small cauldron in the panel's tray whose menu is rebuilt each time it is
// about to open. The controller switches it on and off from the settings.
//
// While it is wanted and the desktop has no tray, there is no item; one is made as soon as a
// tray appears. Where the panel shows the menu itself (StatusNotifierItem with an exported
// menu) the figures and section titles become text items, as the panel cannot show widgets.
// The host makes the item for the kind of tray it found.
//
// A click the tray leaves to us opens the menu as our own popup where the user clicked: the
// item's menu itself where the tray draws none, else a second menu in the popup form.
class MenuBar : public QObject {
  Q_OBJECT

 public:
  // `host` may be null: no tray ever. Everything given must outlive the MenuBar.
  MenuBar(TrayMenuSources sources, TrayMenuActions actions, TrayHost* host,
          QObject* parent = nullptr);
  ~MenuBar() override;

  bool isVisible() const { return m_visible; }
  // true makes the item (once a tray is there) unless there is one; false removes it. The
  // value it already has changes nothing.
  void setVisible(bool visible);

  // The item and its menu while shown; null otherwise.
  TrayItem* item() const { return m_item; }
  QMenu* menu() const { return m_menu; }
  // The menu a click opens as our own popup: menu() where that is a popup, else the second one
  // once a click made it; null while there is none.
  QMenu* popupMenu() const { return m_form == TrayMenuForm::popup ? m_menu : m_popup; }
  // How the menu reaches the screen; meaningful while there is an item.
  TrayMenuForm form() const { return m_form; }

  // Rebuilds the menu from the live objects (just before it opens).
  void menuNeedsUpdate();
  // Opens the popup at `at` (a click on the item), filled afresh.
  void openPopup(const QPoint& at);

  // The item's picture, shared by the whole run.
  static const QImage& icon();
  static inline const QString kToolTip = QStringLiteral("Emberpot");

 private:
  void hostChanged();
  void createItem();
  void removeItem();
  void rebuild(QMenu* menu);

  TrayMenuSources m_sources;
  TrayMenuActions m_actions;
  TrayHost* m_host;
  bool m_visible = false;
  TrayItem* m_item = nullptr;
  QMenu* m_menu = nullptr;
  QMenu* m_popup = nullptr;   // the popup beside an exported menu
  QMenu* m_filled = nullptr;  // a menu filled just before it opens, not again as it opens
  TrayMenuForm m_form = TrayMenuForm::popup;
};

}  // namespace emberpot
