#include "app/FailureAlert.h"
#include "platform/ScriptedAlerts.h"

#include <gtest/gtest.h>

using namespace emberpot;

namespace {
QList<Failure> failures(int n) {
  QList<Failure> out;
  for (int i = 1; i <= n; ++i) {
    out.append({QStringLiteral("f%1.txt").arg(i), FileError::fromErrno(EACCES, QStringLiteral("Nope %1.").arg(i))});
  }
  return out;
}
}  // namespace

TEST(FailureAlert, TextsForOneSomeAndMany) {
  struct Case { QString prefix; int n; QString message; QString informative; } cases[] = {
      {FailureAlert::kRejectPrefix, 1, "The cauldron rejected f1.txt", "Nope 1."},
      {FailureAlert::kCantRestorePrefix, 2, "Couldn't put back 2 items", "f1.txt: Nope 1.\nf2.txt: Nope 2."},
      {FailureAlert::kCantDeletePrefix, 8, "Couldn't delete 8 items", ""},
      {FailureAlert::kRejectPrefix, 11, "The cauldron rejected 11 items", ""},
  };
  for (const Case& c : cases) {
    const AlertRequest r = FailureAlert::request(c.prefix, failures(c.n));
    EXPECT_EQ(r.message, c.message);
    if (!c.informative.isEmpty()) {
      EXPECT_EQ(r.informative, c.informative);
    }
    const QStringList lines = r.informative.split('\n');
    EXPECT_EQ(lines.size(), c.n <= 8 ? c.n : 9) << c.n;
    if (c.n > 8) {
      EXPECT_EQ(lines.last(), QString("…and %1 more.").arg(c.n - 8));
    }
    EXPECT_TRUE(r.buttons.isEmpty()) << "a single OK";
  }
}

TEST(FailureAlert, BeepsThenShowsAndIgnoresEmptyLists) {
  ScriptedAlerts alerts;
  FailureAlert::reject(alerts, {});
  EXPECT_EQ(alerts.beeps(), 0);
  EXPECT_TRUE(alerts.shown().isEmpty());
  FailureAlert::cantDelete(alerts, failures(1));
  EXPECT_EQ(alerts.beeps(), 1);
  ASSERT_EQ(alerts.shown().size(), 1);
  EXPECT_EQ(alerts.shown().first().message, "Couldn't delete f1.txt");
}
