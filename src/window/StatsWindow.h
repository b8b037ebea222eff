#pragma once

#include <QList>
#include <QMainWindow>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>

#include "common/Date.h"
#include "pixelart/Skin.h"
#include "platform/FileManagerSelection.h"

class QScrollArea;
class QStackedWidget;
class QTabBar;

namespace emberpot {

class CauldronView;
class Clock;
class DissolveBadge;
class DropHighlight;
class HeadlineStat;
class Ledger;
class Progression;
class RepeatingTimer;
class Settings;
class Timers;
class WeekChart;

// The main window: the cauldron in the chosen skin, the lifetime numbers, the week chart and
// four pages behind a tab bar. It only reads the stores and follows their change signals;
// files dropped on it are handed on through filesDropped.
class StatsWindow : public QMainWindow {
  Q_OBJECT

 public:
  enum class Tab { history, achievements, skins, settings };
  Q_ENUM(Tab)
  static constexpr std::array<Tab, 4> kTabs{Tab::history, Tab::achievements, Tab::skins,
                                            Tab::settings};

  // Whether the application may automate the file manager.
  using Automation = AutomationStatus;

  // The content's sizes, below the menu bar.
  static constexpr QSize kDefaultSize{360, 760};
  static constexpr QSize kMinimumSize{360, 520};
  static constexpr int kMaxContentWidth = 560;
  static constexpr double kCauldronSide = 120;
  static constexpr double kPermissionSeconds = 1;

  // The stores, the clock and the timers must outlive the window.
  StatsWindow(Ledger& ledger, Settings& settings, Progression& progression, const Clock& clock,
              Timers& timers, QWidget* parent = nullptr);
  ~StatsWindow() override;

  // "History", "Achievements", "Skins", "Settings".
  static QString tabName(Tab tab);

  // The window's size for kDefaultSize of content, with the menu bar it has now.
  QSize defaultSize() const;

  Tab tab() const { return m_tab; }
  void setTab(Tab tab);

  // Puts `page` (taken over; may not be null) in place of the tab's current page, which is
  // deleted. Skins and Settings scroll vertically.
  void setPage(Tab tab, QWidget* page);
  // Makes the tab's page with `make` when it is first shown or asked for, so that pages nobody
  // looks at cost nothing at start-up.
  void setPageMaker(Tab tab, std::function<QWidget*()> make);
  QWidget* page(Tab tab) const;

  // How the once-a-second refresh reads the two permissions the Settings page shows. Both are
  // read at once. Without probes the values stay false and notAsked.
  void setPermissionProbes(std::function<bool()> accessible,
                           std::function<Automation()> automation);
  bool accessible() const { return m_accessible; }
  Automation automation() const { return m_automation; }
  // Reads both probes now (the timer does this every second while the window is shown).
  void refreshPermissions();

  // The parts, for the controller and for tests.
  CauldronView* cauldron() const { return m_cauldron; }
  DissolveBadge* badge() const { return m_badge; }
  HeadlineStat* countStat() const { return m_countStat; }
  // Shown over the content while a drag with files hovers the window.
  const DropHighlight* dropHighlight() const { return m_dropHighlight; }
  HeadlineStat* bytesStat() const { return m_bytesStat; }
  HeadlineStat* streakStat() const { return m_streakStat; }
  WeekChart* weekChart() const { return m_chart; }
  QTabBar* tabBar() const { return m_tabBar; }
  QStackedWidget* pages() const { return m_pages; }
  Skin skin() const;

 signals:
  void tabChanged(emberpot::StatsWindow::Tab tab);
  void accessibleChanged(bool accessible);
  void automationChanged(emberpot::StatsWindow::Automation automation);
  void filesDropped(const QList<QUrl>& urls);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildStats();
  void hoverWithFiles(QDragMoveEvent* event);
  // Ctrl+Tab and Ctrl+PgDn go to the next page, with Shift or PgUp to the one before; the ends
  // wrap round.
  void addPageKeys();
  void stepTab(int step);
  void showCount();
  void showBytes();
  void showProgress();
  void showMode();
  void showWeek();
  void tick();

  Ledger& m_ledger;
  Settings& m_settings;
  Progression& m_progression;
  const Clock& m_clock;
  Timers& m_timers;

  CauldronView* m_cauldron = nullptr;
  DropHighlight* m_dropHighlight = nullptr;
  DissolveBadge* m_badge = nullptr;
  HeadlineStat* m_countStat = nullptr;
  HeadlineStat* m_bytesStat = nullptr;
  HeadlineStat* m_streakStat = nullptr;
  WeekChart* m_chart = nullptr;
  QTabBar* m_tabBar = nullptr;
  QStackedWidget* m_pages = nullptr;
  std::array<QScrollArea*, 4> m_scrolls{};                      // only for the pages that scroll
  mutable std::array<std::function<QWidget*()>, 4> m_makers{};  // pages not made yet

  Tab m_tab = Tab::history;
  bool m_accessible = false;
  Automation m_automation = Automation::notAsked;
  std::function<bool()> m_accessibleProbe;
  std::function<Automation()> m_automationProbe;
  std::unique_ptr<RepeatingTimer> m_permissionTimer;
  Date m_weekDay = 0;  // the day the chart's week ends with
};

}  // namespace emberpot
