#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "app/AppDelegate.h"
#include "dock/DockTileWindow.h"
#include "platform/Clock.h"
#include "platform/fakes/FakeAudioOutput.h"
#include "platform/fakes/FakeBin.h"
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

TEST_F(SettingsPageWiring, TheRowsButtonsSayWhatTheSessionNeeds) {
  // The test session is neither X11 nor able to copy a selection: both rows are up.
  ASSERT_FALSE(window->accessible());
  click(page->accessibilityButton());
  ASSERT_EQ(alerts->shown().size(), 1);
  EXPECT_EQ(alerts->shown()[0].style, AlertRequest::Style::informational);
  EXPECT_EQ(alerts->shown()[0].message,
            "Log in to an X11 session to let Emberpot capture the Delete key.");

  click(page->automationButton());
  ASSERT_EQ(alerts->shown().size(), 2);
  const AlertRequest& explained = alerts->shown()[1];
  EXPECT_EQ(explained.message, "Emberpot can't see what's selected in the file manager");
  EXPECT_TRUE(explained.informative.contains("XTest and XFixes"));
  // It names the toggle that turns the capture off exactly as the page shows it.
  EXPECT_TRUE(explained.informative.contains('"' + page->captureToggle()->text() + '"'));
  EXPECT_TRUE(explained.buttons.isEmpty());
}

}  // namespace
