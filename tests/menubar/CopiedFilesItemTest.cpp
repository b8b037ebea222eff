// "Feed Copied Files" as the menu runs it: choosing the item starts reading the clipboard and
// returns; the files are fed when they arrive, an owner that does not answer is given up on
// and the user told, and asking again while a read is under way adds nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <optional>

#include "app/UndoHistory.h"
#include "common/FileUrl.h"
#include "menubar/ClipboardFiles.h"
#include "menubar/MenuStores.h"
#include "menubar/TrayMenu.h"
#include "platform/Clock.h"
#include "platform/fakes/FakeClipboardReader.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "platform/linux/WaylandClipboardReader.h"
#include "platform/linux/X11ClipboardReader.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/Settings.h"
#include "support/ClipboardOwner.h"
#include "support/PrivateWaylandCompositor.h"
#include "support/PrivateXServer.h"

using namespace emberpot;
using Outcome = ClipboardContents::Outcome;
using test::ClipboardOwner;

namespace {

const QByteArray kGnome = "x-special/gnome-copied-files";
const QList<QUrl> kTwo{FileUrl::fromPath("/home/u/a"), FileUrl::fromPath("/home/u/b b")};
const QByteArray kTwoList = "copy\nfile:///home/u/a\nfile:///home/u/b%20b";

// The menu over in-memory stores, with its item wired as the application wires it.
struct Menu : test::MenuStores {
  QList<AlertRequest> told;
  QList<QList<QUrl>> fed;
  ClipboardReader* reader;
  ClipboardReader* wayland = nullptr;
  ClipboardFiles files;
  QMenu menu;

  explicit Menu(std::unique_ptr<ClipboardReader> r)
      : reader(r.get()),
        files(std::move(r), [this](const AlertRequest& request) { told.append(request); }) {
    build();
  }

  // A Wayland session's: the compositor's clipboard, and the X11 one.
  Menu(std::unique_ptr<ClipboardReader> w, std::unique_ptr<ClipboardReader> x11)
      : reader(x11.get()),
        wayland(w.get()),
        files(std::move(w), std::move(x11),
              [this](const AlertRequest& request) { told.append(request); }) {
    build();
  }

  void build() {
    TrayMenuActions actions;
    actions.copiedFiles = [this](const ClipboardFiles::Done& done) { files.fetch(done); };
    actions.consume = [this](const QList<QUrl>& urls, bool fromFinder) {
      EXPECT_FALSE(fromFinder);
      fed.append(urls);
    };
    TrayMenu::build(menu, {ledger, settings, progression, undo, clock, alerts}, actions,
                    TrayMenuForm::popup);
  }

  void choose() {
    for (QAction* a : menu.actions()) {
      if (a->text() == QLatin1String("Feed Copied Files")) return a->trigger();
    }
    ADD_FAILURE() << "no Feed Copied Files item";
  }
};

FakeClipboardReader& fake(Menu& m) { return *static_cast<FakeClipboardReader*>(m.reader); }

struct AnswerCase {
  const char* name;
  ClipboardContents contents;
  QList<QList<QUrl>> fed;
  int beeps = 0;
  bool told = false;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class CopiedFilesAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(CopiedFilesAnswer, FeedsBeepsOrSaysTheClipboardDidNotAnswer) {
  const AnswerCase& c = GetParam();
  Menu m(std::make_unique<FakeClipboardReader>());
  m.choose();
  ASSERT_EQ(fake(m).waiting.size(), 1);
  EXPECT_EQ(fake(m).waiting.first().formats, ClipboardFiles::kFormats);
  EXPECT_TRUE(m.fed.isEmpty()) << "nothing is fed before the clipboard has answered";
  EXPECT_EQ(m.alerts.beeps(), 0);

  fake(m).answer(c.contents);
  EXPECT_EQ(m.fed, c.fed);
  EXPECT_EQ(m.alerts.beeps(), c.beeps);
  if (c.told) {
    EXPECT_EQ(m.told, QList<AlertRequest>{ClipboardFiles::noAnswerAlert()});
  } else {
    EXPECT_TRUE(m.told.isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CopiedFilesAnswer,
    ::testing::Values(
        AnswerCase{"FileList", {Outcome::complete, {{kGnome, kTwoList}}}, {kTwo}},
        AnswerCase{"UriList",
                   {Outcome::complete, {{"text/uri-list", "file:///home/u/a\r\n"}}},
                   {{kTwo.first()}}},
        AnswerCase{"Text", {Outcome::complete, {{"UTF8_STRING", "/home/u/a"}}}, {}, 1},
        AnswerCase{"NothingCopied", {Outcome::noOwner, {}}, {}, 1},
        AnswerCase{"NoClipboard", {Outcome::failed, {}}, {}, 1},
        // Half a list may have come before the owner stopped: none of it is fed.
        AnswerCase{"NoAnswer", {Outcome::noAnswer, {{kGnome, kTwoList}}}, {}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopiedFilesItem, ChosenAgainWhileReadingFeedsOnce) {
  Menu m(std::make_unique<FakeClipboardReader>());
  m.choose();
  m.choose();
  EXPECT_EQ(fake(m).reads, 1);
  fake(m).answer({Outcome::complete, {{kGnome, kTwoList}}});
  EXPECT_EQ(m.fed, QList<QList<QUrl>>{kTwo});

  // Once answered, the next choice reads again.
  m.choose();
  EXPECT_EQ(fake(m).reads, 2);
  fake(m).answer({Outcome::noAnswer, {}});
  m.choose();
  EXPECT_EQ(fake(m).reads, 3);
}

// In a Wayland session the compositor's clipboard is read first, and what it says stands: the
// X11 one may hold an older copy. X11's is read only when the compositor's cannot be; if that
// has no files either, the user is told the copy has not reached Emberpot, not beeped at.
struct SessionCase {
  const char* name;
  ClipboardContents wayland;
  std::optional<ClipboardContents> x11;  // none: it must not be read
  QList<QList<QUrl>> fed;
  int beeps = 0;
  QList<AlertRequest> told = {};
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

ClipboardContents failed(bool toolMissing) {
  ClipboardContents contents;
  contents.outcome = Outcome::failed;
  contents.toolMissing = toolMissing;
  return contents;
}

const ClipboardContents kText{Outcome::complete, {{"UTF8_STRING", "/home/u/a"}}};

class CopiedFilesInWaylandSession : public ::testing::TestWithParam<SessionCase> {};

TEST_P(CopiedFilesInWaylandSession, TheCompositorsClipboardFirst) {
  const SessionCase& c = GetParam();
  Menu m(std::make_unique<FakeClipboardReader>(), std::make_unique<FakeClipboardReader>());
  auto& wayland = *static_cast<FakeClipboardReader*>(m.wayland);
  m.choose();
  ASSERT_EQ(wayland.waiting.size(), 1);
  EXPECT_EQ(wayland.waiting.first().formats, ClipboardFiles::kFormats);
  EXPECT_EQ(fake(m).reads, 0) << "X11 is read after the compositor has answered";
  wayland.answer(c.wayland);
  if (c.x11) {
    ASSERT_EQ(fake(m).waiting.size(), 1);
    EXPECT_EQ(fake(m).waiting.first().formats, ClipboardFiles::kFormats);
    EXPECT_TRUE(m.files.reading());
    fake(m).answer(*c.x11);
  } else {
    EXPECT_EQ(fake(m).reads, 0) << "X11 was read";
  }
  EXPECT_FALSE(m.files.reading());
  EXPECT_EQ(m.fed, c.fed);
  EXPECT_EQ(m.alerts.beeps(), c.beeps);
  EXPECT_EQ(m.told, c.told);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CopiedFilesInWaylandSession,
    ::testing::Values(
        SessionCase{"WaylandList", {Outcome::complete, {{kGnome, kTwoList}}}, std::nullopt, {kTwo}},
        // What a Wayland program copied last is not a file list: an older one on X11 is no
        // more what the user means.
        SessionCase{"WaylandText", kText, std::nullopt, {}, 1},
        SessionCase{"WaylandNothingCopied", {Outcome::noOwner, {}}, std::nullopt, {}, 1},
        SessionCase{"WaylandNoAnswer",
                    {Outcome::noAnswer, {{kGnome, kTwoList}}},
                    std::nullopt,
                    {},
                    0,
                    {ClipboardFiles::noAnswerAlert()}},
        // The compositor's cannot be read (no data-control, or no wl-paste): X11's is asked.
        SessionCase{"X11List",
                    failed(false),
                    ClipboardContents{Outcome::complete, {{kGnome, kTwoList}}},
                    {kTwo}},
        SessionCase{
            "X11Text", failed(false), kText, {}, 0, {ClipboardFiles::notReachedAlert(false)}},
        SessionCase{"X11NothingCopied",
                    failed(true),
                    ClipboardContents{Outcome::noOwner, {}},
                    {},
                    0,
                    {ClipboardFiles::notReachedAlert(true)}},
        SessionCase{
            "NoX11", failed(false), failed(false), {}, 0, {ClipboardFiles::notReachedAlert(false)}},
        SessionCase{"X11NoAnswer",
                    failed(true),
                    ClipboardContents{Outcome::noAnswer, {}},
                    {},
                    0,
                    {ClipboardFiles::noAnswerAlert()}}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside a Wayland session nothing changes: nothing copied is a beep.
TEST(CopiedFilesItem, WithoutACompositorsClipboardNothingCopiedBeeps) {
  Menu m(nullptr, std::make_unique<FakeClipboardReader>());
  m.choose();
  fake(m).answer(failed(true));
  EXPECT_EQ(m.alerts.beeps(), 1);
  EXPECT_TRUE(m.told.isEmpty());
}

// The same item on a real X display, whose clipboard is held by another program.
class CopiedFilesOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    display = server.start();
    if (display.isEmpty()) GTEST_SKIP() << "Xvfb did not start";
  }

  test::PrivateXServer server;
  QString display;
  ClipboardOwner owner;
};

TEST_F(CopiedFilesOnDisplay, AnOwnerThatNeverAnswersIsGivenUpOnAndTheUserTold) {
  ASSERT_TRUE(owner.start(display, {{{kGnome, kTwoList}}, ClipboardOwner::Answers::never}));
  Menu m(std::make_unique<X11ClipboardReader>(display.toLatin1()));
  m.choose();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m.told.isEmpty(); }, 20000));
  EXPECT_EQ(m.told, QList<AlertRequest>{ClipboardFiles::noAnswerAlert()});
  EXPECT_EQ(owner.requests(), 1) << "one request, then it was given up";
  EXPECT_TRUE(m.fed.isEmpty());
  EXPECT_EQ(m.alerts.beeps(), 0);
}

// The event loop runs on while the owner keeps the read waiting, however long it takes.
TEST_F(CopiedFilesOnDisplay, TheMenuIsFreeWhileTheOwnerTakesItsTime) {
  ASSERT_TRUE(owner.start(display, {{{kGnome, kTwoList}}, ClipboardOwner::Answers::never}));
  Menu m(std::make_unique<X11ClipboardReader>(display.toLatin1(), std::chrono::hours(1)));
  bool ranMeanwhile = false;
  m.choose();
  QTimer::singleShot(0, [&ranMeanwhile] { ranMeanwhile = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ranMeanwhile && owner.requests() == 1; }, 10000));
  EXPECT_TRUE(m.files.reading());
  EXPECT_TRUE(m.fed.isEmpty());
  EXPECT_TRUE(m.told.isEmpty());
}

TEST_F(CopiedFilesOnDisplay, AnOwnerThatAnswersIsFedFrom) {
  ASSERT_TRUE(owner.start(display, {{{"UTF8_STRING", "a"}, {kGnome, kTwoList}}}));
  Menu m(std::make_unique<X11ClipboardReader>(display.toLatin1()));
  m.choose();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m.fed.isEmpty(); }, 10000));
  EXPECT_EQ(m.fed, QList<QList<QUrl>>{kTwo});
  EXPECT_EQ(owner.asked(), (QList<QByteArray>{"TARGETS", kGnome}));
  EXPECT_TRUE(m.told.isEmpty());
}

// A KWin session as Emberpot sees it before one of its windows has had the focus: the X11
// clipboard still holds an older copy, and the one just made in a Wayland program is only on the
// compositor's. The compositor's is fed.
TEST_F(CopiedFilesOnDisplay, AWaylandProgramsCopyIsFedNotTheOlderOneOnX11) {
  test::PrivateWaylandCompositor compositor;
  if (!test::PrivateWaylandCompositor::available())
    GTEST_SKIP() << "sway or wl-clipboard is not installed";
  const QByteArray socket = compositor.start();
  if (socket.isEmpty()) GTEST_SKIP() << "sway did not start";
  ASSERT_TRUE(owner.start(display, {{{kGnome, "copy\nfile:///home/u/old"}}}));
  ASSERT_TRUE(compositor.copy(kGnome, kTwoList));
  Menu m(std::make_unique<WaylandClipboardReader>(socket),
         std::make_unique<X11ClipboardReader>(display.toLatin1()));
  m.choose();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m.files.reading(); }, 10000));
  EXPECT_EQ(m.fed, QList<QList<QUrl>>{kTwo});
  EXPECT_EQ(owner.requests(), 0) << "the X11 clipboard was read";
  EXPECT_TRUE(m.told.isEmpty());
}

}  // namespace

namespace emberpot {
namespace {

// What the owner sent is read as it was sent: a URI list with a name that is not UTF-8 names
// that very file, in either of the formats file managers use.
TEST(CopiedFilesItem, TheOwnersBytesNameTheFilesExactly) {
  for (const QString& format :
       {QStringLiteral("text/uri-list"), QStringLiteral("x-special/gnome-copied-files")}) {
    const QByteArray head =
        format == QLatin1String("text/uri-list") ? QByteArray() : QByteArray("copy\n");
    ClipboardContents contents;
    contents.outcome = ClipboardContents::Outcome::complete;
    contents.formats = {{format, head + "file:///d/bad\xFF.txt\r\nfile:///d/raw\xFF.txt\r\n"}};
    QList<QByteArray> paths;
    for (const QUrl& url : ClipboardFiles::read(contents)) paths.append(FileUrl::path(url));
    EXPECT_EQ(paths, (QList<QByteArray>{"/d/bad\xFF.txt", "/d/raw\xFF.txt"})) << qPrintable(format);
  }
}

}  // namespace
}  // namespace emberpot
