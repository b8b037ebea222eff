// The History page driving the real Put Back and Delete Now over the freedesktop Bin in the
// test's temporary home, as the controller wires them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "app/PutBack.h"
#include "app/SerialQueue.h"
#include "common/FileUrl.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/ManualTimers.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/PosixFileSystem.h"
#include "records/Ledger.h"
#include "support/TempHome.h"
#include "window/HistoryList.h"
#include "window/HistoryModel.h"
#include "window/HistoryPage.h"

namespace emberpot {
namespace {

using test::home;
using test::lexists;
using test::makeFile;

// The freedesktop trash keeps a description of each item under info/, named after the trashed file
// plus ".trashinfo", so an item is really gone only when both files are.
QByteArray infoOf(const QByteArray& trashed) {
  return FreedesktopBin::homeTrashPath() + "/info/" + FileUrl::lastComponent(trashed) +
         ".trashinfo";
}

class HistoryPutBackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code ignored;
    // The home is shared by the tests of this program, so leftovers are cleared first; a
    // report.pdf still in the Bin would give the next one another name there. With an error code,
    // a missing folder doesn't throw.
    std::filesystem::remove_all(FreedesktopBin::homeTrashPath().toStdString(), ignored);
    docs = home() + "/docs";
    std::filesystem::remove_all(docs.toStdString(), ignored);
    std::filesystem::create_directories(docs.toStdString());
    page.resize(360, 400);
    page.show();
  }

  // Puts a new file in the Bin and records it as a batch does.
  Sacrifice feed(const QByteArray& name) {
    const QByteArray path = docs + "/" + name;
    EXPECT_TRUE(makeFile(path, name));
    const auto trashed = bin.trash(path);
    // EXPECT rather than ASSERT, since a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_TRUE(trashed.has_value());
    const Sacrifice s =
        Sacrifice::make(FileUrl::fromPath(path), name.size(), DisposeMode::bin, clock.now(),
                        FileUrl::fromPath(trashed->location), trashed->entry);
    ledger.record({s});
    return s;
  }
  // Needs a record with a location in the Bin, which feed() always gives.
  static QByteArray trashedOf(const Sacrifice& s) { return FileUrl::path(*s.trashed); }
  // Finds the row anew by id, so each call reads the state as it is at that moment.
  const HistoryRow& look(const Sacrifice& s) const {
    return page.model()->look(page.model()->indexOf(s.id).row());
  }
  QPoint buttonOf(const Sacrifice& s) const {
    return page.list()->restoreButtonRect(page.model()->indexOf(s.id)).center();
  }
  // Runs `action` and waits until the file work it queued is marked in the ledger.
  template <typename Action>
  void andWait(Action action) {
    // The work runs on a queue and reports back through the event loop, which wait() keeps running
    // for up to 20 seconds. An action that queues nothing must not go through here, as the wait
    // would time out.
    QSignalSpy done(&putBack, &PutBack::finished);
    action();
    ASSERT_TRUE(done.wait(20000));
  }

  // The order matters: PutBack is built from the ledger, alerts, Bin, file system and queue above
  // it, and the page, whose actions call PutBack, comes last and so is destroyed first.
  MemoryDefaults defaults;
  FakeClock clock{8.0e8};
  Ledger ledger{defaults, clock};
  ScriptedAlerts alerts;
  FreedesktopBin bin;
  PosixFileSystem fs;
  SerialQueue work{QStringLiteral("org.emberpot.Emberpot.work")};
  PutBack putBack{ledger, alerts, {bin, fs}, work};
  ManualTimers timers;
  HistoryPage page{
      ledger, clock, timers,
      HistoryPage::Actions{[this](const QList<Sacrifice>& r) { putBack.restore(r); },
                           [this](const QList<Sacrifice>& r) { putBack.deleteImmediately(r); },
                           {}}};
  QByteArray docs;
};

TEST_F(HistoryPutBackTest, AnItemEmptiedFromTheBinElsewhereIsShownAsNoLongerThere) {
  const Sacrifice report = feed("report.pdf");
  const Sacrifice other = feed("other.txt");
  // Another program empties the one item from the Bin.
  ASSERT_EQ(::unlink(trashedOf(report).constData()), 0);
  ASSERT_EQ(::unlink(infoOf(trashedOf(report)).constData()), 0);
  // The other item is picked so that the end of the test can show that a failed restore leaves the
  // selection alone.
  page.setPicked({other.id});
  // A copy, since look() returns a reference and the row is compared with this earlier state after
  // the click.
  const HistoryRow otherBefore = look(other);

  andWait(
      [&] { QTest::mouseClick(page.list()->viewport(), Qt::LeftButton, {}, buttonOf(report)); });

  EXPECT_EQ(look(report).status, "No longer in the Bin");
  EXPECT_EQ(look(report).symbol, "trash");
  EXPECT_FALSE(look(report).dimmed);
  EXPECT_FALSE(look(report).restorable);
  ASSERT_EQ(alerts.shown().size(), 1);
  EXPECT_EQ(alerts.shown()[0].message, "Couldn't put back report.pdf");
  EXPECT_EQ(alerts.shown()[0].informative, "report.pdf is no longer in the Bin.");
  // Nothing else changes.
  EXPECT_EQ(look(other), otherBefore);
  EXPECT_EQ(page.picked(), QSet<QUuid>({other.id}));
  EXPECT_TRUE(lexists(trashedOf(other)));
  // The failed attempt must leave nothing behind at the original place.
  EXPECT_FALSE(lexists(FileUrl::path(*report.original)));
  EXPECT_EQ(page.model()->rowCount(), 2);
}

TEST_F(HistoryPutBackTest, PuttingBackFromTheBarMovesTheItemHomeAndDimsItsRow) {
  const Sacrifice report = feed("report.pdf");
  page.setPicked({report.id});
  andWait([&] { QTest::mouseClick(page.restoreButton(), Qt::LeftButton); });
  EXPECT_TRUE(lexists(FileUrl::path(*report.original)));
  EXPECT_FALSE(lexists(trashedOf(report)));
  // The description has to go along with the item, or the Bin would go on listing something it no
  // longer holds.
  EXPECT_FALSE(lexists(infoOf(trashedOf(report))));
  EXPECT_EQ(look(report).status, "Put back");
  EXPECT_TRUE(look(report).dimmed);
  EXPECT_TRUE(alerts.shown().isEmpty());
}

TEST_F(HistoryPutBackTest, DeleteNowAsksFirstThenRemovesTheItemAndItsRecord) {
  const Sacrifice report = feed("report.pdf");
  const QByteArray trashed = trashedOf(report);
  page.setPicked({report.id});

  // The answer is an index into the alert's buttons, "Delete" and "Cancel", so 1 cancels.
  alerts.answer({1});  // Cancel
  // Clicked without andWait(), because a cancelled request queues no work and never reports an
  // end.
  QTest::mouseClick(page.deleteButton(), Qt::LeftButton);
  ASSERT_EQ(alerts.shown().size(), 1);
  EXPECT_EQ(alerts.shown()[0].message, "Are you sure you want to delete “report.pdf” immediately?");
  EXPECT_EQ(alerts.shown()[0].informative, "You can’t undo this action.");
  EXPECT_EQ(alerts.shown()[0].buttons, QStringList({"Delete", "Cancel"}));
  EXPECT_TRUE(lexists(trashed));
  EXPECT_TRUE(look(report).restorable);

  page.list()->setFocus();
  // Picked again because the page clears the selection as it hands the records over, even if the
  // alert is then cancelled.
  page.setPicked({report.id});
  andWait([&] { QTest::keyClick(page.list(), Qt::Key_Delete); });  // Delete, the default
  // The alert list keeps growing: the cancelled question and this one.
  EXPECT_EQ(alerts.shown().size(), 2);
  EXPECT_FALSE(lexists(trashed));
  EXPECT_FALSE(lexists(infoOf(trashed)));
  EXPECT_FALSE(lexists(FileUrl::path(*report.original)));
  EXPECT_EQ(look(report).symbol, "xmark.bin");
  EXPECT_EQ(look(report).status, "Deleted immediately");
  EXPECT_TRUE(look(report).dimmed);
  EXPECT_TRUE(page.picked().isEmpty());
}

}  // namespace
}  // namespace emberpot
