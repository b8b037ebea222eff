// What the text-focus watch logs stays out of stderr and the journal unless QT_LOGGING_RULES
// asks for it, under the application's own category prefix.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QLoggingCategory>
#include <QTest>

#include "platform/linux/AtspiTextFocus.h"
#include "support/PrivateBus.h"

using namespace emberpot;

namespace {

struct Seen {
  QString name;
  bool debug;
  bool info;
};

QList<Seen> seen;
QLoggingCategory::CategoryFilter previous = nullptr;

// Notes each category as it first comes into use, as Qt's own filter leaves it.
void note(QLoggingCategory* category) {
  if (previous) previous(category);
  seen.append({QString::fromLatin1(category->categoryName()), category->isDebugEnabled(),
               category->isInfoEnabled()});
}

TEST(LogCategory, TheTextFocusWatchLogsOnlyWarningsByDefault) {
  if (qEnvironmentVariableIsSet("QT_LOGGING_RULES")) GTEST_SKIP() << "rules were asked for";
  if (!test::PrivateBus::available()) GTEST_SKIP() << "dbus-daemon is not installed";
  test::PrivateBus bus;
  const QString address = bus.start();
  ASSERT_FALSE(address.isEmpty());
  const QString name = QStringLiteral("log-category-test");
  previous = QLoggingCategory::installFilter(&note);
  {
    // A session bus with no accessibility bus on it: the watch says so in its log.
    AtspiTextFocus watch(QDBusConnection::connectToBus(address, name));
    watch.start([](bool) {});
    ASSERT_TRUE(QTest::qWaitFor([] {
      for (const Seen& s : seen)
        if (s.name.contains(QLatin1String("atspi"))) return true;
      return false;
    })) << "the watch logged nothing";
  }
  QLoggingCategory::installFilter(previous);
  QDBusConnection::disconnectFromBus(name);
  for (const Seen& s : seen) {
    if (!s.name.contains(QLatin1String("atspi"))) continue;
    EXPECT_TRUE(s.name.startsWith(QLatin1String("org.emberpot.Emberpot."))) << s.name.toStdString();
    EXPECT_FALSE(s.debug) << s.name.toStdString();
    EXPECT_FALSE(s.info) << s.name.toStdString();
  }
}

}  // namespace
