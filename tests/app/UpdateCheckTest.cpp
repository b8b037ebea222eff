/*
 * Checks how an update check ends: with the software centre's page opened, or with an alert that
 * names the version and the package manager. Two plain tests cover reading the output of xdg-mime
 * and the alert's wording. The fixture points the XDG folders at a temporary directory, runs the
 * check with callbacks that record URLs and alerts, and puts the environment back afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/UpdateCheck.h"
#include "support/TempHome.h"

using namespace emberpot;

TEST(UpdateCheck, ReadsTheHandlerFromXdgMime) {
  const std::pair<const char*, bool> cases[] = {
      {"org.gnome.Software.desktop\n", true},
      {"plasma-discover.desktop", true},
      {"", false},
      {"\n", false},
      {"xdg-mime: no method available\n", false},
  };
  for (const auto& [output, handler] : cases)
    EXPECT_EQ(UpdateCheck::namesHandler(output), handler) << output;
}

TEST(UpdateCheck, TheAlertGivesTheVersionAndWhereUpdatesComeFrom) {
  const AlertRequest alert = UpdateCheck::packageManagerAlert(QStringLiteral("1.2.3"));
  EXPECT_EQ(alert.message, QStringLiteral("You have Emberpot 1.2.3."));
  EXPECT_EQ(alert.informative, QStringLiteral("Updates come from your system’s package manager."));
}

namespace {

// The lookup runs with the handlers of a private data folder only, never the machine's.
class Lookup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    // PATH is saved although it is not changed here, because a test case replaces it later.
    for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP", "PATH"})
      saved.emplace_back(name, qgetenv(name));
    qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", data.path().toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      // A null value means the variable was not set, which differs from set but empty, so it is
      // removed again.
      if (value.isNull())
        qunsetenv(name);
      else
        qputenv(name, value);
    }
  }

  void installStore() {
    ASSERT_TRUE(test::writeFile(data.path() + "/applications/test-store.desktop",
                                "[Desktop Entry]\nType=Application\nName=Store\nExec=true %u\n"
                                "MimeType=x-scheme-handler/appstream;\n"));
  }

  // Runs a check to its answer: the URLs it opened and the alerts it showed.
  void check(bool openSucceeds) {
    QObject context;
    bool done = false;
    UpdateCheck::check(
        &context, QStringLiteral("1.2.3"),
        [this, &done](const AlertRequest& a) {
          alerts.append(a);
          done = true;
        },
        [this, &done, openSucceeds](const QUrl& url) {
          opened.append(url);
          // A failed open does not end the wait; the alert that must follow does. With
          // openSucceeds false, one URL is recorded and done turns true only in the alert
          // callback.
          done = openSucceeds;
          return openSucceeds;
        });
    ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 30000));
  }

  QTemporaryDir data;
  std::vector<std::pair<const char*, QByteArray>> saved;
  QList<QUrl> opened;
  QList<AlertRequest> alerts;
};

}  // namespace

TEST_F(Lookup, OpensTheSoftwareCentrePageWhenSomethingHandlesIt) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
    GTEST_SKIP() << "xdg-mime is not installed";
  installStore();
  check(true);
  EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("appstream://org.emberpot.Emberpot"))});
  EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(Lookup, SaysWhereUpdatesComeFromOtherwise) {
  const struct {
    const char* name;
    bool store;
    bool openSucceeds;
    bool noXdgMime;
    int opens;
  } cases[] = {
      {"NoHandler", false, true, false, 0},
      {"PageDidNotOpen", true, false, false, 1},
      {"NoXdgMime", true, true, true, 0},
  };
  for (const auto& c : cases) {
    if (!c.noXdgMime && QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
      continue;
    // Removes the desktop file an earlier case installed, so that a case without a store finds no
    // handler.
    QDir(data.path()).removeRecursively();
    QDir().mkpath(data.path());
    if (c.store) installStore();
    // With PATH reduced to the data folder, xdg-mime can't be found even where it is installed.
    // PATH comes back only in TearDown, so this case has to stay last: a later one that needs
    // xdg-mime would be skipped.
    if (c.noXdgMime) qputenv("PATH", data.path().toLocal8Bit());
    opened.clear();
    alerts.clear();
    check(c.openSucceeds);
    EXPECT_EQ(opened.size(), c.opens) << c.name;
    EXPECT_EQ(alerts,
              QList<AlertRequest>{UpdateCheck::packageManagerAlert(QStringLiteral("1.2.3"))})
        << c.name;
  }
}
