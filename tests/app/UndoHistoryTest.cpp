// The undo history keeps a bounded amount: the newest steps undo, an older one past the bound
// keeps only its name and says so, and one past the step limit is gone.
#include <gtest/gtest.h>

#include <QTest>
#include <QUrl>

#include "app/UndoHistory.h"
#include "platform/Alerts.h"
#include "platform/fakes/ScriptedAlerts.h"

using namespace emberpot;

namespace {

// `count` restorable records, named after their batch.
QList<Sacrifice> batchOf(int batch, int count) {
  QList<Sacrifice> out;
  for (int i = 0; i < count; ++i) {
    const QString name = QStringLiteral("b%1-%2").arg(batch).arg(i);
    out.append(Sacrifice::make(QUrl::fromLocalFile("/home/u/" + name), 10, DisposeMode::bin, 0,
                               QUrl::fromLocalFile("/bin/files/" + name)));
  }
  return out;
}

struct History {
  explicit History(UndoHistory::Limits limits)
      : undo(
            alerts, [this](const RestorableRecords& r) { putBack.append(r.toList()); }, limits) {}

  // What one Ctrl+Z did: "put back N", "too old" (an alert, nothing put back) or "beep".
  QString undoOnce() {
    const qsizetype backBefore = putBack.size();
    const int beepsBefore = alerts.beeps();
    const qsizetype toldBefore = told.size();
    undo.undoOrBeep();
    if (alerts.beeps() != beepsBefore) return QStringLiteral("beep");
    if (putBack.size() != backBefore)
      return QStringLiteral("put back %1").arg(putBack.last().size());
    // The alert comes once the undo has returned.
    if (!QTest::qWaitFor([&] { return told.size() != toldBefore; }, 5000))
      return QStringLiteral("nothing");
    return QStringLiteral("too old");
  }

  ScriptedAlerts alerts;
  QList<QList<Sacrifice>> putBack;
  QList<AlertRequest> told;
  UndoHistory undo;
};

}  // namespace

TEST(UndoHistoryBound, NewestStepsUndoAndOlderOnesSayTheyAreTooOld) {
  struct Case {
    const char* what;
    UndoHistory::Limits limits;
    QList<int> batches;  // items per batch, oldest first
    QStringList undos;   // what each Ctrl+Z does, newest first
  };
  const Case cases[] = {
      {"within the bound", {10, 10}, {3, 4, 2}, {"put back 2", "put back 4", "put back 3", "beep"}},
      {"past the items",
       {10, 10},
       {3, 4, 5, 2},
       {"put back 2", "put back 5", "too old", "too old", "beep"}},
      // Once one step is past the items, none older keeps its records, small as it may be.
      {"a small step behind a big one",
       {10, 10},
       {1, 9, 2},
       {"put back 2", "too old", "too old", "beep"}},
      {"the newest alone past the items", {10, 10}, {3, 12}, {"put back 12", "too old", "beep"}},
      {"past the steps",
       {3, 100},
       {1, 2, 3, 4, 5},
       {"put back 5", "put back 4", "put back 3", "beep"}},
  };
  for (const Case& c : cases) {
    History h(c.limits);
    h.undo.setShowAlert([told = &h.told](const AlertRequest& request) { told->append(request); });
    for (qsizetype i = 0; i < c.batches.size(); ++i) {
      ASSERT_TRUE(h.undo.registerBatch(batchOf(int(i), c.batches[i])));
    }
    QStringList undos;
    for (qsizetype i = 0; i < c.undos.size(); ++i) undos.append(h.undoOnce());
    EXPECT_EQ(undos, c.undos) << c.what;
    EXPECT_FALSE(h.undo.canUndo()) << c.what;
  }
}

// The steps that still undo put back exactly their own records, whatever was let go of before.
TEST(UndoHistoryBound, KeptStepsPutBackTheirOwnRecords) {
  History h({10, 6});
  QList<QList<Sacrifice>> fed;
  for (int i = 0; i < 4; ++i) {
    fed.append(batchOf(i, 3));
    ASSERT_TRUE(h.undo.registerBatch(fed.last()));
  }
  EXPECT_EQ(h.undoOnce(), "put back 3");
  EXPECT_EQ(h.undoOnce(), "put back 3");
  EXPECT_EQ(h.putBack, (QList<QList<Sacrifice>>{fed[3], fed[2]}));
}

// What a step too old to undo says: which step, and where its items still are.
TEST(UndoHistoryBound, AStepTooOldToUndoSaysWhereItsItemsAre) {
  History h({10, 2});
  ASSERT_TRUE(h.undo.registerBatch(batchOf(0, 3)));
  ASSERT_TRUE(h.undo.registerBatch(batchOf(1, 2)));
  EXPECT_EQ(h.undo.undoTitle(), "Undo Sacrifice of 2 Items");
  EXPECT_EQ(h.undoOnce(), "put back 2");
  // Its name stays on the menu; only undoing it tells what became of it.
  EXPECT_EQ(h.undo.undoTitle(), "Undo Sacrifice of 3 Items");
  // Without a place of its own to show it, it is shown on the alerts given.
  ASSERT_TRUE(h.undo.canUndo());
  h.undo.undo();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !h.alerts.shown().isEmpty(); }, 5000));
  ASSERT_EQ(h.alerts.shown().size(), 1);
  const AlertRequest& told = h.alerts.shown().first();
  EXPECT_EQ(told.message, "“Sacrifice of 3 Items” can no longer be undone.");
  EXPECT_TRUE(told.informative.contains("still in the Bin")) << told.informative.toStdString();
  EXPECT_TRUE(told.informative.contains("History")) << told.informative.toStdString();
  EXPECT_TRUE(h.putBack.size() == 1);
  EXPECT_FALSE(h.undo.canUndo());
}
