// The Delete capture's copy of the file manager's selection, with Qt on an X server of this
// process's own: the user's clipboard is saved, Ctrl+C goes to a stand-in file manager, its
// list is read and the clipboard given back. Owners that answer late or never hold up neither
// the event loop nor the capture.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/FileUrl.h"
#include "platform/linux/X11ClipboardReader.h"
#include "platform/linux/X11FileManagerSelection.h"
#include "platform/linux/X11Keyboard.h"
#include "support/ClipboardOwner.h"

using namespace emberpot;
using test::ClipboardOwner;
using Answers = ClipboardOwner::Answers;

namespace {

// Started while the program loads, before the test main makes the application, so that Qt's
// xcb platform opens it: synthetic keys and the clipboard belong to the whole display, which
// this process must have to itself.
class ProcessDisplay {
 public:
  ProcessDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    m_server = ::fork();
    if (m_server == 0) {
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd readable{fds[0], POLLIN, 0};
    char c = 0;
    while (m_server > 0 && ::poll(&readable, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 &&
           c != '\n')
      number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    m_name = ":" + number;
    ::setenv("DISPLAY", m_name.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  }
  ~ProcessDisplay() {
    if (m_server <= 0) return;
    ::kill(m_server, SIGTERM);
    ::waitpid(m_server, nullptr, 0);
  }

  QString name() const { return QString::fromStdString(m_name); }

 private:
  pid_t m_server = -1;
  std::string m_name;
};

const ProcessDisplay processDisplay;

const QByteArray kGnome = "x-special/gnome-copied-files";
const QList<QUrl> kFiles{FileUrl::fromPath("/home/u/a"), FileUrl::fromPath("/home/u/b c")};
const QByteArray kCopied = "copy\nfile:///home/u/a\nfile:///home/u/b%20c\n";

struct CaptureCase {
  const char* name;
  std::optional<ClipboardOwner::Script> before;       // the user's clipboard; none: empty
  std::optional<ClipboardOwner::Script> fileManager;  // none: nothing takes Ctrl+C
  std::optional<SelectionResult> result;
  // What the clipboard offers as text afterwards; none: nothing is on it.
  std::optional<QByteArray> after;
};

void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

const ClipboardOwner::Script kText{{{"UTF8_STRING", "held before"}, {"text/html", "<i>held</i>"}}};
constexpr std::chrono::milliseconds kLate{4500};
ClipboardOwner::Script stubborn(Answers answers) { return {kText.formats, answers, kLate}; }
ClipboardOwner::Script fileManager(Answers answers = Answers::everything) {
  return {{{kGnome, kCopied}, {"text/uri-list", "file:///home/u/a\r\nfile:///home/u/b%20c\r\n"}},
          answers,
          kLate,
          true};
}

class CopiedSelection : public ::testing::TestWithParam<CaptureCase> {
 protected:
  void SetUp() override {
    if (processDisplay.name().isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "Xvfb did not start";
    // What the last case gave back is this process's own.
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return clipboard()->outcome == ClipboardContents::Outcome::noOwner; }, 10000));
  }

  // The clipboard as a paste would find it, read as another program does.
  std::optional<ClipboardContents> clipboard() {
    X11ClipboardReader reader(processDisplay.name().toLatin1());
    QObject context;
    std::optional<ClipboardContents> got;
    reader.read({"UTF8_STRING", "text/html"}, &context,
                [&got](const ClipboardContents& c) { got = c; });
    EXPECT_TRUE(QTest::qWaitFor([&got] { return got.has_value(); }, 10000));
    return got;
  }
};

TEST_P(CopiedSelection, ReadsTheListAndGivesTheClipboardBack) {
  const CaptureCase& c = GetParam();
  std::optional<std::optional<SelectionResult>> answer;
  // When an owner leaves a request waiting, a call is queued to the event loop: it must run
  // while the capture waits, before that owner is asked anything more.
  QObject events;
  QList<bool> ranWhileWaiting;
  ClipboardOwner before;
  ClipboardOwner manager;
  const auto watched = [&](ClipboardOwner::Script script, ClipboardOwner& owner) {
    script.whenKeptWaiting = [&events, &ranWhileWaiting, &answer, &owner] {
      QMetaObject::invokeMethod(
          &events,
          [&ranWhileWaiting, &answer, &owner, waiting = owner.requests()] {
            ranWhileWaiting.append(!answer && owner.requests() == waiting);
          },
          Qt::QueuedConnection);
    };
    return script;
  };
  if (c.before) {
    ASSERT_TRUE(before.start(processDisplay.name(), watched(*c.before, before)));
  }
  if (c.fileManager) {
    ASSERT_TRUE(manager.start(processDisplay.name(), watched(*c.fileManager, manager)));
  }

  X11FileManagerSelection selection(std::make_shared<X11Keyboard>());
  ASSERT_EQ(selection.automation(), AutomationStatus::granted)
      << selection.missingForAutomation().toStdString();
  QObject context;
  selection.selection(&context, [&answer](const std::optional<SelectionResult>& a) { answer = a; });
  ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 20000));
  EXPECT_EQ(*answer, c.result);
  QCoreApplication::processEvents();
  const qsizetype stubborn = (c.before && c.before->answers != Answers::everything) +
                             (c.fileManager && c.fileManager->answers != Answers::everything);
  EXPECT_EQ(ranWhileWaiting, QList<bool>(stubborn, true))
      << "the event loop ran while an owner kept the capture waiting";
  if (c.before && c.before->answers != Answers::everything) {
    EXPECT_EQ(before.requests(), before.answered() + 1)
        << "after the request it left unanswered it was given up";
  }

  if (!c.fileManager) {
    EXPECT_EQ(before.owns(), c.before.has_value())
        << "nothing was copied: the clipboard stays as it was";
    return;
  }
  const std::optional<ClipboardContents> now = clipboard();
  ASSERT_TRUE(now);
  if (c.after) {
    EXPECT_EQ(now->data("UTF8_STRING"), *c.after);
    EXPECT_EQ(now->data("text/html"), "<i>held</i>");
  } else {
    EXPECT_EQ(now->outcome, ClipboardContents::Outcome::noOwner)
        << "the copied files do not stay on the clipboard";
  }
}

// Whatever the user had copied comes back byte for byte, each format under its own name: text,
// a picture and a file list of their own (with a name that is not UTF-8).
TEST_F(CopiedSelection, EveryFormatOfTheUsersClipboardComesBackAsItWas) {
  QByteArray png(2048, '\0');
  for (qsizetype i = 0; i < png.size(); ++i) png[i] = char(i * 37 + 11);
  png.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
  const QList<std::pair<QByteArray, QByteArray>> held{
      {"UTF8_STRING", "notes \xC3\xA9t\xC3\xA9"},
      {"COMPOUND_TEXT", "notes \x1b-A\xE9t\xE9"},
      {"image/png", png},
      {"application/x-kde-something", QByteArray("\0\1\2", 3)},
      {kGnome, "cut\nfile:///home/u/mine%FF.txt"},
      {"text/uri-list", "file:///home/u/mine\xFF.txt\r\n"}};
  ClipboardOwner before;
  ClipboardOwner manager;
  ASSERT_TRUE(before.start(processDisplay.name(), ClipboardOwner::Script{held}));
  ASSERT_TRUE(manager.start(processDisplay.name(), fileManager()));

  X11FileManagerSelection selection(std::make_shared<X11Keyboard>());
  QObject context;
  std::optional<std::optional<SelectionResult>> answer;
  selection.selection(&context, [&answer](const std::optional<SelectionResult>& a) { answer = a; });
  ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, 20000));
  EXPECT_EQ(*answer, SelectionResult(kFiles));

  X11ClipboardReader reader(processDisplay.name().toLatin1());
  std::optional<ClipboardContents> now;
  reader.read({}, &context, [&now](const ClipboardContents& c) { now = c; });
  ASSERT_TRUE(QTest::qWaitFor([&now] { return now.has_value(); }, 10000));
  ASSERT_EQ(now->outcome, ClipboardContents::Outcome::complete);
  QStringList heldNames;
  for (const auto& [format, bytes] : held) {
    heldNames.append(QString::fromLatin1(format));
    EXPECT_TRUE(now->has(QString::fromLatin1(format))) << format.constData();
    EXPECT_EQ(now->data(QString::fromLatin1(format)), bytes) << format.constData();
  }
  // Nothing added: the text is not offered again under names it did not have. (Qt offers a URI
  // list also as text/x-moz-url and text/plain, whatever the list's owner did.)
  QStringList names;
  for (const auto& [format, bytes] : now->formats) {
    if (format != "text/x-moz-url" && format != "text/plain") names.append(format);
  }
  names.sort();
  heldNames.sort();
  EXPECT_EQ(names.join(", ").toStdString(), heldNames.join(", ").toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Owners, CopiedSelection,
    ::testing::Values(
        CaptureCase{"ClipboardComesBack", kText, fileManager(), SelectionResult(kFiles),
                    "held before"},
        CaptureCase{"EmptyClipboardStaysEmpty", std::nullopt, fileManager(),
                    SelectionResult(kFiles), std::nullopt},
        // Nothing of theirs can be saved: the capture goes on without it.
        CaptureCase{"OwnerThatNeverAnswers", stubborn(Answers::never), fileManager(),
                    SelectionResult(kFiles), std::nullopt},
        CaptureCase{"OwnerThatOnlyListsItsFormats", stubborn(Answers::targetsOnly), fileManager(),
                    SelectionResult(kFiles), std::nullopt},
        CaptureCase{"OwnerThatAnswersLate", stubborn(Answers::late), fileManager(),
                    SelectionResult(kFiles), std::nullopt},
        CaptureCase{"FileManagerThatDoesNotAnswer", kText, fileManager(Answers::never),
                    SelectionResult(std::unexpected(SelectionError::failed)), "held before"},
        CaptureCase{"FileManagerThatAnswersLate", kText, fileManager(Answers::late),
                    SelectionResult(std::unexpected(SelectionError::failed)), "held before"},
        CaptureCase{"NothingTakesTheCopy", kText, std::nullopt, std::nullopt, "held before"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
