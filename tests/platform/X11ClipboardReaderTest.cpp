// The X11 clipboard reader on private X servers, against owners that answer, answer late,
// answer only with their list of formats, or never: it gives up within its bound, never holds
// up the event loop, and takes large clipboards in increments.
#include <gtest/gtest.h>

#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <optional>

#include "platform/linux/X11ClipboardReader.h"
#include "support/ClipboardOwner.h"
#include "support/ClipboardPrinting.h"
#include "support/PrivateXServer.h"

using namespace emberpot;
using Outcome = ClipboardContents::Outcome;
using test::ClipboardOwner;
using Formats = QList<std::pair<QString, QByteArray>>;

namespace {

const QByteArray kGnome = "x-special/gnome-copied-files";
const QByteArray kList = "copy\nfile:///home/u/a";

// Each test gets an X server of its own, so the clipboard of the desktop running the tests is
// neither read nor changed. `owner` is declared after `server` and so is destroyed first, while
// its server is still there.
class X11ClipboardReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = server.start();
    if (display.isEmpty()) GTEST_SKIP() << "Xvfb did not start";
  }

  // What one read answers; every answer it gives is counted.
  std::optional<ClipboardContents> read(ClipboardReader& reader, const QStringList& formats) {
    QObject context;
    std::optional<ClipboardContents> got;
    // `got` is local to this call, while `answers` belongs to the fixture so that a test can still
    // check the count after the read has returned.
    reader.read(formats, &context, [&got, this](const ClipboardContents& contents) {
      got = contents;
      ++answers;
    });
    // These 20 seconds are a safety net for a reader that never calls back. The result is then
    // empty, which callers must check before using it.
    EXPECT_TRUE(QTest::qWaitFor([&got] { return got.has_value(); }, 20000));
    return got;
  }

  test::PrivateXServer server;
  QString display;
  ClipboardOwner owner;
  int answers = 0;
};

TEST_F(X11ClipboardReaderTest, TakesTheFormatsAskedForThatTheOwnerOffers) {
  // Of the two formats asked for below, text/uri-list is not offered and is left out without
  // making the read fail; text/html is offered but not asked for.
  ASSERT_TRUE(owner.start(display,
                          {{{"UTF8_STRING", "text"}, {kGnome, kList}, {"text/html", "<b>x</b>"}}}));
  X11ClipboardReader reader(display.toLatin1());
  const std::optional<ClipboardContents> got =
      read(reader, {"text/uri-list", QString::fromLatin1(kGnome)});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->outcome, Outcome::complete);
  EXPECT_EQ(got->formats, (Formats{{kGnome, kList}}));
  // TARGETS is the request for the list of formats. The exact list shows that it comes first and
  // that just one transfer follows, for the single format both wanted and offered.
  EXPECT_EQ(owner.asked(), (QList<QByteArray>{"TARGETS", kGnome}))
      << "only what it offers is asked for";
}

TEST_F(X11ClipboardReaderTest, WithoutFormatsTakesAllTheContentInTheOwnersOrder) {
  // TIMESTAMP is a target that describes the selection and is not content, so it is offered here
  // to be missing from the result; the other two keep their order.
  ASSERT_TRUE(owner.start(display,
                          {{{"UTF8_STRING", "text"}, {"TIMESTAMP", "\1\0\0\0"}, {kGnome, kList}}}));
  X11ClipboardReader reader(display.toLatin1());
  const std::optional<ClipboardContents> got = read(reader, {});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->outcome, Outcome::complete);
  EXPECT_EQ(got->formats, (Formats{{"UTF8_STRING", "text"}, {kGnome, kList}}));
}

// Larger than one request may carry: the owner sends it in increments (xclip does).
TEST_F(X11ClipboardReaderTest, TakesALargeClipboardInIncrements) {
  if (QStandardPaths::findExecutable("xclip").isEmpty()) GTEST_SKIP() << "xclip is not installed";
  QByteArray big(6 << 20, '\0');
  // The 23-letter cycle does not fit evenly into blocks sized by powers of two, so losing,
  // repeating or swapping such a block of the 6,291,456 bytes changes the data.
  for (qsizetype i = 0; i < big.size(); ++i) big[i] = char('a' + i % 23);
  QProcess xclip;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  xclip.setProcessEnvironment(env);
  // -quiet keeps xclip in the foreground; otherwise it would fork, and the kill() below would not
  // reach the process that holds the clipboard.
  xclip.start("xclip",
              {"-quiet", "-selection", "clipboard", "-t", "application/x-emberpot-test", "-i"});
  ASSERT_TRUE(xclip.waitForStarted());
  xclip.write(big);
  // xclip reads its input to the end before it takes the clipboard, so the channel must be closed.
  xclip.closeWriteChannel();
  X11ClipboardReader reader(display.toLatin1());
  // A started process does not own the clipboard yet, so whole reads are repeated until one finds
  // an owner.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return read(reader, {})->outcome != Outcome::noOwner; }, 10000));
  const std::optional<ClipboardContents> got = read(reader, {"application/x-emberpot-test"});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->outcome, Outcome::complete);
  // Compared outside EXPECT_EQ so that a failure prints the size received and not megabytes of
  // data.
  EXPECT_TRUE(got->data("application/x-emberpot-test") == big)
      << got->data("application/x-emberpot-test").size();
  xclip.kill();
  xclip.waitForFinished();
}

struct StubbornCase {
  const char* name;
  ClipboardOwner::Answers answers;
  int delayMilliseconds = 0;
};

// Lets GoogleTest print a case by its name; without it the raw bytes of the struct would be shown.
// It must be in the struct's namespace to be found.
void PrintTo(const StubbornCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the existing fixture through WithParamInterface; TestWithParam would bring
// in ::testing::Test a second time.
class StubbornOwner : public X11ClipboardReaderTest,
                      public ::testing::WithParamInterface<StubbornCase> {};

TEST_P(StubbornOwner, IsGivenUpOnWithinTheBound) {
  ASSERT_TRUE(owner.start(display, {{{kGnome, kList}},
                                    GetParam().answers,
                                    std::chrono::milliseconds(GetParam().delayMilliseconds)}));
  X11ClipboardReader reader(display.toLatin1());
  const std::optional<ClipboardContents> got = read(reader, {QString::fromLatin1(kGnome)});
  ASSERT_TRUE(got);
  // The same outcome is expected when the owner did send its list of formats: without the content,
  // nothing is reported as read. The 4500 ms case works only while the reader's default bound is
  // shorter than that.
  EXPECT_EQ(got->outcome, Outcome::noAnswer);
  EXPECT_TRUE(got->formats.isEmpty());
  if (GetParam().answers == ClipboardOwner::Answers::late) {
    // Its answer, once it comes, goes nowhere.
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner.answered() == 1; }, 20000));
    // Delivers anything the late answer may have queued, so that a second callback would show in
    // the count below.
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(answers, 1);
}

INSTANTIATE_TEST_SUITE_P(Owners, StubbornOwner,
                         ::testing::Values(StubbornCase{"Never", ClipboardOwner::Answers::never},
                                           StubbornCase{"OnlyItsFormats",
                                                        ClipboardOwner::Answers::targetsOnly},
                                           StubbornCase{"AfterFourAndAHalfSeconds",
                                                        ClipboardOwner::Answers::late, 4500}),
                         [](const auto& info) { return std::string(info.param.name); });

// The read waits on a thread of its own: the event loop goes on, and the reader's end ends it.
TEST_F(X11ClipboardReaderTest, WaitsOffTheEventLoopAndStopsWhenTheReaderGoes) {
  ASSERT_TRUE(owner.start(display, {{{kGnome, kList}}, ClipboardOwner::Answers::never}));
  // With a bound of an hour, the wait cannot end by itself during the test; only destroying the
  // reader can end it.
  auto reader = std::make_unique<X11ClipboardReader>(display.toLatin1(), std::chrono::hours(1));
  QObject context;
  bool answered = false;
  reader->read({QString::fromLatin1(kGnome)}, &context,
               [&answered](const ClipboardContents&) { answered = true; });
  bool ranMeanwhile = false;
  QTimer::singleShot(0, [&ranMeanwhile] { ranMeanwhile = true; });
  // Both conditions are needed: the timer shows that the event loop runs, and the one request
  // shows that the reader really is waiting on the owner by then.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ranMeanwhile && owner.requests() == 1; }, 10000));
  EXPECT_FALSE(answered);
  // Has to return promptly although the owner never answers; a destructor that sat out the bound
  // would hang the test.
  reader.reset();
  QCoreApplication::processEvents();
  EXPECT_FALSE(answered) << "a reader that is gone answers nothing";
}

TEST_F(X11ClipboardReaderTest, SaysWhenThereIsNoOwnerOrNoDisplay) {
  X11ClipboardReader reader(display.toLatin1());
  EXPECT_EQ(read(reader, {})->outcome, Outcome::noOwner);
  // The braces matter: with parentheses, this line would declare a function instead of a reader
  // with an empty display name.
  X11ClipboardReader nowhere{QByteArray()};
  EXPECT_EQ(read(nowhere, {})->outcome, Outcome::failed);
  X11ClipboardReader gone{":4095"};
  EXPECT_EQ(read(gone, {})->outcome, Outcome::failed);
}

}  // namespace
