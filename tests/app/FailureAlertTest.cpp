/*
 * Checks the texts made from a list of failures, and how the alerts showing them take their turn
 * at a modal gate. The first and last tests build requests without showing them. The two between
 * go through the gate with scripted alerts, whose `whileOpen` callback looks at the state while an
 * alert is up, and pass a continuation to see when the caller's next step runs.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "app/FailureAlert.h"
#include "app/ModalGate.h"
#include "platform/fakes/ScriptedAlerts.h"

using namespace emberpot;

namespace {
// Name and reason carry the same number, so a text that pairs them wrongly shows up; 0 gives an
// empty list.
QList<Failure> failures(int n) {
  QList<Failure> out;
  for (int i = 1; i <= n; ++i) {
    out.append({QStringLiteral("f%1.txt").arg(i),
                FileError::fromErrno(EACCES, QStringLiteral("Nope %1.").arg(i))});
  }
  return out;
}
}  // namespace

TEST(FailureAlert, TextsForOneSomeAndMany) {
  struct Case {
    QString prefix;
    int n;
    // A single failure is named in the message and its reason stands alone below; several are
    // counted in the message and listed as "name: reason".
    QString message;
    QString informative;
  } cases[] = {
      {FailureAlert::kRejectPrefix, 1, "The cauldron rejected f1.txt", "Nope 1."},
      {FailureAlert::kCantRestorePrefix, 2, "Couldn't put back 2 items",
       "f1.txt: Nope 1.\nf2.txt: Nope 2."},
      {FailureAlert::kCantDeletePrefix, 8, "Couldn't delete 8 items", ""},
      {FailureAlert::kRejectPrefix, 11, "The cauldron rejected 11 items", ""},
  };
  for (const Case& c : cases) {
    const AlertRequest r = FailureAlert::request(c.prefix, failures(c.n));
    EXPECT_EQ(r.message, c.message);
    // An empty text in the table means that only the number of lines is checked.
    if (!c.informative.isEmpty()) {
      EXPECT_EQ(r.informative, c.informative);
    }
    const QStringList lines = r.informative.split('\n');
    // Up to eight failures get a line each. Eleven give eight lines and "…and 3 more.", nine in
    // all.
    EXPECT_EQ(lines.size(), c.n <= 8 ? c.n : 9) << c.n;
    if (c.n > 8) {
      EXPECT_EQ(lines.last(), QString("…and %1 more.").arg(c.n - 8));
    }
    EXPECT_TRUE(r.buttons.isEmpty()) << "a single OK";
  }
}

TEST(FailureAlert, BeepsThenShowsAndIgnoresEmptyLists) {
  ScriptedAlerts alerts;
  ModalGate gate(alerts);
  int thens = 0;
  FailureAlert::reject(gate, {}, [&] { ++thens; });
  EXPECT_EQ(alerts.beeps(), 0);
  EXPECT_TRUE(alerts.shown().isEmpty());
  EXPECT_EQ(thens, 1) << "nothing to show: what follows goes ahead";
  // Runs while the alert is up, so a beep already counted here must have come before it.
  alerts.whileOpen = [&](const AlertRequest&) {
    EXPECT_EQ(alerts.beeps(), 1) << "the beep comes first";
  };
  FailureAlert::cantDelete(gate, failures(1), [&] { ++thens; });
  EXPECT_EQ(alerts.beeps(), 1);
  ASSERT_EQ(alerts.shown().size(), 1);
  EXPECT_EQ(alerts.shown().first().message, "Couldn't delete f1.txt");
  // With no other alert open, the continuation has run by the time the call returns.
  EXPECT_EQ(thens, 2);
}

// Told while another alert of the gate is open, the alert (and its beep) waits for that one to
// close, and what follows it waits for it in turn.
TEST(FailureAlert, WaitsForTheOpenAlert) {
  ScriptedAlerts alerts;
  ModalGate gate(alerts);
  bool followed = false;
  alerts.whileOpen = [&](const AlertRequest& open) {
    // The callback runs for the second alert as well; without this check that one would ask for
    // yet another.
    if (open.message != QLatin1String("Already open")) return;
    FailureAlert::cantRestore(gate, failures(2), [&] { followed = true; });
    // Gives anything queued the chance to run, so the checks below show that the second alert
    // really waits for the first to close.
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts.shown().size(), 1);
    EXPECT_EQ(alerts.beeps(), 0);
    EXPECT_FALSE(followed);
  };
  AlertRequest first;
  first.message = QStringLiteral("Already open");
  gate.show(first);
  ASSERT_TRUE(QTest::qWaitFor([&] { return followed; }));
  // At no time were two alerts open at once.
  EXPECT_EQ(alerts.maxDepth(), 1);
  ASSERT_EQ(alerts.shown().size(), 2);
  EXPECT_EQ(alerts.shown()[1].message, "Couldn't put back 2 items");
  // The plain alert shown through the gate makes no sound; the one beep belongs to the failure
  // alert.
  EXPECT_EQ(alerts.beeps(), 1);
}

// A name of any length (a 1 MB URI once froze the window laying it out) is shortened in the
// middle, so the alert keeps its start, its extension and the reason at the end.
TEST(FailureAlert, LongNamesAndErrorsAreShortenedInTheMiddle) {
  // 1 << 20 is 1,048,576 characters before the extension. The name is used in the error text too,
  // so both have to be shortened.
  const QString huge = QString(1 << 20, QLatin1Char('n')) + QStringLiteral(".pdf");
  const Failure one{
      huge, FileError::fromErrno(ENAMETOOLONG,
                                 "Couldn't move “" + huge + "” to the Bin: File name too long.")};
  const AlertRequest single = FailureAlert::request(FailureAlert::kRejectPrefix, {one});
  // "The cauldron rejected " takes 22 characters, which leaves at most 97 for the name.
  EXPECT_LT(single.message.size(), 120);
  EXPECT_TRUE(single.message.endsWith(".pdf"));
  EXPECT_TRUE(single.message.contains(QStringLiteral("…")));
  EXPECT_LT(single.informative.size(), 500);
  EXPECT_TRUE(single.informative.startsWith(QStringLiteral("Couldn't move “nnn")));
  EXPECT_TRUE(single.informative.endsWith(QStringLiteral("to the Bin: File name too long.")));

  const AlertRequest many =
      FailureAlert::request(FailureAlert::kRejectPrefix, QList<Failure>(20, one));
  // Eight shortened lines and the closing one, at fewer than 300 characters each on average; 20
  // failures less the 8 listed leave the 12 counted below.
  EXPECT_LT(many.informative.size(), 9 * 300);
  EXPECT_TRUE(many.informative.endsWith(QStringLiteral("…and 12 more.")));
}
