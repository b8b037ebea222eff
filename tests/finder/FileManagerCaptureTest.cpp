// Delete in real file managers on a desktop of the test's own, with the real Emberpot: what is
// selected goes to the Bin with Emberpot's records, the clipboard is given back, Ctrl+Z at once
// puts the items back, and Delete anywhere else stays what it was. A file manager that is not
// installed is skipped by name.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>

#include "DesktopSession.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/SettingsDefaults.h"
#include "support/TempHome.h"

using namespace emberpot;
using test::DesktopSession;
using test::home;

namespace {

QString confPath() {
  return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf";
}

QStringList entries(const QString& dir) {
  return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
QString binFiles() { return QString::fromLocal8Bit(FreedesktopBin::homeTrashPath()) + "/files"; }

qint64 ledgerCount() {
  return SettingsDefaults(confPath()).integer(QStringLiteral("ledger.count")).value_or(0);
}

class FileManagerCapture : public testing::Test {
 protected:
  void SetUp() override {
    const QString why = session.start({"thunar", "xclip", "xprop", "xmessage"});
    if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
    deleteKey = test::deleteKeyCode(session.display());
    ASSERT_NE(deleteKey, 0);
    // Tests that share a process share its home: each has a folder and a Bin of its own.
    QDir(binFiles()).removeRecursively();
    // Else a name in the Bin before is taken, and the next item of that name gets another.
    QDir(QString::fromLocal8Bit(FreedesktopBin::homeTrashPath()) + "/info").removeRecursively();
    folder = QString::fromLocal8Bit(home()) + "/box-" +
             QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name())
                 .replace('/', '-');
    ledgerBefore = ledgerCount();
    for (const char* name :
         {"keep-1.txt", "keep-2.txt", "burn-1.txt", "burn-2.txt", "burn-3.txt"}) {
      ASSERT_TRUE(test::writeFile(folder + "/" + name, name));
    }
  }

  // Emberpot with the capture on (or off), its window up before the file manager's. Its key
  // tap and its selection query say on debug lines what they do.
  void startEmberpot(bool capture, const QString& sessionType = QStringLiteral("x11")) {
    SettingsDefaults conf(confPath());
    conf.setBoolean(QStringLiteral("settings.captureFinderDelete"), capture);
    conf.setBoolean(QStringLiteral("onboarded"), true);
    QProcessEnvironment env = session.environment();
    env.insert("XDG_SESSION_TYPE", sessionType);
    env.insert("QT_LOGGING_RULES", "org.emberpot.Emberpot.finder*.debug=true");
    emberpot = &session.launchHeard(EMBERPOT_BINARY, {}, &env);
    ASSERT_TRUE(DesktopSession::waitFor([&] {
      return !session.xdotool({"search", "--name", "^Emberpot$"}).isEmpty();
    }));
  }

  // How many Deletes Emberpot's tap has seen go past it to the focused window, ungrabbed.
  qsizetype deletesLetThrough() {
    return session.said(*emberpot).count("observed press " + QByteArray::number(deleteKey) + " ");
  }

  qsizetype deletesGrabbed() {
    return session.said(*emberpot).count("grabbed press " + QByteArray::number(deleteKey) + " ");
  }

  void startFileManager(const QProcessEnvironment* environment = nullptr,
                        const QString& where = {}) {
    session.launch(program, {where.isEmpty() ? folder : where}, environment);
    ASSERT_TRUE(DesktopSession::waitFor(
        [&] {
          mainWindow = session.xdotool({"search", "--onlyvisible", "--class", windowClassName})
                           .split('\n')
                           .value(0);
          return !mainWindow.isEmpty();
        },
        20000));
    focusFileManager();
  }

  // Asked again every second: on a loaded machine the window manager can let a request made
  // while it is still taking the window in go unanswered.
  void focusFileManager() {
    QElapsedTimer asked;
    ASSERT_TRUE(DesktopSession::waitFor([&] {
      if (session.activeWindow() == mainWindow) return true;
      if (!asked.isValid() || asked.elapsed() > 1000) {
        session.xdotool({"windowactivate", QString::fromLatin1(mainWindow)});
        asked.start();
      }
      return false;
    })) << "active: "
        << session.activeWindow().constData() << ", the file manager's: " << mainWindow.constData()
        << " of "
        << session.xdotool({"search", "--onlyvisible", "--class", windowClassName})
               .replace('\n', ' ')
               .constData();
  }

  // A click on the empty part of the view, low in the window: the file list has the keyboard
  // (Nautilus gives it to nothing at first), and nothing is selected.
  void focusView() {
    focusFileManager();
    int width = 0;
    int height = 0;
    for (const QByteArray& line :
         session.xdotool({"getwindowgeometry", "--shell", QString::fromLatin1(mainWindow)})
             .split('\n')) {
      if (line.startsWith("WIDTH=")) width = line.mid(6).toInt();
      if (line.startsWith("HEIGHT=")) height = line.mid(7).toInt();
    }
    ASSERT_GT(width, 0);
    session.xdotool({"mousemove", "--window", QString::fromLatin1(mainWindow),
                     QString::number(width * 6 / 10), QString::number(height * 8 / 10), "click",
                     "1"});
    focusFileManager();
  }

  // The Emberpot alerts on screen.
  qsizetype emberpotAlerts() {
    const QByteArray found =
        session.xdotool({"search", "--pid", QString::number(emberpot->processId()), "--onlyvisible",
                         "--name", "^Emberpot$"});
    qsizetype alerts = 0;
    for (const QByteArray& window : found.split('\n')) {
      if (!window.isEmpty() && session
                                   .run(QStringLiteral("xprop"),
                                        {"-id", QString::fromLatin1(window), "_NET_WM_WINDOW_TYPE"})
                                   .contains("_NET_WM_WINDOW_TYPE_DIALOG"))
        ++alerts;
    }
    return alerts;
  }

  // How many selection queries have been answered: a copy read, or nothing copied.
  qsizetype queriesAnswered() {
    const QByteArray said = session.said(*emberpot);
    return said.count(" files\n") + said.count("nothing was copied");
  }

  // Thunar's Select by Pattern.
  void select(const QString& pattern) {
    session.xdotool({"key", "ctrl+s"});
    ASSERT_TRUE(fileManagerAsks()) << "no Select by Pattern";
    session.xdotool({"type", pattern});
    session.xdotool({"key", "Return"});
    ASSERT_TRUE(DesktopSession::waitFor([&] { return session.activeWindow() == mainWindow; }));
  }

  // Whether a window of the file manager's own other than its main one comes to the front
  // and has the keyboard: what is typed next goes to it. (The active window is none for a
  // moment while the focus moves, and the focus follows the window manager's word.)
  // A window of the file manager's other than its main window has the focus: a question.
  bool fileManagerQuestionShown() {
    const QByteArray active = session.activeWindow();
    return !active.isEmpty() && active != mainWindow &&
           session.windowClass(active).contains(windowClassName.toLatin1()) &&
           session.xdotool({"getwindowfocus"}) == active;
  }
  bool fileManagerAsks() {
    return DesktopSession::waitFor([&] { return fileManagerQuestionShown(); });
  }

  QByteArray clipboard() {
    return session.run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
  }

  // The windows the file manager has on screen, popups among them.
  qsizetype fileManagerWindows() {
    const QByteArray found =
        session.xdotool({"search", "--onlyvisible", "--class", windowClassName});
    return found.isEmpty() ? 0 : found.count('\n') + 1;
  }

  DesktopSession session;
  QString program = QStringLiteral("thunar");
  QString windowClassName = QStringLiteral("Thunar");
  QString folder;
  QByteArray mainWindow;
  QProcess* emberpot = nullptr;
  int deleteKey = 0;
  qint64 ledgerBefore = 0;
};

const QStringList kBurn{"burn-1.txt", "burn-2.txt", "burn-3.txt"};
const QStringList kAll{"burn-1.txt", "burn-2.txt", "burn-3.txt", "keep-1.txt", "keep-2.txt"};

// A file manager whose Delete is captured, and the class of its main window.
struct FileManagerCase {
  const char* program;
  const char* windowClass;
};

void PrintTo(const FileManagerCase& row, std::ostream* os) { *os << row.program; }

std::string caseName(const char* program) {
  std::string name(program);
  std::ranges::replace(name, '-', '_');
  return name;
}

TEST_F(FileManagerCapture, DeleteFeedsTheSelectionAndCtrlZPutsItBack) {
  startEmberpot(true);
  startFileManager();
  session.launch(QStringLiteral("sh"),
                 {"-c", "printf 'held before' | xclip -selection clipboard -i -loops 0"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return clipboard() == "held before"; }));
  focusFileManager();
  ASSERT_TRUE(DesktopSession::waitFor([&] { return test::deleteKeyGrabbed(session.display()); }))
      << "Emberpot holds Delete while the file manager has the focus";

  select(QStringLiteral("burn*"));
  session.xdotool({"key", "Delete"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return ledgerCount() == ledgerBefore + 3; }))
      << "Emberpot recorded the three";
  EXPECT_EQ(entries(binFiles()), kBurn)
      << "in the Bin, and nothing else: the file manager trashed nothing";
  EXPECT_EQ(entries(folder), (QStringList{"keep-1.txt", "keep-2.txt"}));
  EXPECT_EQ(clipboard(), "held before");

  session.xdotool({"key", "ctrl+z"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return entries(folder) == kAll; }))
      << "Ctrl+Z at once puts them back";
  EXPECT_TRUE(entries(binFiles()).isEmpty());

  // The next Ctrl+Z is the file manager's again: with nothing of its own to undo, it says so
  // in a window of its own.
  session.xdotool({"key", "ctrl+z"});
  ASSERT_TRUE(fileManagerAsks()) << "the second Ctrl+Z reached the file manager";
  EXPECT_EQ(entries(folder), kAll);
  session.xdotool({"key", "Escape"});
  focusFileManager();

  // Renaming: Delete in the rename dialog edits the name (Thunar selects it without its
  // extension), it feeds nothing.
  select(QStringLiteral("keep-1*"));
  session.xdotool({"key", "F2"});
  ASSERT_TRUE(fileManagerAsks()) << "no rename dialog";
  session.xdotool({"key", "Delete"});
  session.xdotool({"key", "Return"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return entries(folder).contains(".txt"); }))
      << entries(folder).join(", ").toStdString();
  EXPECT_FALSE(entries(folder).contains("keep-1.txt"));
  EXPECT_EQ(ledgerCount(), ledgerBefore + 3);
  EXPECT_TRUE(entries(binFiles()).isEmpty());

  // With another program in front, Delete is that program's.
  focusFileManager();
  select(QStringLiteral("burn*"));
  session.launch(QStringLiteral("xmessage"), {"another program"});
  ASSERT_TRUE(DesktopSession::waitFor(
      [&] { return session.windowClass(session.activeWindow()).contains("Xmessage"); }));
  ASSERT_TRUE(DesktopSession::waitFor([&] { return !test::deleteKeyGrabbed(session.display()); }))
      << "Delete is let go when the file manager loses the focus";
  const qsizetype letThrough = deletesLetThrough();
  session.xdotool({"key", "Delete"});
  // Once the tap has seen the key go past, it has done all it would have done with it.
  ASSERT_TRUE(DesktopSession::waitFor([&] { return deletesLetThrough() > letThrough; }))
      << "Emberpot never saw the Delete reach the program in front";
  EXPECT_EQ(entries(folder),
            (QStringList{".txt", "burn-1.txt", "burn-2.txt", "burn-3.txt", "keep-2.txt"}));
  EXPECT_TRUE(entries(binFiles()).isEmpty());
  EXPECT_EQ(ledgerCount(), ledgerBefore + 3);
}

// Where the file manager speaks on the accessibility bus, its text fields get Delete straight
// away: the grab is dropped while one has the focus and taken again when the file list has it.
TEST_F(FileManagerCapture, TextFieldsHaveDeleteWhereTheAccessibilityBusTells) {
  if (!QFile::exists(QStringLiteral("/usr/libexec/at-spi-bus-launcher")))
    GTEST_SKIP() << "at-spi2-core is not installed";
  startEmberpot(true);
  QProcessEnvironment accessible = session.environment();
  accessible.remove("NO_AT_BRIDGE");
  startFileManager(&accessible);
  ASSERT_TRUE(DesktopSession::waitFor([&] { return test::deleteKeyGrabbed(session.display()); }));

  session.xdotool({"key", "ctrl+l"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return !test::deleteKeyGrabbed(session.display()); }))
      << "Delete is let go while the location bar has the focus";
  session.xdotool({"key", "Escape"});
  session.xdotool(
      {"mousemove", "--window", QString::fromLatin1(mainWindow), "300", "300", "click", "1"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return test::deleteKeyGrabbed(session.display()); }))
      << "and taken again when the file list has it";

  // Delete in the location bar edits the path: nothing is fed.
  session.xdotool({"key", "ctrl+l"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return !test::deleteKeyGrabbed(session.display()); }));
  const qsizetype letThrough = deletesLetThrough();
  session.xdotool({"key", "Home", "Delete", "Delete"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return deletesLetThrough() == letThrough + 2; }))
      << "Emberpot never saw both Deletes reach the location bar";
  EXPECT_EQ(entries(folder), kAll);
  EXPECT_EQ(ledgerCount(), ledgerBefore);
}

// Twice within a blink: the second Delete comes while the first query runs or just after it, and
// finds the files gone from the view (or still shown there). Either way they go to the Bin once,
// nothing is rejected, and Ctrl+Z brings all of them back.
TEST_F(FileManagerCapture, DeleteTwiceAtOnceFeedsOnceAndCtrlZPutsAllBack) {
  startEmberpot(true);
  startFileManager();
  ASSERT_TRUE(DesktopSession::waitFor([&] { return test::deleteKeyGrabbed(session.display()); }));
  select(QStringLiteral("burn*"));
  const qsizetype answered = queriesAnswered();
  session.xdotool({"key", "--delay", "40", "Delete", "Delete"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return ledgerCount() == ledgerBefore + 3; }))
      << "Deletes grabbed: " << deletesGrabbed() << ", let through: " << deletesLetThrough();
  ASSERT_TRUE(DesktopSession::waitFor([&] { return deletesGrabbed() == 2; }))
      << "Emberpot never saw the second Delete";
  // The second Delete starts a query of its own unless it came during the first one's.
  ASSERT_TRUE(DesktopSession::waitFor([&] { return queriesAnswered() > answered; }));
  EXPECT_EQ(ledgerCount(), ledgerBefore + 3);
  EXPECT_EQ(entries(binFiles()), kBurn);
  EXPECT_EQ(emberpotAlerts(), 0);
  session.xdotool({"key", "ctrl+z"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return entries(folder) == kAll; }))
      << "Ctrl+Z put back nothing";
  EXPECT_EQ(emberpotAlerts(), 0);
}

// Typing in the view opens the file manager's find field over it and selects what matches:
// Delete there edits the field, also when it comes with the letters, before the field is on
// screen. Once the field is closed, Delete feeds the file it found. (Without the accessibility
// bus, which is how these sessions run.)
class FileManagerFindField : public FileManagerCapture,
                             public testing::WithParamInterface<FileManagerCase> {};

TEST_P(FileManagerFindField, KeepsDeleteAndTheCaptureFeedsItsMatchOnceClosed) {
  program = QString::fromLatin1(GetParam().program);
  windowClassName = QString::fromLatin1(GetParam().windowClass);
  if (QStandardPaths::findExecutable(program).isEmpty())
    GTEST_SKIP() << GetParam().program << " is not installed";
  startEmberpot(true);
  startFileManager();
  ASSERT_TRUE(DesktopSession::waitFor([&] { return test::deleteKeyGrabbed(session.display()); }));
  const qsizetype windowsBefore = fileManagerWindows();

  session.xdotool({"type", "burn-2"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return fileManagerWindows() > windowsBefore; }))
      << "no find field";
  // The field is on screen before a loaded Emberpot has seen it; a Delete grabbed then is kept
  // from the view, and from the field too (see below).
  ASSERT_TRUE(DesktopSession::waitFor([&] { return !test::deleteKeyGrabbed(session.display()); }))
      << "Delete is let go while the find field is open";
  qsizetype letThrough = deletesLetThrough();
  session.xdotool({"key", "Delete"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return deletesLetThrough() > letThrough; }))
      << "the Delete never reached the find field";
  EXPECT_EQ(entries(folder), kAll);
  EXPECT_EQ(ledgerCount(), ledgerBefore);
  EXPECT_EQ(session.activeWindow(), mainWindow) << "the file manager asked something";

  session.xdotool({"key", "Escape"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return fileManagerWindows() == windowsBefore; }));
  // This Delete may come before the field is on screen: the tap lets it through or keeps it.
  const qsizetype deletesSeen = deletesLetThrough() + deletesGrabbed();
  session.run(QStringLiteral("sh"), {"-c", "xdotool type keep-1 && xdotool key Delete"});
  ASSERT_TRUE(DesktopSession::waitFor([&] {
    return deletesLetThrough() + deletesGrabbed() > deletesSeen;
  })) << "Emberpot never saw the Delete that came with the letters";
  EXPECT_EQ(entries(folder), kAll);
  EXPECT_EQ(ledgerCount(), ledgerBefore);

  session.xdotool({"key", "Escape"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return fileManagerWindows() == windowsBefore; }));
  ASSERT_TRUE(DesktopSession::waitFor([&] { return test::deleteKeyGrabbed(session.display()); }))
      << "Delete is taken again once the field is closed";
  session.xdotool({"key", "Delete"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return ledgerCount() == ledgerBefore + 1; }))
      << "the match was not fed; Deletes grabbed: " << deletesGrabbed();
  EXPECT_EQ(entries(binFiles()), QStringList{"keep-1.txt"});
  session.xdotool({"key", "ctrl+z"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return entries(folder) == kAll; }))
      << "Ctrl+Z put nothing back";
}

INSTANTIATE_TEST_SUITE_P(FileManagers, FileManagerFindField,
                         testing::Values(FileManagerCase{"thunar", "Thunar"},
                                         FileManagerCase{"pcmanfm", "Pcmanfm"},
                                         FileManagerCase{"nemo", "Nemo"},
                                         FileManagerCase{"caja", "Caja"}),
                         [](const auto& info) { return caseName(info.param.program); });

// Every file manager the capture knows, each in a folder of names with spaces and beyond ASCII,
// selected with Ctrl+A after a click on the empty view.
const FileManagerCase kFileManagers[] = {
    {"thunar", "Thunar"},
    {"pcmanfm", "Pcmanfm"},
    {"pcmanfm-qt", "pcmanfm-qt"},
    {"nautilus", "org.gnome.Nautilus"},
    {"nemo", "Nemo"},
    {"caja", "Caja"},
    {"dolphin", "dolphin"},
};
const QStringList kOddNames{"a b c.txt", "crème brûlée.txt", "日本 語 ✓.txt"};

class EveryFileManager : public FileManagerCapture,
                         public testing::WithParamInterface<FileManagerCase> {
 protected:
  // Emberpot and the file manager in a folder holding only kOddNames, all of them selected.
  void startSelected(bool capture, const QProcessEnvironment* environment = nullptr) {
    program = QString::fromLatin1(GetParam().program);
    windowClassName = QString::fromLatin1(GetParam().windowClass);
    if (QStandardPaths::findExecutable(program).isEmpty())
      GTEST_SKIP() << GetParam().program << " is not installed";
    odd = folder + "/odd";
    for (const QString& name : kOddNames)
      ASSERT_TRUE(test::writeFile(odd + "/" + name, name.toUtf8()));
    startEmberpot(capture);
    startFileManager(environment, odd);
    if (capture) {
      ASSERT_TRUE(
          DesktopSession::waitFor([&] { return test::deleteKeyGrabbed(session.display()); }));
    }
    // A file manager just started may list the folder, and answer its first Copy, later than a
    // capture waits: the three are selected once its own Copy holds them.
    // (Nautilus takes a Copy right behind Select All before it has selected anything.)
    focusView();
    session.xdotool({"key", "ctrl+a"});
    // A click that came before the view was up gave it nothing: every few tries it is clicked
    // again.
    QElapsedTimer asked;
    int tries = 0;
    ASSERT_TRUE(DesktopSession::waitFor(
        [&] {
          if (copiedNow() == kOddNames.size()) return true;
          if (!asked.isValid() || asked.elapsed() > 1000) {
            if (++tries % 3 == 0) focusView();
            if (tries > 1) session.xdotool({"key", "ctrl+a"});
            session.xdotool({"key", "ctrl+c"});
            asked.start();
          }
          return false;
        },
        40000))
        << "the file manager never selected the three; the clipboard holds "
        << session.run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard", "-t", "TARGETS"})
               .replace('\n', ' ')
               .constData()
        << ": "
        << session
               .run(QStringLiteral("xclip"),
                    {"-o", "-selection", "clipboard", "-t", "text/uri-list"})
               .constData();
  }

  // How many files the clipboard holds.
  qsizetype copiedNow() {
    return session
        .run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard", "-t", "text/uri-list"})
        .count("file://");
  }

  void deleteAndUndo() {
    session.xdotool({"key", "Delete"});
    ASSERT_TRUE(DesktopSession::waitFor([&] { return ledgerCount() == ledgerBefore + 3; }))
        << "Emberpot recorded the three; Deletes grabbed: " << deletesGrabbed();
    EXPECT_EQ(entries(binFiles()), kOddNames) << "in the Bin, and nothing else";
    EXPECT_TRUE(entries(odd).isEmpty());
    session.xdotool({"key", "ctrl+z"});
    ASSERT_TRUE(DesktopSession::waitFor([&] { return entries(odd) == kOddNames; }))
        << "Ctrl+Z at once puts them back";
    EXPECT_TRUE(entries(binFiles()).isEmpty());
  }

  QString odd;
};

TEST_P(EveryFileManager, DeleteFeedsTheSelectionAndCtrlZPutsItBack) {
  startSelected(true);
  if (!IsSkipped() && !HasFatalFailure()) deleteAndUndo();
}

// The same with the file manager speaking on the accessibility bus, as on a desktop that runs it.
TEST_P(EveryFileManager, DeleteFeedsTheSelectionWithTheAccessibilityBus) {
  if (!QFile::exists(QStringLiteral("/usr/libexec/at-spi-bus-launcher")))
    GTEST_SKIP() << "at-spi2-core is not installed";
  QProcessEnvironment accessible = session.environment();
  accessible.remove("NO_AT_BRIDGE");
  startSelected(true, &accessible);
  if (!IsSkipped() && !HasFatalFailure()) deleteAndUndo();
}

// Holding Delete well past the server's auto-repeat delay (660 ms on Xvfb): one batch goes to
// the Bin, nothing else is fed, and Ctrl+Z brings all of it back. (The copy's Ctrl+C ends the
// server's repeat of Delete; any repeat before it is swallowed.)
TEST_P(EveryFileManager, HeldDeleteFeedsOneBatchThatCtrlZPutsBack) {
  startSelected(true);
  if (IsSkipped() || HasFatalFailure()) return;
  const QByteArray released = "raw release " + QByteArray::number(deleteKey) + " ";
  const qsizetype releasesBefore = session.said(*emberpot).count(released);
  session.xdotool({"keydown", "Delete"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return ledgerCount() == ledgerBefore + 3; }));
  QTest::qWait(1500);  // the key is held this long, as a user holds it
  session.xdotool({"keyup", "Delete"});
  ASSERT_TRUE(DesktopSession::waitFor(
      [&] { return session.said(*emberpot).count(released) > releasesBefore; }));
  EXPECT_EQ(session.said(*emberpot).count("grabbed press " + QByteArray::number(deleteKey) +
                                          " repeat false"),
            1)
      << "a second fresh Delete";
  EXPECT_EQ(ledgerCount(), ledgerBefore + 3);
  EXPECT_EQ(entries(binFiles()), kOddNames);
  session.xdotool({"key", "ctrl+z"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return entries(odd) == kOddNames; }))
      << "Ctrl+Z put back only part";
  EXPECT_EQ(ledgerCount(), ledgerBefore + 3);
}

// Shift+Delete (delete for good) is the file manager's own: it goes past the capture untouched.
TEST_P(EveryFileManager, ShiftDeleteIsLeftToTheFileManager) {
  startSelected(true);
  if (IsSkipped() || HasFatalFailure()) return;
  const qsizetype letThrough = deletesLetThrough();
  session.xdotool({"key", "shift+Delete"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return deletesLetThrough() > letThrough; }))
      << "Emberpot never saw Shift+Delete reach the file manager";
  EXPECT_EQ(deletesGrabbed(), 0);
  EXPECT_EQ(ledgerCount(), ledgerBefore);
  EXPECT_TRUE(entries(binFiles()).isEmpty());
}

// With the setting off nobody holds Delete, and it reaches the file manager: it moves the files
// to the Bin itself, or asks (where it finds no trash it can use) in a window of its own.
TEST_P(EveryFileManager, SettingOffLeavesDeleteToTheFileManager) {
  startSelected(false);
  if (IsSkipped() || HasFatalFailure()) return;
  EXPECT_FALSE(test::deleteKeyGrabbed(session.display()));
  const qsizetype windowsBefore = fileManagerWindows();
  session.xdotool({"key", "Delete"});
  ASSERT_TRUE(DesktopSession::waitFor([&] {
    return entries(odd).isEmpty() || fileManagerWindows() > windowsBefore;
  })) << "the file manager's own Delete";
  EXPECT_EQ(ledgerCount(), ledgerBefore);
}

INSTANTIATE_TEST_SUITE_P(FileManagers, EveryFileManager, testing::ValuesIn(kFileManagers),
                         [](const auto& info) { return caseName(info.param.program); });

// Renaming in place, without the accessibility bus: Delete in the name field is captured, and its
// copy finds no files. Return, typed before that is known, has already ended the rename; the held
// Delete must not follow it onto the file list, where the file manager would bin the file.
class InlineRename : public EveryFileManager {};

TEST_P(InlineRename, ReturnRightAfterDeleteLeavesTheFileWhereItIs) {
  startSelected(true);
  if (IsSkipped() || HasFatalFailure()) return;
  session.xdotool({"key", "Escape"});
  const qsizetype windowsBefore = fileManagerWindows();
  session.xdotool({"type", "a b"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return fileManagerWindows() > windowsBefore; }))
      << "no find field";
  session.xdotool({"key", "Escape"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return fileManagerWindows() == windowsBefore; }));
  ASSERT_TRUE(DesktopSession::waitFor([&] { return test::deleteKeyGrabbed(session.display()); }));
  // A loaded file manager can let F2 go by (Caja does, while it lays out the view): the keys
  // below are typed once the field has the keyboard with the name selected, which its Copy then
  // holds without extension. A Copy of the file instead shows the view still has the keys.
  QElapsedTimer asked;
  ASSERT_TRUE(DesktopSession::waitFor([&] {
    const QByteArray held = clipboard();
    if (held == "a b c") return true;
    if (!asked.isValid() || asked.elapsed() > 1000) {
      if (!asked.isValid() || held.endsWith("a b c.txt")) session.xdotool({"key", "F2"});
      session.xdotool({"key", "ctrl+c"});
      asked.start();
    }
    return false;
  })) << "no rename field; the clipboard holds "
      << clipboard().constData();
  const qsizetype answered = queriesAnswered();
  const qsizetype grabbed = deletesGrabbed();
  session.xdotool({"key", "Home", "Delete", "Return"});
  ASSERT_TRUE(DesktopSession::waitFor([&] { return deletesGrabbed() > grabbed; }))
      << "the Delete was not captured";
  ASSERT_TRUE(DesktopSession::waitFor([&] { return queriesAnswered() > answered; }));
  // A Delete sent on lands within moments; the file manager's own Bin is ours too.
  EXPECT_FALSE(
      DesktopSession::waitFor([&] { return entries(odd).size() < kOddNames.size(); }, 3000))
      << "the file manager binned " << entries(binFiles()).join(", ").toStdString();
  EXPECT_EQ(ledgerCount(), ledgerBefore);
}

INSTANTIATE_TEST_SUITE_P(FileManagers, InlineRename,
                         testing::Values(FileManagerCase{"caja", "Caja"},
                                         FileManagerCase{"nemo", "Nemo"}),
                         [](const auto& info) { return caseName(info.param.program); });

// Where the capture must not run, nobody holds Delete even with the file manager in front.
struct NoGrab {
  const char* name;
  bool capture;
  const char* sessionType;
};

void PrintTo(const NoGrab& row, std::ostream* os) { *os << row.name; }

class FileManagerWithoutCapture : public FileManagerCapture,
                                  public testing::WithParamInterface<NoGrab> {};

// The file manager has had the focus through a whole Select by Pattern when Delete is pressed,
// longer than a capture takes to grab it (see above); the key reaching the file manager is
// the proof that nothing held it.
TEST_P(FileManagerWithoutCapture, HoldsNoGrab) {
  startEmberpot(GetParam().capture, QString::fromLatin1(GetParam().sessionType));
  startFileManager();
  select(QStringLiteral("burn*"));
  EXPECT_FALSE(test::deleteKeyGrabbed(session.display()));
  session.xdotool({"key", "Delete"});
  // The file manager's own Delete shows that the key reached it: Thunar without a trash service
  // (gvfs) asks before deleting for good, and the question is turned down; with one, it moves
  // the selection to the Trash itself, and Emberpot records nothing.
  const auto thunarsOwn = [&] {
    return entries(folder) == QStringList{"keep-1.txt", "keep-2.txt"};
  };
  ASSERT_TRUE(DesktopSession::waitFor([&] { return thunarsOwn() || fileManagerQuestionShown(); }))
      << "the file manager's own Delete";
  EXPECT_FALSE(test::deleteKeyGrabbed(session.display()));
  if (!thunarsOwn()) {
    session.xdotool({"key", "Escape"});
    EXPECT_EQ(entries(folder), kAll);
  }
  EXPECT_EQ(ledgerCount(), ledgerBefore);
}

INSTANTIATE_TEST_SUITE_P(Sessions, FileManagerWithoutCapture,
                         testing::Values(NoGrab{"SettingOff", false, "x11"},
                                         NoGrab{"Wayland", true, "wayland"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
