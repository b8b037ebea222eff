/*
 * Drives the whole application controller on fakes and checks what a user would meet: windows,
 * alerts, menus, skins, saved frames and the icon. Each test builds an App, which hands the fakes
 * to an AppDelegate and keeps pointers to those it inspects; launch() is a separate call, so that
 * files can be fed before it. A MemoryDefaults given to two Apps in turn stands for two runs on
 * one settings file. Much of the work finishes in the event loop, so results are often waited for.
 * The current skin of CauldronArt outlives an App, which is why two tests set iron again at their
 * end.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "app/AppDelegate.h"
#include "app/FailureAlert.h"
#include "app/MainMenu.h"
#include "app/PermissionAlerts.h"
#include "common/FileUrl.h"
#include "dock/DockTileWindow.h"
#include "dock/WindowIcon.h"
#include "onboarding/OnboardingView.h"
#include "onboarding/OnboardingWindow.h"
#include "onboarding/StatusViews.h"
#include "pixelart/CauldronArt.h"
#include "pixelart/Skin.h"
#include "platform/Defaults.h"
#include "platform/fakes/FakeAudioOutput.h"
#include "platform/fakes/FakeBin.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeNotifier.h"
#include "platform/fakes/FakeThumbnailService.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "platform/linux/ApplicationBus.h"
#include "platform/linux/PosixFileSystem.h"
#include "progression/Progress.h"
#include "progression/Progression.h"
#include "records/Settings.h"
#include "support/TempHome.h"
#include "window/AchievementsPage.h"
#include "window/CauldronView.h"
#include "window/SkinTile.h"
#include "window/SkinsPage.h"
#include "window/StatsWindow.h"
#include "window/WeekChart.h"

using namespace emberpot;
using test::home;

namespace {

// The controller owns its store; this one hands every call on to a MemoryDefaults that outlives
// it, as the settings file outlives a run.
class SharedDefaults final : public Defaults {
 public:
  // Holds only a reference, so the store has to outlive the controller that owns this object.
  explicit SharedDefaults(MemoryDefaults& store) : m_store(store) {}
  bool contains(const QString& key) const override { return m_store.contains(key); }
  std::optional<qint64> integer(const QString& key) const override { return m_store.integer(key); }
  std::optional<bool> boolean(const QString& key) const override { return m_store.boolean(key); }
  std::optional<QString> string(const QString& key) const override { return m_store.string(key); }
  std::optional<QByteArray> data(const QString& key) const override { return m_store.data(key); }
  bool setInteger(const QString& key, qint64 v) override { return m_store.setInteger(key, v); }
  bool setBoolean(const QString& key, bool v) override { return m_store.setBoolean(key, v); }
  bool setString(const QString& key, const QString& v) override {
    return m_store.setString(key, v);
  }
  bool setData(const QString& key, const QByteArray& v) override { return m_store.setData(key, v); }
  bool remove(const QString& key) override { return m_store.remove(key); }
  void beginBatch() override { m_store.beginBatch(); }
  bool endBatch() override { return m_store.endBatch(); }
  // The handler ends up in the outer store and stays there after this object is gone; ~App clears
  // it for that reason.
  void setWriteFailureHandler(WriteFailureHandler handler) override {
    m_store.setWriteFailureHandler(std::move(handler));
  }

 private:
  MemoryDefaults& m_store;
};

// A controller on the fakes. Its store is `shared`, or one of its own seeded with `stored`
// (values keep their types).
struct App {
  // Declared before the reference that may bind to it and before the delegate, so it is built
  // first and destroyed last. It stays empty when a shared store is used.
  MemoryDefaults own;
  MemoryDefaults& defaults;
  // These three point into services the delegate owns. start() fills them, and they dangle once
  // the delegate is reset.
  FakeNotifier* notifier = nullptr;
  FakeBin* bin = nullptr;
  ScriptedAlerts* alerts = nullptr;
  std::unique_ptr<AppDelegate> delegate;

  // The values go in before start(), so the controller finds them from its construction on, as it
  // would in a settings file from an earlier run.
  explicit App(const QVariantMap& stored = {}) : defaults(own) {
    for (auto it = stored.begin(); it != stored.end(); ++it) own.setRaw(it.key(), it.value());
    start();
  }
  explicit App(MemoryDefaults& shared) : defaults(shared) { start(); }
  // The delegate ends first, while its store still exists, and may write to it on the way out, as
  // the saved frame does. Only then is the handler dropped, so a shared store carries none over
  // into the next App.
  ~App() {
    delegate.reset();
    defaults.setWriteFailureHandler({});
  }

  // Builds the controller but does not launch it. Each fake that a test looks at has its pointer
  // taken before the move, since the unique_ptr is empty afterwards.
  void start() {
    PlatformServices s;
    s.defaults = std::make_unique<SharedDefaults>(defaults);
    s.clock = std::make_unique<FakeClock>(1.0e9);
    auto fakeBin = std::make_unique<FakeBin>();
    bin = fakeBin.get();
    s.bin = std::move(fakeBin);
    // The file system is the real one while the Bin is a fake, so tests work with actual files
    // under the test's home.
    s.fs = std::make_unique<PosixFileSystem>();
    auto scripted = std::make_unique<ScriptedAlerts>();
    alerts = scripted.get();
    s.alerts = std::move(scripted);
    s.audio = std::make_unique<FakeAudioOutput>();
    auto fakeNotifier = std::make_unique<FakeNotifier>();
    notifier = fakeNotifier.get();
    s.notifier = std::move(fakeNotifier);
    s.thumbnails = std::make_unique<FakeThumbnailService>();
    delegate = std::make_unique<AppDelegate>(std::move(s));
  }

  AppDelegate* operator->() { return delegate.get(); }

  // Qt counts a minimised window as visible, so that state is ruled out separately. A window that
  // was never made counts as not shown.
  bool windowShown() {
    StatsWindow* w = delegate->statsWindow();
    return w && w->isVisible() && !w->isMinimized();
  }

  bool onboardingShown() {
    OnboardingWindow* w = delegate->onboardingWindow();
    return w && w->isVisible();
  }

  // Feeds `urls` the way a launch with files does, and waits until the batch is done.
  void open(const QList<QUrl>& urls) {
    // The spy listens before the batch starts. wait() counts only a signal that arrives while it
    // waits, so the batch has to complete through the event loop and not inside open(). A failed
    // assertion here leaves this helper, not the test that called it.
    QSignalSpy done(&delegate->pipeline(), &IntakePipeline::batchCompleted);
    delegate->open(urls);
    ASSERT_TRUE(done.wait(10000));
  }
};

// Does for a shared store what App's constructor does for its own. Values go in raw, so one of the
// wrong type can be stored as well.
void seed(MemoryDefaults& store, const QVariantMap& stored) {
  for (auto it = stored.begin(); it != stored.end(); ++it) store.setRaw(it.key(), it.value());
}

const QVariantMap kOnboarded{{AppDelegate::kOnboardedKey, true}};

// Makes the files in the test's home and gives their URLs in the same order. The check is an
// EXPECT because an ASSERT cannot be used in a function that returns a value.
QList<QUrl> files(const QStringList& names) {
  QList<QUrl> urls;
  for (const QString& name : names) {
    const QByteArray path = home() + "/" + name.toUtf8();
    EXPECT_TRUE(test::makeFile(path));
    urls.append(FileUrl::fromPath(path));
  }
  return urls;
}

// Goes through Qt's list of top-level widgets, so it finds the tile as it is on the screen,
// without help from the delegate. Null means that no tile is visible.
DockTileWindow* visibleTile() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* tile = qobject_cast<DockTileWindow*>(w); tile && tile->isVisible()) return tile;
  }
  return nullptr;
}

// A menu title as read, without its Alt-letter's "&".
QString plain(QString title) { return title.remove(QLatin1Char('&')); }

QStringList menuTitles(StatsWindow& window) {
  QStringList titles;
  for (QAction* top : window.menuBar()->actions()) titles.append(plain(top->text()));
  return titles;
}

// Relies on Undo being the first item of the Edit menu; value(0) gives null instead of failing
// when that menu is empty.
QAction* undoItem(StatsWindow& window) {
  for (QAction* top : window.menuBar()->actions()) {
    if (plain(top->text()) == QLatin1String("Edit")) return top->menu()->actions().value(0);
  }
  return nullptr;
}

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Produces saved-frame bytes by letting Qt save the geometry of a window that is never shown, so
// tests need not know the format.
QByteArray frameOf(const QRect& geometry) {
  QMainWindow scratch;
  scratch.setGeometry(geometry);
  return scratch.saveGeometry();
}

}  // namespace

// ---- Launch ----

struct LaunchCase {
  const char* name;
  QVariantMap stored;
  // Feeds a file before launch(), the order that makes a start count as one caused by files.
  bool filesBeforeLaunch;
  // This and the next field are what the test expects to see after launch; the fields above are
  // what it sets up.
  bool windowShown;
  bool onboardingShown;
};

class AppLaunch : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(AppLaunch, OnboardsFirstThenOpensTheMainWindowUnlessFilesStartedIt) {
  App app(GetParam().stored);
  // This has to come before launch(), which decides by then whether the main window opens. Fed
  // afterwards, the file would no longer hold the window back.
  if (GetParam().filesBeforeLaunch) app.open(files({QStringLiteral("dropped.txt")}));
  app->launch();
  EXPECT_EQ(app.windowShown(), GetParam().windowShown);
  EXPECT_EQ(app.onboardingShown(), GetParam().onboardingShown);
  EXPECT_NE(visibleTile(), nullptr) << "the tile shows whichever way the app started";
}

// The last argument names each case after its first field. GoogleTest accepts only letters, digits
// and underscores there, so a new case needs a name without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppLaunch,
    ::testing::Values(
        LaunchCase{"FirstLaunch", {}, false, false, true},
        LaunchCase{"FirstLaunchWithFiles", {}, true, false, true},
        LaunchCase{"NotOnboarded", {{AppDelegate::kOnboardedKey, false}}, false, false, true},
        LaunchCase{"Onboarded", kOnboarded, false, true, false},
        LaunchCase{"OnboardedWithFiles", kOnboarded, true, false, false},
        // A key of the wrong type reads as absent.
        LaunchCase{"OnboardedNotABoolean",
                   {{AppDelegate::kOnboardedKey, QStringLiteral("yes")}},
                   true,
                   false,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// At login (--autostart) or started by the bus: the tile only, once onboarding is done.
TEST(AppLaunch, AStartByTheSessionOpensNoWindowOnceOnboarded) {
  // Here windowShown stands for either window: none for an onboarded user, the welcome window for
  // a store with nothing in it.
  const struct {
    QVariantMap stored;
    bool windowShown;
  } cases[] = {{kOnboarded, false}, {{}, true}};
  for (const auto& c : cases) {
    App app(c.stored);
    // Set before launch(), where the choice of window is made.
    app->setStartedInBackground(true);
    app->launch();
    // Before onboarding is done, the welcome window shows whatever started the app.
    EXPECT_EQ(app.windowShown() || app.onboardingShown(), c.windowShown);
    EXPECT_NE(visibleTile(), nullptr);
    // While the welcome window shows, reopen() makes no main window, so the rest holds only for
    // the onboarded case.
    if (app.onboardingShown()) continue;
    // A later activation opens the window as ever.
    app->reopen();
    EXPECT_TRUE(app.windowShown());
  }
}

// ---- Onboarding ----

QAction* applicationItem(StatsWindow& window, const QString& title) {
  // Titles are compared without their "&". The result is null when the menu or the item is
  // missing, so a renamed item shows up at the caller.
  for (QAction* top : window.menuBar()->actions()) {
    if (plain(top->text()) != QLatin1String("Emberpot")) continue;
    for (QAction* item : top->menu()->actions())
      if (plain(item->text()) == title) return item;
  }
  return nullptr;
}

TEST(AppOnboarding, FinishingIsRememberedClosesTheWindowAndOpensTheMainOne) {
  MemoryDefaults store;
  // Page 4 is the ready page, as the check on the view confirms, so a single click on the primary
  // button finishes onboarding.
  seed(store, {{Onboarding::kPageKey, 4}});
  {
    App app(store);
    app->launch();
    ASSERT_TRUE(app.onboardingShown());
    // The main window is not merely hidden at this point: it is not made until onboarding is over.
    EXPECT_EQ(app->statsWindow(), nullptr);
    OnboardingView* view = app->onboardingWindow()->view();
    ASSERT_EQ(view->page(), Onboarding::Page::ready);
    view->primaryButton()->click();
    // Read from the outer store while the first run is still going, so the flag is known to be
    // written at the click and not at exit.
    EXPECT_EQ(store.boolean(AppDelegate::kOnboardedKey), true);
    EXPECT_FALSE(app.onboardingShown());
    EXPECT_NE(app->onboardingWindow(), nullptr) << "kept for reuse";
    EXPECT_TRUE(app.windowShown());
  }
  // The first App ended with the block above, so this one knows only what the store kept.
  App relaunched(store);
  relaunched->launch();
  EXPECT_TRUE(relaunched.windowShown());
  EXPECT_EQ(relaunched->onboardingWindow(), nullptr);
}

TEST(AppOnboarding, SetUpPermissionsOpensItAgainAtTheStoredPage) {
  QVariantMap stored = kOnboarded;
  // Page 3 is the folders page. The user is already onboarded, so launch() opens the main window
  // and the stored page matters only once the menu item asks for it.
  stored.insert(Onboarding::kPageKey, 3);
  App app(stored);
  app->launch();
  ASSERT_TRUE(app.windowShown());
  QAction* item = applicationItem(*app->statsWindow(), QStringLiteral("Set Up Permissions…"));
  ASSERT_NE(item, nullptr);
  item->trigger();
  ASSERT_TRUE(app.onboardingShown());
  OnboardingWindow* window = app->onboardingWindow();
  EXPECT_EQ(window->view()->page(), Onboarding::Page::folders);

  // Closed half-way, it comes back where it was; finished, it starts over.
  window->view()->skip();
  window->close();
  item->trigger();
  EXPECT_EQ(app->onboardingWindow(), window);
  EXPECT_EQ(window->view()->page(), Onboarding::Page::ready);
  // On the ready page the primary button finishes and closes the window. The stored page must not
  // stay at ready, or the item would open a window with nothing left to set up; the next opening
  // is on folders again.
  window->view()->primary();
  item->trigger();
  EXPECT_EQ(window->view()->page(), Onboarding::Page::folders);
}

// The pages reach this session's answers: the session as it is, the real actions added in the
// test's home, and a real listing of that home for the folders.
TEST(AppOnboarding, PagesAskTheSession) {
  // One folder is made and another is checked to be absent, so that the listing further down has
  // both a readable and a missing folder to tell apart.
  ASSERT_TRUE(QDir(QString::fromLocal8Bit(home())).mkpath("Documents"));
  ASSERT_FALSE(QDir(QString::fromLocal8Bit(home()) + "/Desktop").exists());
  App app({{Onboarding::kPageKey, 1}});
  app->launch();
  OnboardingView* view = app->onboardingWindow()->view();
  ASSERT_FALSE(view->state().accessible) << "no X11 session under the offscreen platform";
  EXPECT_EQ(view->tickLine()->text()->text(), "Not available in this session");
  // The page can be left although its feature is not available in this session; otherwise the user
  // would be stuck on it.
  view->primary();
  ASSERT_EQ(view->page(), Onboarding::Page::automation);

  const QString script =
      QString::fromLocal8Bit(home()) + "/.local/share/nautilus/scripts/Feed to Emberpot";
  EXPECT_EQ(view->tickLine()->text()->text(), "Not added yet");
  // On this page the button has two steps: the first press adds the script and stays, the second,
  // further down, moves on to the folders.
  view->primary();
  EXPECT_TRUE(QFileInfo(script).isExecutable());
  EXPECT_EQ(view->tickLine()->text()->text(), "Added");
  EXPECT_TRUE(app.alerts->shown().isEmpty()) << "nothing to explain on the way";

  view->primary();
  ASSERT_EQ(view->page(), Onboarding::Page::folders);
  view->primary();
  // The flag is stored at the press itself, before any result is in. The folder states come later,
  // hence the wait on the next line.
  EXPECT_EQ(app.defaults.boolean(FolderAccess::kAskedKey), true);
  QTRY_VERIFY(!view->state().folders.isEmpty());
  using Folder = FolderAccess::Folder;
  using State = Onboarding::FolderState;
  // Downloads was never made in this home, so it is missing like Desktop.
  EXPECT_EQ(view->state().folders, (Onboarding::Folders{{Folder::desktop, State::missing},
                                                        {Folder::documents, State::readable},
                                                        {Folder::downloads, State::missing}}));
  const auto name = [&](Folder folder) {
    return QAccessible::queryAccessibleInterface(view->folderRow()->tile(folder))
        ->text(QAccessible::Name);
  };
  // Not only the folder's name differs: one is there, the other is not.
  QString desktop = name(Folder::desktop);
  QString documents = name(Folder::documents);
  // remove() changes the string in place, which is why both names are plain copies. What remains
  // is the spoken state: if a screen reader heard only the folder's name, both remainders would be
  // equal.
  EXPECT_NE(desktop.remove("Desktop"), documents.remove("Documents"));
  EXPECT_TRUE(view->folderRow()->link()->isVisible());
}

TEST(AppOnboarding, TheTileOpensNoMainWindowWhileOnboardingShows) {
  App app;
  app->launch();
  ASSERT_TRUE(app.onboardingShown());
  // Asked for while the welcome window is open, the main window is not even made. After that
  // window is closed the same call opens it, though onboarding was never finished.
  app->reopen();
  EXPECT_EQ(app->statsWindow(), nullptr);
  app->onboardingWindow()->close();
  app->reopen();
  EXPECT_TRUE(app.windowShown());
}

TEST(AppLaunch, FilesAtLaunchAreFedWithoutAWindow) {
  App app(kOnboarded);
  app.open(files({QStringLiteral("one"), QStringLiteral("two")}));
  app->launch();
  // The Bin receives full paths in the order the files were given.
  EXPECT_EQ(app.bin->trashed, (QList<QByteArray>{home() + "/one", home() + "/two"}));
  EXPECT_EQ(app->statsWindow(), nullptr);
}

// The progression is made at launch, not at the first sacrifice: the chosen skin is drawn from
// the start, and a stored skin the catalogue lost is repaired at once, even with no window.
TEST(AppLaunch, LoadsTheProgressionBeforeAnythingIsDrawn) {
  const struct {
    const char* storedSkin;
    const char* drawn;
  } cases[] = {{"copper", "copper"}, {"no-such-skin", "iron"}};
  for (const auto& c : cases) {
    // Cobalt is the answer to neither case, so a match below shows that the launch set the skin
    // and that it was not left over.
    CauldronArt::setCurrent(Skin::cobalt());
    Progress progress;
    progress.skin = QString::fromLatin1(c.storedSkin);
    QVariantMap stored = kOnboarded;
    stored.insert(Progression::kDefaultsKey, progress.encode());
    App app(stored);
    app.open(files({QStringLiteral("f")}));
    app->launch();
    EXPECT_EQ(CauldronArt::current().id, c.drawn) << c.storedSkin;
    // The stored bytes are read back because drawing the right skin is not enough: the repaired
    // name has to be written too, or the lost skin would return with the next run.
    const std::optional<QByteArray> kept = app.defaults.data(Progression::kDefaultsKey);
    ASSERT_TRUE(kept) << c.storedSkin;
    EXPECT_EQ(Progress::decode(*kept).value_or(Progress{}).skin, c.drawn) << c.storedSkin;
  }
  // The current skin is shared by the whole process, so later tests would otherwise start with the
  // one used here.
  CauldronArt::setCurrent(Skin::iron());
}

// ---- Alerts ----

std::optional<Sacrifice> recordNamed(App& app, const QString& name) {
  // Searches the recent records by name and then fetches the record by its id. The result is a
  // copy that does not follow later changes, so tests call this again whenever they want the
  // present state.
  for (const Sacrifice& s : app->ledger().recent())
    if (s.name == name) return app->ledger().find(s.id);
  return std::nullopt;
}

// What arises while an alert is open (a bus call and the completion it leads to, Delete Now, a
// menu item, the Settings page's explanation) never opens an alert over it: each waits for the
// one before it to be answered, in the order they arose, and an answer still does what it says.
TEST(AppAlerts, OneAtATimeInTheOrderTheyArose) {
  // The button is the one pressed on the delete question only; the other alerts get 0 in both
  // cases.
  const struct {
    const char* answer;
    int button;
  } cases[] = {{"Delete", 0}, {"Cancel", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    App app(kOnboarded);
    ApplicationBus bus;
    app->attach(bus);
    app->launch();
    // Two calls make two batches, so that putting back the last one concerns lost.txt and leaves
    // kept.txt in the Bin for the delete question.
    app.open(files({QStringLiteral("kept.txt")}));
    app.open(files({QStringLiteral("lost.txt")}));
    const Sacrifice kept = *recordNamed(app, QStringLiteral("kept.txt"));
    const Sacrifice lost = *recordNamed(app, QStringLiteral("lost.txt"));
    // Emptied from the Bin behind the app's back: putting its batch back fails.
    app.bin->entries.remove(FileUrl::path(*lost.trashed));
    QAction* about = applicationItem(*app->statsWindow(), QStringLiteral("About Emberpot"));
    ASSERT_NE(about, nullptr);

    const QList<QUrl> refused = files({QStringLiteral("refused.txt")});
    // The fake Bin will refuse this file, and the refusal opens the first alert, the one the rest
    // has to wait behind.
    app.bin->failing.insert(FileUrl::path(refused[0]));
    bool arose = false;
    app.alerts->whileOpen = [&](const AlertRequest& open) {
      // The callback runs for the later alerts too. It acts just once, and only while the
      // rejection is open, or it would start the whole series again.
      if (arose || !open.message.startsWith(FailureAlert::kRejectPrefix)) return;
      arose = true;
      bus.ActivateAction(QStringLiteral("put-back-last"), {}, {});
      // The Put Back runs to its end behind the open alert: the record is marked lost here, while
      // the alert that tells about it still has to wait.
      ASSERT_TRUE(QTest::qWaitFor([&] {
        return recordNamed(app, QStringLiteral("lost.txt"))->lost.value_or(false);
      })) << "the Put Back never finished";
      app->deleteImmediately({kept});
      about->trigger();
      app->explainAutomation();
      // Gives anything wrongly posted to the event loop a chance to open before the count is
      // taken.
      QCoreApplication::processEvents();
      EXPECT_EQ(app.alerts->shown().size(), 1) << "an alert opened over the open one";
    };
    // Answers are used in the order the alerts come: the rejection, the failed Put Back, the
    // delete question and the automation text. About takes none, so there are four.
    for (int button : {0, 0, c.button, 0}) app.alerts->answer({button, false});
    app.open(refused);
    ASSERT_TRUE(arose);

    // The About panel is no alert, but it too waited for its turn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.alerts->shown().size() == 4; }))
        << app.alerts->shown().size() << " alerts";
    QStringList messages;
    for (const AlertRequest& shown : app.alerts->shown()) messages.append(shown.message);
    // The messages stand in the order in which their causes arose inside the callback, not in the
    // order of how urgent they are.
    EXPECT_EQ(messages,
              (QStringList{"The cauldron rejected refused.txt", "Couldn't put back lost.txt",
                           "Are you sure you want to delete “kept.txt” immediately?",
                           PermissionAlerts::automation({}).message}));
    // The panel is looked up by its class name among the top-level widgets, so this test does not
    // need its header.
    QWidget* panel = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("emberpot::AboutBox") && w->isVisible()) panel = w;
    ASSERT_NE(panel, nullptr) << "About never opened";
    panel->close();
    EXPECT_EQ(app.alerts->maxDepth(), 1);
    EXPECT_EQ(app.alerts->beeps(), 2) << "each failure alert beeps once";

    // Erasing happens on the work queue, so that has to run dry first; the events processed next
    // let its outcome reach the ledger before it is checked.
    app->work().waitUntilIdle();
    QCoreApplication::processEvents();
    const bool erase = c.button == 0;
    // A cancelled question must leave the Bin and the record as they were, so with Cancel nothing
    // is erased and kept.txt can still be put back.
    EXPECT_EQ(app.bin->erased,
              erase ? QList<QByteArray>{FileUrl::path(*kept.trashed)} : QList<QByteArray>{});
    EXPECT_EQ(recordNamed(app, QStringLiteral("kept.txt"))->deleted.has_value(), erase);
    EXPECT_EQ(recordNamed(app, QStringLiteral("kept.txt"))->canRestore(), !erase);
  }
}

// Delete Now's question waits for the open alert and then asks only about what is still in the
// Bin: records put back meanwhile are not asked about, and when none is left it only beeps.
TEST(AppAlerts, AWaitingQuestionAsksAboutWhatIsLeftByItsTurn) {
  const struct {
    const char* what;
    QStringList putBackMeanwhile;
    const char* asked;  // nullptr: no question
  } cases[] = {
      {"one put back", {"a.txt"}, "Are you sure you want to delete “b.txt” immediately?"},
      {"both put back", {"a.txt", "b.txt"}, nullptr},
      {"none put back", {}, "Are you sure you want to delete these 2 items immediately?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    App app(kOnboarded);
    app->launch();
    app.open(files({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    // These copies are taken while both files are in the Bin and are handed over unchanged, so the
    // controller has to look up what became of them by the question's turn.
    const QList<Sacrifice> both = {*recordNamed(app, QStringLiteral("a.txt")),
                                   *recordNamed(app, QStringLiteral("b.txt"))};
    bool arose = false;
    app.alerts->whileOpen = [&](const AlertRequest&) {
      // The delete question passes through this callback as well; without the guard it would ask
      // for another one.
      if (arose) return;
      arose = true;
      app->deleteImmediately(both);
      QList<Sacrifice> meanwhile;
      for (const QString& name : c.putBackMeanwhile) meanwhile.append(*recordNamed(app, name));
      // With nothing to put back, both items are still there when the question's turn comes.
      if (meanwhile.isEmpty()) return;
      app->restore(meanwhile);
      ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(meanwhile.cbegin(), meanwhile.cend(), [&](const Sacrifice& s) {
          return recordNamed(app, s.name)->restored.has_value();
        });
      })) << "the Put Back never finished";
      EXPECT_EQ(app.alerts->shown().size(), 1) << "asked over the open alert";
    };
    // Any alert would do as the one to wait behind; this one needs no files and no failure. It is
    // answered inside the call, so the callback has run by the next line.
    app->explainAutomation();
    ASSERT_TRUE(arose);
    // Asked, answered "Delete", and what it names deleted; or nothing to ask about.
    const auto settled = [&] {
      // A record can no longer be put back once it is either restored or deleted, so one condition
      // fits all three cases.
      return std::all_of(both.cbegin(), both.cend(), [&](const Sacrifice& s) {
        return !recordNamed(app, s.name)->canRestore();
      });
    };
    ASSERT_TRUE(QTest::qWaitFor(settled));
    if (c.asked) {
      ASSERT_EQ(app.alerts->shown().size(), 2);
      EXPECT_EQ(app.alerts->shown()[1].message, c.asked);
      EXPECT_EQ(app.alerts->beeps(), 0);
    } else {
      // With both put back the condition above holds before the question has had its turn, so the
      // beep is waited for separately.
      ASSERT_TRUE(QTest::qWaitFor([&] { return app.alerts->beeps() == 1; }))
          << "no beep in the question's turn";
      EXPECT_EQ(app.alerts->shown().size(), 1);
    }
    EXPECT_EQ(app.alerts->maxDepth(), 1);
    // What was put back is not erased: 2 − 1 leaves one file, 2 − 2 none and 2 − 0 both.
    EXPECT_EQ(app.bin->erased.size(), 2 - c.putBackMeanwhile.size());
    for (const Sacrifice& s : both) {
      // Each record ends in exactly one way, restored or deleted. None may be marked lost, which
      // would mean that the deletion and the Put Back got in each other's way.
      const bool wasPutBack = c.putBackMeanwhile.contains(s.name);
      EXPECT_EQ(recordNamed(app, s.name)->restored.has_value(), wasPutBack) << s.name.toStdString();
      EXPECT_EQ(recordNamed(app, s.name)->deleted.has_value(), !wasPutBack) << s.name.toStdString();
      EXPECT_FALSE(recordNamed(app, s.name)->lost.has_value()) << s.name.toStdString();
    }
  }
}

// ---- Reopen ----

// Each way of asking for the main window, while it is closed or never opened.
struct ReopenCase {
  const char* name;
  // Gets both the App and the bus, though each way uses at most one of them, so that all of them
  // fit the same three tests.
  std::function<void(App&, ApplicationBus&)> ask;
};

class AppReopen : public ::testing::TestWithParam<ReopenCase> {};

TEST_P(AppReopen, ShowsTheWindowWhenNoneIsVisible) {
  App app(kOnboarded);
  ApplicationBus bus;
  app->attach(bus);
  // A file fed before launch() keeps the main window from opening, which gives an onboarded user
  // with no window at all.
  app.open(files({QStringLiteral("dropped")}));
  app->launch();
  ASSERT_FALSE(app.windowShown());
  GetParam().ask(app, bus);
  // Some of these ways may take effect only through the event loop, so the window is waited for.
  QTRY_VERIFY(app.windowShown());
}

TEST_P(AppReopen, AfterClosingShowsTheSameWindowInTheSamePlace) {
  App app(kOnboarded);
  ApplicationBus bus;
  app->attach(bus);
  app->launch();
  StatsWindow* window = app->statsWindow();
  ASSERT_TRUE(window && window->isVisible());
  // Measured from the available area and not from zero, so that a panel on the screen does not
  // push the window elsewhere.
  const QRect place(available().topLeft() + QPoint(30, 20), QSize(380, 540));
  window->setGeometry(place);
  window->setTab(StatsWindow::Tab::skins);
  window->close();
  ASSERT_FALSE(app.windowShown());

  GetParam().ask(app, bus);
  QTRY_VERIFY(app.windowShown());
  // The same pointer shows that closing only hid the window; a new one would have lost the tab and
  // the place.
  EXPECT_EQ(app->statsWindow(), window);
  EXPECT_EQ(window->geometry(), place);
  EXPECT_EQ(window->tab(), StatsWindow::Tab::skins) << "the view keeps its state";
}

TEST_P(AppReopen, LeavesAVisibleWindowAlone) {
  App app(kOnboarded);
  ApplicationBus bus;
  app->attach(bus);
  app->launch();
  StatsWindow* window = app->statsWindow();
  ASSERT_TRUE(window);
  const QRect place(available().topLeft() + QPoint(10, 10), QSize(370, 600));
  window->setGeometry(place);
  window->setTab(StatsWindow::Tab::achievements);
  GetParam().ask(app, bus);
  // Lets a late request arrive before checking, since a test that nothing changes would otherwise
  // pass too early.
  QCoreApplication::processEvents();
  EXPECT_EQ(app->statsWindow(), window);
  EXPECT_TRUE(app.windowShown());
  EXPECT_EQ(window->geometry(), place);
  EXPECT_EQ(window->tab(), StatsWindow::Tab::achievements);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AppReopen,
    ::testing::Values(
        ReopenCase{"TileClick",
                   [](App&, ApplicationBus&) {
                     // The tile is looked up at the moment of the click. A failed assertion leaves
                     // only this lambda, and the caller then fails as well because no window
                     // appears.
                     DockTileWindow* tile = visibleTile();
                     ASSERT_NE(tile, nullptr);
                     QTest::mouseClick(tile, Qt::LeftButton);
                   }},
        ReopenCase{"ReopenCall", [](App& app, ApplicationBus&) { app->reopen(); }},
        ReopenCase{"BusActivate", [](App&, ApplicationBus& bus) { bus.Activate({}); }},
        ReopenCase{
            "ShowAction",
            [](App&, ApplicationBus& bus) { bus.ActivateAction(QStringLiteral("show"), {}, {}); }},
        ReopenCase{"NotificationClick",
                   [](App& app, ApplicationBus&) { app.notifier->click(QStringLiteral("any")); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppReopen, AMinimisedWindowIsNotVisibleToReopen) {
  App app(kOnboarded);
  app->launch();
  StatsWindow* window = app->statsWindow();
  ASSERT_TRUE(window);
  window->showMinimized();
  // The window is still there but out of sight, so reopen() has to bring back this same one and
  // neither ignore the call nor make another.
  app->reopen();
  EXPECT_TRUE(app.windowShown());
  EXPECT_EQ(app->statsWindow(), window);
}

// ---- Menu ----

TEST(AppMenu, HasTheDebugMenuOnlyWhenTheDefaultsAskForIt) {
  const struct {
    QVariant debugMenu;
    QStringList titles;
  } cases[] = {
      {QVariant(), {"Emberpot", "Edit", "Window"}},
      {false, {"Emberpot", "Edit", "Window"}},
      {true, {"Emberpot", "Edit", "Debug", "Window"}},
  };
  for (const auto& c : cases) {
    QVariantMap stored = kOnboarded;
    // An invalid QVariant stands for a key that was never stored, so it is left out and not
    // written as an empty value.
    if (c.debugMenu.isValid()) stored.insert(AppDelegate::kDebugMenuKey, c.debugMenu);
    App app(stored);
    app->launch();
    ASSERT_NE(app->statsWindow(), nullptr);
    EXPECT_EQ(menuTitles(*app->statsWindow()), c.titles) << c.debugMenu.toString().toStdString();
  }
}

TEST(AppMenu, UndoIsNamedAfterTheLastBatchFed) {
  App app(kOnboarded);
  app->launch();
  QAction* undo = undoItem(*app->statsWindow());
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(plain(undo->text()), "Undo");
  // With nothing fed yet there is nothing to undo: the item keeps its plain name and is disabled.
  EXPECT_FALSE(undo->isEnabled());

  app.open(files({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  QTRY_COMPARE(plain(undo->text()), QStringLiteral("Undo Sacrifice of 3 Items"));
  EXPECT_TRUE(undo->isEnabled());

  undo->trigger();
  // All three files of the batch come back with one undo, and the item then returns to its plain
  // name because no batch is left.
  QTRY_COMPARE(app.bin->restored.size(), 3);
  EXPECT_EQ(plain(undo->text()), "Undo");
}

TEST(AppMenu, DebugItemsChangeTheProgressionAndShowTheWindow) {
  QVariantMap stored = kOnboarded;
  stored.insert(AppDelegate::kDebugMenuKey, true);
  App app(stored);
  app->launch();
  StatsWindow* window = app->statsWindow();
  // Closed first, so that the window being shown at the end can only come from the menu item.
  window->close();
  QAction* unlock = nullptr;
  // Searches every menu and not just Debug, so the item may move without breaking the test.
  for (QAction* top : window->menuBar()->actions())
    for (QAction* a : top->menu()->actions())
      if (plain(a->text()) == QLatin1String("Unlock Everything")) unlock = a;
  ASSERT_NE(unlock, nullptr);
  unlock->trigger();
  EXPECT_TRUE(app.windowShown());
  EXPECT_EQ(app->progression().unlockedSkins().size(), Skin::all().size());
}

// Hide from the application menu: the welcome window goes with the main window, the tile stays;
// the tile brings the main window back.
TEST(AppMenu, HideHidesEveryWindowButTheTile) {
  App app(kOnboarded);
  app->launch();
  ASSERT_TRUE(app.windowShown());
  // Opens the welcome window beside the main one, so that hiding has two windows to deal with.
  applicationItem(*app->statsWindow(), QStringLiteral("Set Up Permissions…"))->trigger();
  ASSERT_TRUE(app.onboardingShown());

  QAction* hide = applicationItem(*app->statsWindow(), QStringLiteral("Hide Emberpot"));
  ASSERT_NE(hide, nullptr);
  hide->trigger();
  EXPECT_FALSE(app.windowShown());
  EXPECT_FALSE(app.onboardingShown());
  EXPECT_NE(visibleTile(), nullptr);
  app->reopen();
  EXPECT_TRUE(app.windowShown());
}

// ---- Skins ----

bool shows(const QImage& image, const Pixel& colour) {
  // Looks for one pixel of exactly this colour. Both sides of the comparison are fully opaque
  // values, so the transparency of a pixel plays no part.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).rgb() == qRgb(colour.r, colour.g, colour.b)) return true;
  return false;
}

QImage iconOf(const QWidget& window) {
  // QImage compares formats as well as pixels, so icon and expected picture are both brought to
  // the same format.
  return window.windowIcon()
      .pixmap(QSize(64, 64))
      .toImage()
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A pick on the Skins page reaches the header cauldron, the chart, the window icon and the
// tile; the window icon also carries the dissolve badge while drops skip the Bin.
TEST(AppSkins, PickingGoldTurnsEveryCauldronGold) {
  Progress progress;
  // The unlocks are stored beforehand so that the click below finds gold open to choose.
  progress.unlocked = {"first", "items10k"};
  QVariantMap stored = kOnboarded;
  stored.insert(Progression::kDefaultsKey, progress.encode());
  App app(stored);
  app->launch();
  StatsWindow* window = app->statsWindow();
  ASSERT_NE(qobject_cast<AchievementsPage*>(window->page(StatsWindow::Tab::achievements)), nullptr);
  auto* skins = qobject_cast<SkinsPage*>(window->page(StatsWindow::Tab::skins));
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(iconOf(*window), WindowIcon::picture(Skin::iron(), false, 64)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied));
  window->setTab(StatsWindow::Tab::skins);
  // Gold is expected to be the last tile; the next line stops the test if the order ever changes.
  SkinTile* gold = skins->tiles().last();
  ASSERT_EQ(gold->choice().skin, Skin::gold());

  QTest::mouseClick(gold, Qt::LeftButton);
  EXPECT_EQ(CauldronArt::current().id, "gold");
  EXPECT_EQ(window->cauldron()->skin().id, "gold");
  EXPECT_EQ(window->weekChart()->skin().id, "gold");
  EXPECT_EQ(iconOf(*window), WindowIcon::picture(Skin::gold(), false, 64)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied));
  ASSERT_NE(visibleTile(), nullptr);
  // The header, the chart and the window icon are checked directly after the click, but the tile's
  // picture may follow later. It is searched for the body colour and not compared as a whole.
  QTRY_VERIFY(shows(visibleTile()->picture(), Skin::gold().bodyColour));

  // The badge follows the setting at once, with no new pick of a skin and no new launch.
  app->settings().setMode(DisposeMode::dissolve);
  EXPECT_EQ(iconOf(*window), WindowIcon::picture(Skin::gold(), true, 64)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied));
  CauldronArt::setCurrent(Skin::iron());
}

// ---- Frame ----

// Frames saved where no screen is any more come back wholly inside the screen that is here.
TEST(AppFrame, ASavedFrameOffTheScreensIsFittedOnShowing) {
  const QRect screen = available();
  const QRect cases[] = {
      QRect(5000, 100, 380, 540),                  // a monitor to the right, gone
      QRect(-4000, -3000, 380, 540),               // one above and to the left
      QRect(screen.right() - 100, 40, 380, 540),   // half over the right edge
      QRect(5000, 0, 380, screen.height() + 400),  // gone and taller than this one
  };
  for (const QRect& saved : cases) {
    // The map type is spelled out so that the constructor taking stored values is the one chosen.
    App app(QVariantMap{{AppDelegate::kOnboardedKey, true},
                        {AppDelegate::kWindowFrameKey, frameOf(saved)}});
    app->launch();
    StatsWindow* window = app->statsWindow();
    ASSERT_NE(window, nullptr);
    // The whole frame has to fit, decorations included. The last case is 400 pixels taller than
    // the screen, so moving it is not enough: it must also shrink.
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << "saved at " << saved.x() << "," << saved.y() << " shown at "
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
  }
}

// Centred, unless the tile would cover it there: then clear of the tile.
TEST(AppFrame, WithoutASavedFrameTheWindowIsCentred) {
  // Bytes that Qt cannot read as a frame have to give the same result as no stored frame.
  const QVariant unreadable = QByteArray("not a frame");
  for (const QVariant& stored : {QVariant(), unreadable}) {
    QVariantMap values = kOnboarded;
    if (stored.isValid()) values.insert(AppDelegate::kWindowFrameKey, stored);
    App app(values);
    app->launch();
    StatsWindow* window = app->statsWindow();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(available().contains(frame));
    QRect tile;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<DockTileWindow*>(top) && top->isVisible()) tile = top->geometry();
    // An empty rectangle intersects nothing, so without this check a missing tile would let the
    // next one pass.
    ASSERT_FALSE(tile.isEmpty());
    EXPECT_FALSE(frame.intersects(tile));
    // The decorations are not known before the window is first shown; they may put it off
    // centre by as much as their own size.
    const QSize decorations = frame.size() - window->size();
    QRect centred(QPoint(), frame.size());
    centred.moveCenter(available().center());
    // If the tile covers the centre, the window was moved clear of it and its distance from the
    // centre says nothing.
    if (!centred.intersects(tile)) {
      // With no decorations the sum is 0 and the window must be centred exactly; with borders
      // adding 8 × 30 it may be off by up to 38 pixels.
      EXPECT_LE((frame.center() - available().center()).manhattanLength(),
                decorations.width() + decorations.height())
          << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
          << " on " << available().width() << "x" << available().height();
    }
  }
}

// The places below leave room above for a title bar, which Qt keeps when it restores a frame.
TEST(AppFrame, IsSavedOnClosingAndRestoredByTheNextRun) {
  const QRect place(available().topLeft() + QPoint(40, 25), QSize(400, 560));
  MemoryDefaults store;
  seed(store, kOnboarded);
  {
    App app(store);
    app->launch();
    StatsWindow* window = app->statsWindow();
    window->setGeometry(place);
    window->close();
    // Read before the App ends, so it is the closing that saved the frame and not the shutdown.
    const std::optional<QByteArray> frame = store.data(AppDelegate::kWindowFrameKey);
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, window->saveGeometry());
  }
  App next(store);
  next->launch();
  EXPECT_EQ(next->statsWindow()->geometry(), place);
}

// Quitting with the window open keeps where it was, though it never closed.
TEST(AppFrame, IsSavedWhenTheAppEndsWithTheWindowOpen) {
  const QRect place(available().topLeft() + QPoint(60, 45), QSize(390, 550));
  MemoryDefaults store;
  seed(store, kOnboarded);
  {
    App app(store);
    app->launch();
    // The window stays open to the end of this block, so the frame can only be saved while the
    // controller is being destroyed.
    app->statsWindow()->setGeometry(place);
  }
  App next(store);
  next->launch();
  EXPECT_EQ(next->statsWindow()->geometry(), place);
}

// ---- The application icon ----

TEST(AppIconFollows, TheChosenSkinAndTheBadgeAndNothingElse) {
  App app(kOnboarded);
  app->launch();
  int changes = 0;
  struct Counter : QObject {
    int* n;
    bool eventFilter(QObject*, QEvent* e) override {
      // Qt sends this event to top-level widgets when the application's icon is set, so watching
      // the tile alone counts each change once.
      if (e->type() == QEvent::ApplicationWindowIconChange) ++*n;
      // False lets the event go on to the tile, which is only observed here.
      return false;
    }
  } counter;
  counter.n = &changes;
  DockTileWindow* tile = visibleTile();
  ASSERT_TRUE(tile);
  tile->installEventFilter(&counter);
  // Compares whole pictures, so that a wrong badge fails as surely as a wrong skin.
  const auto shows = [](const Skin& skin, bool badge) {
    return QApplication::windowIcon().pixmap(64).toImage().convertToFormat(
               QImage::Format_ARGB32_Premultiplied) ==
           WindowIcon::picture(skin, badge, 64)
               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  EXPECT_TRUE(shows(Skin::iron(), false));

  app->progression().unlockAll();  // progress changes, the skin does not
  EXPECT_EQ(changes, 0);
  const Skin& gold = Skin::gold();
  app->progression().select(gold);
  EXPECT_TRUE(shows(gold, false));
  app->settings().setMode(DisposeMode::dissolve);
  EXPECT_TRUE(shows(gold, true));
  // One change for the skin and one for the badge. A higher count would mean that the icon was set
  // again without need.
  EXPECT_EQ(changes, 2);
  // The counter is destroyed before the App, so the filter is taken off while both still exist.
  tile->removeEventFilter(&counter);
}
