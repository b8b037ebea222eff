/*
 * Runs batches of small real files through an intake pipeline whose bin, thumbnails, timers and
 * clock are fakes, and checks which pictures the animation is handed and at what moment. The
 * fixture's constructor hooks the picture collecting into the pipeline's slots and records each
 * hand-over in `played`. A test first makes its files and their thumbnails, then marks the ones
 * that are to fail, then feeds the batch and reads `played`. Failures have to be set before
 * feeding, because the loop consults the bin as it goes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QSignalSpy>

#include "app/BatchPictures.h"
#include "app/IntakePipeline.h"
#include "app/SerialQueue.h"
#include "common/FileUrl.h"
#include "dock/Thumbnail.h"
#include "platform/fakes/FakeBin.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakeThumbnailService.h"
#include "platform/fakes/ManualTimers.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "platform/linux/PosixFileSystem.h"
#include "records/Settings.h"

using namespace emberpot;

namespace {

// What the animation was handed, and whether the batch was still under way at that moment.
struct Played {
  // Holds successful items only, in the order they were disposed of; an empty optional stands for
  // a success that has no picture.
  QList<std::optional<QImage>> pictures;
  bool duringTheLoop = false;
};

class BatchPicturesTest : public ::testing::Test {
 protected:
  BatchPicturesTest()
      : settings(defaults),
        work("org.emberpot.Emberpot.work"),
        clock(1000.0),
        pipeline(settings, alerts, {bin, fs}, work, clock) {
    BatchPictures::install(pipeline.intakeSlots(), thumbnails, timers, fs,
                           [this](const QList<std::optional<QImage>>& pictures) {
                             // Items still in flight mean that the loop has not finished, which
                             // tells a start in mid-batch from one at completion.
                             played.append({pictures, !pipeline.inFlight().isEmpty()});
                           });
  }

  // The red part makes each picture distinct: item 3 gets 30, item 12 gets 120. Numbers up to 25
  // stay within a colour byte.
  static QImage pictureOf(int i) { return FakeThumbnailService::square(qRgb(i * 10, 200, 0)); }

  // Files 1 … n, each with its own thumbnail.
  QList<QUrl> files(int n) {
    QList<QUrl> out;
    for (int i = 1; i <= n; ++i) {
      const QByteArray path = qgetenv("HOME") + "/item" + QByteArray::number(i);
      // The pipeline works on the real file system here, so each item has to exist on disk.
      const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
      if (fd >= 0) ::close(fd);
      out.append(FileUrl::fromPath(path));
      thumbnails.setAnswer(out.last(), {pictureOf(i)});
    }
    return out;
  }

  void feed(const QList<QUrl>& urls) {
    // The spy is connected before the batch starts, so the completion signal can't be missed. A
    // failed wait leaves only this helper, not the test that called it.
    QSignalSpy done(&pipeline, &IntakePipeline::batchCompleted);
    pipeline.consume(urls, false);
    ASSERT_TRUE(done.wait(10000));
  }

  MemoryDefaults defaults;
  Settings settings;
  ScriptedAlerts alerts;
  FakeBin bin;
  PosixFileSystem fs;
  FakeThumbnailService thumbnails;
  ManualTimers timers;  // the thumbnails' deadline passes only where a test says so
  SerialQueue work;
  FakeClock clock;
  // Declared after everything its constructor is given, since members are built in the order of
  // declaration.
  IntakePipeline pipeline;
  QList<Played> played;
};

}  // namespace

TEST_F(BatchPicturesTest, TwelveSuccessesStartBurningAfterTheTenthWithTenPictures) {
  const QList<QUrl> urls = files(12);
  feed(urls);
  EXPECT_EQ(thumbnails.requests(), 10);  // ahead only: the list was full before 11 and 12
  ASSERT_EQ(played.size(), 1);
  EXPECT_TRUE(played[0].duringTheLoop);
  ASSERT_EQ(played[0].pictures.size(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(played[0].pictures[i], pictureOf(i + 1)) << i;
}

TEST_F(BatchPicturesTest, TwelveWithTheFirstThreeFailingAnimateOnceAtCompletionWithNine) {
  const QList<QUrl> urls = files(12);
  // The URLs count from 0 and the files from 1, so this fails items 1 to 3.
  for (int i = 0; i < 3; ++i) bin.failing.insert(FileUrl::path(urls[i]));
  feed(urls);
  // Of the ten requested ahead, only items 4 to 10 succeed. Seven pictures leave room, so items 11
  // and 12 need theirs too: 10 + 2 requests, 7 + 2 pictures.
  EXPECT_EQ(thumbnails.requests(), 12);  // items 11 and 12 made synchronously
  ASSERT_EQ(played.size(), 1);
  EXPECT_FALSE(played[0].duringTheLoop);
  ASSERT_EQ(played[0].pictures.size(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(played[0].pictures[i], pictureOf(i + 4)) << i;
}

TEST_F(BatchPicturesTest, ABatchWithoutSuccessesDoesNotAnimate) {
  const QList<QUrl> urls = files(2);
  for (const QUrl& url : urls) bin.failing.insert(FileUrl::path(url));
  feed(urls);
  EXPECT_TRUE(played.isEmpty());
}

TEST_F(BatchPicturesTest, AnItemGoneBeforeItsTurnWithoutAThumbnailHasNoPicture) {
  const QList<QUrl> urls = files(11);
  // With item 1 failing, items 2 to 11 are the ten successes, so item 11's missing picture ends up
  // in the list.
  bin.failing.insert(FileUrl::path(urls[0]));
  // Item 11 has no thumbnail ahead; it vanishes once the loop runs (after the thumbnails).
  pipeline.intakeSlots().folderFlag = [last = urls.last()](Batch&, ItemInProgress& item) {
    if (item.path.endsWith("item10")) ::unlink(FileUrl::path(last).constData());
  };
  feed(urls);
  ASSERT_EQ(played.size(), 1);
  ASSERT_EQ(played[0].pictures.size(), 10);
  // Item 2 is at index 0, so item 10 is at index 8 and the vanished item 11 at index 9.
  EXPECT_EQ(played[0].pictures[8], pictureOf(10));
  EXPECT_FALSE(played[0].pictures[9].has_value());
  EXPECT_EQ(thumbnails.requests(), 10);
}

TEST_F(BatchPicturesTest, ASlowThumbnailHoldsTheLoopBackOnlyUntilTheDeadline) {
  const QList<QUrl> urls = files(1);
  thumbnails.hold();
  // feed() would block until completion, but the timers have to be moved while the batch is
  // waiting.
  QSignalSpy done(&pipeline, &IntakePipeline::batchCompleted);
  pipeline.consume(urls, false);
  timers.advance(Thumbnail::kDeadlineMs / 1000.0 - 0.001);
  // Lets a loop that had started too early show itself before the bin is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(bin.trashed.isEmpty()) << "the loop waits for the picture";
  timers.advance(0.001);
  ASSERT_TRUE(done.wait(10000));
  // The loop waited for the picture, which by then was the file's icon.
  EXPECT_EQ(bin.trashed.size(), 1);
  ASSERT_EQ(played.size(), 1);
  EXPECT_EQ(played[0].pictures, (QList<std::optional<QImage>>{FakeThumbnailService::fileIcon()}));
  // The held answer is let through and waited for while the fixture still exists.
  thumbnails.release();
  thumbnails.waitForAnswers();
}
