#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/AppDelegate.h"
#include "dock/DockTileWindow.h"
#include "platform/fakes/FakeAudioOutput.h"
#include "platform/fakes/FakeBin.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeThumbnailService.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "platform/linux/PosixFileSystem.h"
#include "window/DissolveBadge.h"
#include "window/SettingsPage.h"
#include "window/StatsWindow.h"

using namespace emberpot;

namespace {

// The controller on fakes, onboarded, with its main window open on the Settings page.
class SettingsPageWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = std::make_unique<MemoryDefaults>();
    store->setBoolean(AppDelegate::kOnboardedKey, true);
    PlatformServices s;
    s.defaults = std::move(store);
    s.clock = std::make_unique<FakeClock>(1.0e9);
    s.bin = std::make_unique<FakeBin>();
    s.fs = std::make_unique<PosixFileSystem>();
    auto scripted = std::make_unique<ScriptedAlerts>();
    alerts = scripted.get();
    s.alerts = std::move(scripted);
    s.audio = std::make_unique<FakeAudioOutput>();
    s.thumbnails = std::make_unique<FakeThumbnailService>();
    app = std::make_unique<AppDelegate>(std::move(s));
    app->launch();
    window = app->statsWindow();
    ASSERT_TRUE(window);
    window->setTab(StatsWindow::Tab::settings);
    page = qobject_cast<SettingsPage*>(window->page(StatsWindow::Tab::settings));
    ASSERT_TRUE(page);
  }

  static void click(QAbstractButton* button) {
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }

  static DockTileWindow* tile() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<DockTileWindow*>(w)) return t;
    return nullptr;
  }

  ScriptedAlerts* alerts = nullptr;
  std::unique_ptr<AppDelegate> app;
  StatsWindow* window = nullptr;
  SettingsPage* page = nullptr;
};

TEST_F(SettingsPageWiring, DissolveForeverBadgesTheHeaderAndTheTileAtOnce) {
  ASSERT_TRUE(tile());
  EXPECT_FALSE(tile()->badge());
  EXPECT_TRUE(window->badge()->isHidden());

  click(page->dissolveToggle());
  EXPECT_EQ(app->settings().mode(), DisposeMode::dissolve);
  EXPECT_TRUE(tile()->badge());
  EXPECT_FALSE(window->badge()->isHidden());

  click(page->dissolveToggle());
  EXPECT_FALSE(tile()->badge());
  EXPECT_TRUE(window->badge()->isHidden());
}

// The session (offscreen, no X11) cannot give the capture what it needs: one row says so and
// nothing offers to allow what no one asks. The hint's Add puts the action in the test's home.
TEST_F(SettingsPageWiring, TheRowSaysWhatTheSessionLacksAndAddPutsTheActionInPlace) {
  ASSERT_FALSE(window->accessible());
  EXPECT_FALSE(page->accessibilityRow()->isHidden());
  EXPECT_TRUE(page->automationRow()->isHidden());
  EXPECT_EQ(page->accessibilityLabel()->text(), "Delete in the file manager needs an X11 session.");

  const QString script = QDir::homePath() + "/.local/share/nautilus/scripts/Feed to Emberpot";
  ASSERT_FALSE(QFileInfo::exists(script));
  window->setTab(StatsWindow::Tab::history);
  window->setTab(StatsWindow::Tab::settings);
  click(page->addButton());
  EXPECT_TRUE(QFileInfo(script).isExecutable());
  EXPECT_TRUE(page->addButton()->isHidden());
  EXPECT_TRUE(alerts->shown().isEmpty());
}

}  // namespace
