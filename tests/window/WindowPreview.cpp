// Shows the main window over made-up records and saves pictures of it, for people to look at
// (not a test). Usage: window-preview OUTDIR [--dark] [--live SECONDS]
//                      window-preview OUTDIR --headline (the widest headline values and About)
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTimer>

#include "app/MainMenu.h"
#include "app/Translations.h"
#include "common/FileUrl.h"
#include "onboarding/OnboardingView.h"
#include "pixelart/CauldronDemo.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/linux/QtTimers.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/Settings.h"
#include "window/AboutBox.h"
#include "window/AchievementsPage.h"
#include "window/CauldronDemoView.h"
#include "window/HistoryPage.h"
#include "window/SettingsPage.h"
#include "window/SkinsPage.h"
#include "window/StatsWindow.h"
#include "window/WeekChart.h"

using namespace emberpot;

namespace {

// Records one batch in both the ledger and the progression, which keep separate accounts. The
// items lie one second apart from `when` on, so a batch of 3 has the times when, when + 1 and when
// + 2. The progression gets no time of its own, so the caller sets the clock to the same moment
// first.
void feed(Ledger& ledger, Progression& progression, Date when, int count, qint64 bytes) {
  QList<Sacrifice> batch;
  QList<Progression::Offering> offerings;
  for (int i = 0; i < count; ++i) {
    const QUrl url = FileUrl::fromPath("/home/u/old-" + QByteArray::number(i) + ".pdf");
    batch.append(Sacrifice::make(url, bytes, DisposeMode::bin, when + i, std::nullopt));
    offerings.append({url, bytes, false});
  }
  ledger.record(batch);
  progression.record(offerings, DisposeMode::bin);
}

// grab() renders the widget itself and not the screen, so other windows on top don't get into the
// picture. The path is printed once saving has been tried.
void save(QWidget& widget, const QString& path) {
  widget.grab().save(path);
  qInfo("%s", qPrintable(path));
}

// Sends the chart a mouse move with no button pressed, at the centre of a column, so the hover
// state shows without the real pointer being moved. `index` counts from the oldest day, 0, to
// today, 6.
void hover(WeekChart* chart, int index) {
  const QPointF at = chart->columnRect(index).center();
  QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(chart, &move);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // In the session's language (LANGUAGE=de shows the German texts), from this build's files.
  const Translations translations(QLocale::system().uiLanguages(), QLocale::system(),
                                  {QStringLiteral(EMBERPOT_BUILD_TRANSLATIONS)});
  translations.install(app);
  const QStringList args = app.arguments();
  // The folder is taken by position, so OUTDIR has to come before the options.
  const QDir out(args.value(1, QStringLiteral(".")));
  // Position 0 is the program's name, hence the test for more than 0. A missing or unreadable
  // number turns into 0, which means no live run.
  const int live = args.indexOf(QStringLiteral("--live")) > 0
                       ? args.value(args.indexOf(QStringLiteral("--live")) + 1).toInt()
                       : 0;

  // Set before the first window is built, so that all of them start out with the dark colours.
  if (args.contains(QStringLiteral("--dark"))) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2E));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xF0));
    dark.setColor(QPalette::Base, QColor(0x48, 0x48, 0x4E));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xF0));
    dark.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3F));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xF0));
    QApplication::setPalette(dark);
  }

  MemoryDefaults defaults;
  // Starts at the real time but then stands still, so that all the pictures of a run share one
  // date. The timers are real, because animations and fades have to run.
  FakeClock clock(SystemClock().now(), QTimeZone::systemTimeZone());
  QtTimers timers;
  Ledger ledger(defaults, clock);
  Settings settings(defaults);
  Progression progression(defaults, clock, nullptr, &ledger);

  if (args.contains(QStringLiteral("--headline"))) {
    const struct {
      const char* name;
      qint64 count, bytes;
    } wide[] = {{"headline-1234567-items.png", 1'234'567, 123'456'789'012},
                {"headline-999-items.png", 999, 999'999'999}};
    // Each case has its own defaults, ledger and progression, so the totals of one don't reach the
    // other. They are stored before the ledger is constructed from them.
    for (const auto& w : wide) {
      MemoryDefaults values;
      values.setInteger(Ledger::kCountKey, w.count);
      values.setInteger(Ledger::kBytesKey, w.bytes);
      Ledger big(values, clock);
      Progression progress(values, clock, nullptr, &big);
      StatsWindow shown(big, settings, progress, clock, timers);
      shown.show();
      // Lets the pending layout and paint events run before the picture is taken.
      QCoreApplication::processEvents();
      // Just the top 260 rows are kept, which is where the headline is.
      shown.grab(QRect(0, 0, shown.width(), 260)).save(out.filePath(QString::fromLatin1(w.name)));
      qInfo("%s", w.name);
    }
    const AlertRequest about = MainMenu::aboutAlert(QStringLiteral("0.1.0"));
    AboutBox box(about.message, about.informative);
    box.show();
    QCoreApplication::processEvents();
    save(box, out.filePath(QStringLiteral("about.png")));
    return 0;
  }

  // Pictured before anything is fed, as this is the one moment when the ledger has no records.
  StatsWindow empty(ledger, settings, progression, clock, timers);
  empty.show();
  save(empty, out.filePath(QStringLiteral("window-empty.png")));
  empty.hide();

  const Date now = clock.now();
  // Items per day from six days ago to today, 28 in all. The zeros leave gaps in the chart.
  const int counts[] = {3, 0, 12, 5, 1, 0, 7};
  for (int day = 0; day < 7; ++day) {
    // Day 0 is now minus 6 × 86,400 seconds and day 6 is now itself. Going from old to new lets
    // the records arrive in the order in which they would in use.
    clock.setNow(now - (6 - day) * 86400.0);
    if (counts[day]) feed(ledger, progression, clock.now(), counts[day], 2'345'678);
  }
  // Puts the clock back at the present before the main window and its pages read it.
  clock.setNow(now);

  StatsWindow window(ledger, settings, progression, clock, timers);
  // The pages are handed to the window, which deletes a page when another takes its place. They
  // are set after construction because the settings page needs a reference to the window.
  window.setPage(StatsWindow::Tab::history, new HistoryPage(ledger, clock, timers, {}));
  window.setPage(StatsWindow::Tab::achievements, new AchievementsPage(progression));
  window.setPage(StatsWindow::Tab::skins, new SkinsPage(progression));
  window.setPage(StatsWindow::Tab::settings, new SettingsPage(settings, window, {}));
  window.show();
  save(window, out.filePath(QStringLiteral("window-bin.png")));
  for (const auto& [tab, name] :
       {std::pair{StatsWindow::Tab::achievements, "window-achievements.png"},
        std::pair{StatsWindow::Tab::skins, "window-skins.png"},
        std::pair{StatsWindow::Tab::settings, "window-settings.png"}}) {
    window.setTab(tab);
    QCoreApplication::processEvents();
    save(window, out.filePath(QString::fromLatin1(name)));
  }
  // Back to History, so that the pictures below differ by mode, skin and width and not by tab.
  window.setTab(StatsWindow::Tab::history);

  // These changes reach the open window through the stores, so the same window shows the badge and
  // the new skin.
  settings.setMode(DisposeMode::dissolve);
  progression.unlockAll();
  progression.select(Skin::cobalt());
  // Column 2 is the day with 12 items, the tallest of the week.
  hover(window.weekChart(), 2);
  save(window, out.filePath(QStringLiteral("window-dissolve-hover.png")));

  window.resize(800, 760);
  save(window, out.filePath(QStringLiteral("window-wide.png")));
  // Undoes the wide size, because this window is shown again in a live run.
  window.resize(StatsWindow::kDefaultSize);

  CauldronDemoView demo(Skin::voidSkin(), 4, timers);
  demo.show();
  save(demo, out.filePath(QStringLiteral("demo-idle.png")));
  demo.hide();
  // A burn frame as the demo draws it, at the same scale.
  const CauldronDemo::Scene burning = CauldronDemo::scene(45, demo.skin());
  // The scale is multiplied by the screen's pixel ratio to match the grabbed picture of the demo:
  // 4 at a ratio of 2 gives 8 image pixels for each canvas pixel.
  CauldronDemo::canvas(burning, CauldronDemoView::sample(), demo.skin())
      .toImage(int(4 * demo.devicePixelRatioF()))
      .save(out.filePath(QStringLiteral("demo-burn.png")));

  // The onboarding pages, with the folders answered: no Desktop, Documents unreadable.
  OnboardingServices services;
  // Calls the completion before returning, so no real folder is touched and the answers are the
  // same on every machine.
  services.probeFolders = [](QObject*, Onboarding::FoldersCompletion completion) {
    using Folder = FolderAccess::Folder;
    using State = Onboarding::FolderState;
    completion({{Folder::desktop, State::missing},
                {Folder::documents, State::unreadable},
                {Folder::downloads, State::readable}});
  };
  OnboardingView onboarding(defaults, timers, services, [] {});
  onboarding.show();
  // On the folders page the primary action is taken first, so that the answers above are in the
  // picture. Each picture waits for the fade to end, or it would catch two pages half blended.
  // skip() then moves on, except from the last page, which has none after it.
  for (Onboarding::Page page : Onboarding::kPages) {
    if (page == Onboarding::Page::folders) onboarding.primary();
    while (onboarding.isFading()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    save(onboarding, out.filePath(QStringLiteral("onboarding-%1.png").arg(int(page))));
    if (page != Onboarding::Page::ready) onboarding.skip();
  }
  onboarding.hide();

  if (live <= 0) return 0;
  settings.setMode(DisposeMode::bin);
  window.move(0, 0);
  demo.move(400, 0);
  demo.show();
  // The live run ends by itself after the given seconds, which are turned into milliseconds here.
  QTimer::singleShot(live * 1000, &app, &QApplication::quit);
  return app.exec();
}
