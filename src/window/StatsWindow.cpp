/*
 * Builds the window from top to bottom, then keeps it current through one show method per kind of
 * change, each reading its store afresh. A tab's number is its index in the tab bar, the page
 * stack, the scroll areas and the makers alike. Pages start as empty widgets and are replaced by
 * setPage, either directly or through a maker that page runs on first need. While the window is
 * shown, a repeating tick reads the permission probes and watches for a new day. Dropped files
 * leave through a queued signal.
 */
#include "window/StatsWindow.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMimeData>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/ByteFormat.h"
#include "dock/FileDrop.h"
#include "platform/Clock.h"
#include "platform/Timers.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/Settings.h"
#include "window/CauldronView.h"
#include "window/DissolveBadge.h"
#include "window/DropHighlight.h"
#include "window/HeadlineStat.h"
#include "window/SegmentedTabBar.h"
#include "window/Symbols.h"
#include "window/WeekChart.h"

namespace emberpot {

namespace {

constexpr int kPadding = 16;
constexpr int kSpacing = 16;
constexpr int kSpaceAboveCauldron = 12;
constexpr int kStatSpacing = 24;

// The enum's order serves as the index everywhere, so kTabs has to list the tabs in that same
// order.
int indexOf(StatsWindow::Tab tab) { return int(tab); }

bool scrolls(StatsWindow::Tab tab) {
  return tab == StatsWindow::Tab::skins || tab == StatsWindow::Tab::settings;
}

// Holds a tab's place in the stack, so that the indices are right before the real page exists.
QWidget* placeholder(StatsWindow::Tab tab) {
  auto* page = new QWidget;
  page->setAccessibleName(StatsWindow::tabName(tab));
  return page;
}

}  // namespace

StatsWindow::StatsWindow(Ledger& ledger, Settings& settings, Progression& progression,
                         const Clock& clock, Timers& timers, QWidget* parent)
    : QMainWindow(parent),
      m_ledger(ledger),
      m_settings(settings),
      m_progression(progression),
      m_clock(clock),
      m_timers(timers) {
  setWindowTitle(QStringLiteral("Emberpot"));
  resize(kDefaultSize);
  setAcceptDrops(true);

  auto* content = new QWidget;
  content->setMaximumWidth(kMaxContentWidth);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kPadding, kSpaceAboveCauldron, kPadding, kPadding);
  column->setSpacing(kSpacing);
  column->addWidget(buildHeader());
  column->addWidget(buildStats());

  m_chart = new WeekChart;
  column->addWidget(m_chart);

  m_tabBar = new SegmentedTabBar;
  m_tabBar->setAccessibleName(tr("Pages"));
  m_pages = new QStackedWidget;
  for (Tab tab : kTabs) {
    if (tab == Tab::settings) {
      const int index = m_tabBar->addTab(Symbols::icon(u"gearshape.fill"), QString());
      // This tab shows an icon without text, so its name reaches the user through the screen
      // reader and the tooltip.
      m_tabBar->setAccessibleTabName(index, tabName(tab));
      m_tabBar->setTabToolTip(index, tabName(tab));
    } else {
      m_tabBar->addTab(tabName(tab));
    }
    if (scrolls(tab)) {
      auto* scroll = new QScrollArea;
      scroll->setWidgetResizable(true);
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      // Without a frame the area has nowhere to show focus; Tab goes to what it holds, and
      // the area scrolls to it.
      scroll->setFocusPolicy(Qt::NoFocus);
      scroll->setWidget(placeholder(tab));
      m_scrolls[indexOf(tab)] = scroll;
      m_pages->addWidget(scroll);
    } else {
      m_pages->addWidget(placeholder(tab));
    }
  }
  column->addWidget(m_tabBar);
  column->addWidget(m_pages, 1);
  // Connected only after the tabs are added, because adding the first one already emits
  // currentChanged. An index of -1 means the bar has no current tab.
  connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0) setTab(kTabs[index]);
  });
  addPageKeys();

  // The content keeps to its greatest width in the middle of a wider window.
  auto* central = new QWidget;
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addStretch(1);
  // The large stretch gives the content nearly all the width until it reaches its maximum; the
  // side stretches share the rest. At 800 pixels the content takes 560 and each side 120.
  row->addWidget(content, 1000);
  row->addStretch(1);
  // The sizes are the content's; a menu bar above it adds its own height.
  central->setMinimumSize(kMinimumSize);
  setCentralWidget(central);
  m_dropHighlight = new DropHighlight(central);

  connect(&m_ledger, &Ledger::countChanged, this, &StatsWindow::showCount);
  connect(&m_ledger, &Ledger::bytesChanged, this, &StatsWindow::showBytes);
  connect(&m_ledger, &Ledger::daysChanged, this, &StatsWindow::showWeek);
  connect(&m_settings, &Settings::modeChanged, this, &StatsWindow::showMode);
  connect(&m_progression, &Progression::progressChanged, this, &StatsWindow::showProgress);
  connect(m_badge, &QAbstractButton::clicked, this, [this] { setTab(Tab::settings); });

  // The signals report later changes only, so the first values are put in here.
  showCount();
  showBytes();
  showProgress();
  showMode();
  showWeek();
}

StatsWindow::~StatsWindow() = default;

void StatsWindow::addPageKeys() {
  const auto keys = [this](std::initializer_list<QKeySequence> sequences, int step) {
    auto* action = new QAction(this);
    action->setShortcuts(QList<QKeySequence>(sequences));
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, step] { stepTab(step); });
  };
  keys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
  // Tab pressed with Shift can arrive as Backtab, so both spellings are listed.
  keys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
       -1);
}

void StatsWindow::stepTab(int step) {
  const int count = int(kTabs.size());
  // The remainder of a negative number is negative in C++, hence the added count: one step back
  // from 0 gives (-1 + 4) % 4 = 3, and one forward from 3 gives 0.
  setTab(kTabs[((indexOf(m_tab) + step) % count + count) % count]);
}

QWidget* StatsWindow::buildHeader() {
  // The badge lies over the bottom edge of the cauldron: both share one grid cell.
  auto* header = new QWidget;
  auto* grid = new QGridLayout(header);
  grid->setContentsMargins(0, 0, 0, 0);
  m_cauldron = new CauldronView(skin(), kCauldronSide, m_timers);
  m_badge = new DissolveBadge;
  grid->addWidget(m_cauldron, 0, 0, Qt::AlignCenter);
  grid->addWidget(m_badge, 0, 0, Qt::AlignHCenter | Qt::AlignBottom);
  m_badge->raise();
  return header;
}

QWidget* StatsWindow::buildStats() {
  auto* stats = new QWidget;
  auto* row = new QHBoxLayout(stats);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kStatSpacing);
  m_countStat = new HeadlineStat;
  m_bytesStat = new HeadlineStat;
  m_streakStat = new HeadlineStat;
  row->addStretch(1);
  row->addWidget(m_countStat);
  row->addWidget(m_bytesStat);
  row->addWidget(m_streakStat);
  row->addStretch(1);
  return stats;
}

QString StatsWindow::tabName(Tab tab) {
  switch (tab) {
    case Tab::history:
      return tr("History");
    case Tab::achievements:
      return tr("Achievements");
    case Tab::skins:
      //: A tab of the main window: the gallery of the cauldron's looks.
      return tr("Skins");
    case Tab::settings:
      return tr("Settings");
  }
  return {};
}

// Moving the tab bar emits currentChanged, which calls this again for the same tab. That inner
// call sets m_tab and emits tabChanged; the outer one then finds the tab unchanged and returns, so
// the signal goes out once. When the bar has already moved, by a click, there is just the one
// call.
void StatsWindow::setTab(Tab tab) {
  page(tab);  // made now if it was waiting for its first showing
  if (m_tabBar->currentIndex() != indexOf(tab)) m_tabBar->setCurrentIndex(indexOf(tab));
  m_pages->setCurrentIndex(indexOf(tab));
  if (tab == m_tab) return;
  m_tab = tab;
  emit tabChanged(tab);
}

void StatsWindow::setPageMaker(Tab tab, std::function<QWidget*()> make) {
  m_makers[indexOf(tab)] = std::move(make);
  // The tab in view gets no further showing to wait for, so its page is made at once.
  if (tab == m_tab) page(tab);
}

void StatsWindow::setPage(Tab tab, QWidget* page) {
  Q_ASSERT(page);
  const int index = indexOf(tab);
  // A maker still waiting would otherwise replace this page at the next call of page.
  m_makers[index] = nullptr;
  if (QScrollArea* scroll = m_scrolls[index]) {
    scroll->setWidget(page);  // deletes the previous page
    return;
  }
  // The old page is looked up first, since inserting the new one at its index pushes it one place
  // on. Removing it then brings the later pages back to their own indices.
  QWidget* old = m_pages->widget(index);
  m_pages->insertWidget(index, page);
  m_pages->removeWidget(old);
  delete old;
  // Inserting and removing can shift the stack's current index or, when the current page was the
  // one replaced, make it choose another.
  m_pages->setCurrentIndex(indexOf(m_tab));
}

// With a menu bar 24 pixels high, for example, this gives 360 × 784.
QSize StatsWindow::defaultSize() const {
  const QWidget* bar = menuWidget();
  return kDefaultSize + QSize(0, bar ? bar->sizeHint().height() : 0);
}

QWidget* StatsWindow::page(Tab tab) const {
  const int index = indexOf(tab);
  if (m_makers[index]) {
    // The maker is taken out before it runs, so a call of page for the same tab from inside it
    // does not start it again. It must return a widget, as setPage does not accept null. The array
    // is mutable and the const is cast away because this getter may have to create what it
    // returns.
    const std::function<QWidget*()> make = std::exchange(m_makers[index], nullptr);
    const_cast<StatsWindow*>(this)->setPage(tab, make());
  }
  if (QScrollArea* scroll = m_scrolls[index]) return scroll->widget();
  return m_pages->widget(index);
}

Skin StatsWindow::skin() const {
  // A stored name that matches no skin falls back to iron.
  return Skin::named(m_progression.progress().skin).value_or(Skin::iron());
}

void StatsWindow::showCount() {
  const qint64 count = m_ledger.count();
  // The digits come from the full 64-bit count; the int only selects the plural form.
  m_countStat->set(QString::number(count),
                   //: Under the total number of items fed, shown in large digits above it.
                   tr("sacrifice(s)", "", int(count)));
}

void StatsWindow::showBytes() {
  m_bytesStat->set(formattedBytes(m_ledger.bytes()),  //: Under the total size fed (“12.4 MB”).
                   tr("consumed"));
}

// Streak and skin both come from the Progression's progress, so one signal refreshes the number,
// the cauldron and the chart's colouring.
void StatsWindow::showProgress() {
  m_streakStat->set(
      QString::number(
          m_progression.progress().streak),  //: Under the number of days in a row with feeding.
      tr("day streak", "", int(m_progression.progress().streak)));
  const Skin current = skin();
  m_cauldron->setSkin(current);
  m_chart->setSkin(current);
}

void StatsWindow::showMode() { m_badge->setVisible(m_settings.mode() == DisposeMode::dissolve); }

void StatsWindow::showWeek() {
  // The time is read once, so that the remembered day and the week requested belong to the same
  // moment even around midnight.
  const Date now = m_clock.now();
  const QTimeZone zone = m_clock.timeZone();
  m_weekDay = Dates::startOfDay(now, zone);
  m_chart->setWeek(m_ledger.week(now), zone);
}

void StatsWindow::setPermissionProbes(std::function<bool()> accessible,
                                      std::function<Automation()> automation) {
  m_accessibleProbe = std::move(accessible);
  m_automationProbe = std::move(automation);
  refreshPermissions();
}

void StatsWindow::refreshPermissions() {
  if (m_accessibleProbe) {
    // The new value is stored before the signal goes out, so a listener that calls accessible()
    // already gets it. An empty probe is skipped and leaves its value as it was.
    const bool value = m_accessibleProbe();
    if (value != m_accessible) {
      m_accessible = value;
      emit accessibleChanged(value);
    }
  }
  if (m_automationProbe) {
    const Automation value = m_automationProbe();
    if (value != m_automation) {
      m_automation = value;
      emit automationChanged(value);
    }
  }
}

void StatsWindow::tick() {
  refreshPermissions();
  // Past midnight the chart's last bar is a new today, though nothing was fed yet.
  if (Dates::startOfDay(m_clock.now(), m_clock.timeZone()) != m_weekDay) showWeek();
}

void StatsWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window can get a further show event without having been hidden by the program, as when it is
  // restored; the running timer is then kept.
  if (m_permissionTimer) return;
  // Catches up at once on permissions and the date, which are not followed while the window is
  // hidden.
  tick();
  m_permissionTimer = m_timers.every(kPermissionSeconds, this, [this] { tick(); });
}

void StatsWindow::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // An empty pointer is also what lets the next showEvent tick and start a timer again.
  m_permissionTimer.reset();
}

// Serves both enter and move events, as QDragEnterEvent derives from QDragMoveEvent. The highlight
// follows whatever FileDrop::offer decided about this event.
void StatsWindow::hoverWithFiles(QDragMoveEvent* event) {
  FileDrop::offer(event);
  m_dropHighlight->setVisible(event->isAccepted());
  if (event->isAccepted()) m_dropHighlight->raise();
}

void StatsWindow::dragEnterEvent(QDragEnterEvent* event) { hoverWithFiles(event); }

void StatsWindow::dragMoveEvent(QDragMoveEvent* event) { hoverWithFiles(event); }

void StatsWindow::dragLeaveEvent(QDragLeaveEvent* event) {
  m_dropHighlight->hide();
  QMainWindow::dragLeaveEvent(event);
}

void StatsWindow::dropEvent(QDropEvent* event) {
  // A drop ends the drag without a leave event, so the highlight has to be hidden here too.
  m_dropHighlight->hide();
  // The queued call below carries its own copy of the list, since the event is gone by then. With
  // the window as its context, the call is discarded if the window is destroyed first.
  const QList<QUrl> urls = FileDrop::take(event);
  if (urls.isEmpty()) return;
  // Fed once the drop is over: a dissolve confirmation must not hold up the drag source.
  QMetaObject::invokeMethod(
      this, [this, urls] { emit filesDropped(urls); }, Qt::QueuedConnection);
}

}  // namespace emberpot
