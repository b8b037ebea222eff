// Starting at login through the XDG autostart entry, and how entries name the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/linux/SelfCommand.h"
#include "platform/linux/XdgAutostart.h"
#include "support/TempHome.h"
#include "support/WithinBound.h"

namespace emberpot {
namespace {

using test::readFile;
using test::tempHome;
using test::withinBound;
using test::writeFile;

// Gives each test a fresh temporary folder holding a user config root and a system-wide root.
// Neither subfolder is created here, so a test that needs a file or folder in place must make it
// first.
class Autostart : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QString config() const { return m_dir.filePath(QStringLiteral("config")); }
  QString system() const { return m_dir.filePath(QStringLiteral("xdg")); }
  QString systemEntry() const {
    return system() + QStringLiteral("/autostart/org.emberpot.Emberpot.desktop");
  }

  // Must stay declared before `login`: members are initialised in declaration order, and the
  // initialiser of `login` calls config() and system(), which both read m_dir.
  QTemporaryDir m_dir{tempHome() + QStringLiteral("/autostart-XXXXXX")};
  XdgAutostart login{config(), {system()}, QStringLiteral("emberpot")};
};

TEST_F(Autostart, TheEntrysPresenceIsTheState) {
  // The spy has to exist before the first setEnabled(), or the signal for the first change would
  // be missed and the count below would be 1.
  QSignalSpy changed(&login, &LoginItem::enabledChanged);
  EXPECT_FALSE(login.isEnabled());
  ASSERT_TRUE(login.setEnabled(true));
  EXPECT_TRUE(login.isEnabled());
  EXPECT_EQ(login.entryPath(),
            config() + QStringLiteral("/autostart/org.emberpot.Emberpot.desktop"));
  const QByteArray entry = readFile(QFile::encodeName(login.entryPath()));
  // The newlines on both sides pin the whole line: an extra argument after `--autostart` would
  // fail, and so would a match inside another key such as TryExec.
  EXPECT_TRUE(entry.contains("\nExec=emberpot --autostart\n")) << entry.constData();
  EXPECT_TRUE(entry.startsWith("[Desktop Entry]\nType=Application\n"));

  ASSERT_TRUE(login.setEnabled(true));  // again: no change, no signal
  ASSERT_TRUE(login.setEnabled(false));
  EXPECT_FALSE(login.isEnabled());
  EXPECT_FALSE(QFileInfo::exists(login.entryPath()));
  // Four calls so far would be wrong to expect here: on, on again and off are three successful
  // calls, but only the first and the last change the state, so two signals carry true and then
  // false.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(changed.at(0).at(0).toBool(), true);
  EXPECT_EQ(changed.at(1).at(0).toBool(), false);

  // Another instance reads the same state from the disk.
  ASSERT_TRUE(login.setEnabled(true));
  EXPECT_TRUE(XdgAutostart(config(), {system()}, QStringLiteral("emberpot")).isEnabled());
}

TEST_F(Autostart, AnEntrySwitchedOffByAnotherToolCountsAsOff) {
  // In both forms the user's file is there, so its mere presence is not enough to count as on; the
  // keys inside are read too.
  for (const QByteArray& off :
       {QByteArray("Hidden=true"), QByteArray("X-GNOME-Autostart-enabled=false")}) {
    ASSERT_TRUE(
        writeFile(login.entryPath(),
                  "[Desktop Entry]\nType=Application\nExec=emberpot --autostart\n" + off + "\n"));
    EXPECT_FALSE(login.isEnabled()) << off.constData();
    // Turning it on has to rewrite a file that already exists. An implementation that stopped on
    // finding one would leave the switched-off key in place and fail the next check.
    ASSERT_TRUE(login.setEnabled(true));
    EXPECT_TRUE(login.isEnabled()) << off.constData();
  }
}

TEST_F(Autostart, ASystemWideEntryIsHiddenForThisUserRatherThanRemoved) {
  ASSERT_TRUE(
      writeFile(systemEntry(), "[Desktop Entry]\nType=Application\nExec=emberpot --autostart\n"));
  EXPECT_TRUE(login.isEnabled());
  // Deleting the user's entry cannot switch this off, as there is none and the system's would
  // still start the program. A user entry of the same file name takes precedence over the
  // system's, so one with Hidden=true is written instead.
  ASSERT_TRUE(login.setEnabled(false));
  EXPECT_FALSE(login.isEnabled());
  EXPECT_TRUE(readFile(QFile::encodeName(login.entryPath())).contains("\nHidden=true\n"));
  EXPECT_TRUE(QFileInfo::exists(systemEntry()));
  // Turning it on again must undo that Hidden=true, which would otherwise go on masking the
  // system's entry.
  ASSERT_TRUE(login.setEnabled(true));
  EXPECT_TRUE(login.isEnabled());
}

TEST_F(Autostart, ALinkInThePlaceOfTheEntryIsReplacedNotWrittenThrough) {
  const QString target = m_dir.filePath(QStringLiteral("precious.txt"));
  ASSERT_TRUE(writeFile(target, "mine"));
  // The autostart folder does not exist yet, and making a link does not create its parent folders.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(login.entryPath()).absolutePath()));
  ASSERT_TRUE(QFile::link(target, login.entryPath()));
  ASSERT_TRUE(login.setEnabled(true));
  EXPECT_FALSE(QFileInfo(login.entryPath()).isSymLink());
  ASSERT_TRUE(login.setEnabled(false));
  // Checked after both calls, so it covers the two ways to harm the target: writing the entry
  // through the link when turning on, and following the link when turning off.
  EXPECT_EQ(readFile(QFile::encodeName(target)), "mine");
}

TEST_F(Autostart, AFolderThatCannotBeWrittenGivesAReasonAndChangesNothing) {
  // A plain file named `autostart` keeps the folder from being created whoever runs the test,
  // whereas permission bits would not stop root.
  ASSERT_TRUE(
      writeFile(config() + QStringLiteral("/autostart"), "a file where the folder should be"));
  const auto result = login.setEnabled(true);
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.error().startsWith(
      QLatin1String("Emberpot can't change whether it starts at login: ")))
      << result.error().toStdString();
  EXPECT_FALSE(login.isEnabled());
}

// A FIFO in place of an entry (or at the end of a link there) starts nothing, and looking at it
// never waits for a writer: the Settings page reads the state as it opens. The user's own
// strange object is left where it is, with the reason.
TEST_F(Autostart, AnEntryThatIsNotAFileIsOffAndLookingAtItNeverWaits) {
  const QString fifo = m_dir.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(login.entryPath()).absolutePath()));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(systemEntry()).absolutePath()));
  const QByteArray entry = QFile::encodeName(login.entryPath());
  const struct {
    const char* what;
    QString place;  // where the FIFO is put
    bool link;      // a link to it rather than the FIFO itself
    bool refused;   // turning it on is refused, leaving the FIFO there
  } cases[] = {
      {"the user's entry", login.entryPath(), false, true},
      {"a link to it as the user's entry", login.entryPath(), true, false},
      {"the system's entry", systemEntry(), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left; a missing file is fine, so the results are ignored.
    // Without this, the regular user entry written in the second case would take precedence over
    // the system's FIFO in the third, which would then test nothing.
    QFile::remove(login.entryPath());
    QFile::remove(systemEntry());
    const QByteArray place = QFile::encodeName(c.place);
    // symlink() and mkfifo() both return 0 on success, so one assertion serves either way of
    // setting up the place.
    ASSERT_EQ(c.link ? symlink(QFile::encodeName(fifo).constData(), place.constData())
                     : mkfifo(place.constData(), 0600),
              0);
    const QList<QByteArray> fifos{QFile::encodeName(fifo), place};
    const auto enabled = withinBound([&] { return login.isEnabled(); }, fifos);
    // An empty optional means the call did not return within the bound, so this must be checked
    // before the result is dereferenced.
    ASSERT_TRUE(enabled.has_value()) << "waited for a writer";
    EXPECT_FALSE(*enabled);

    const auto turnedOn = withinBound([&] { return login.setEnabled(true); }, fifos);
    ASSERT_TRUE(turnedOn.has_value()) << "waited for a writer";
    struct stat st {};
    // lstat() describes the entry itself and does not follow a link. In the link case a regular
    // file here therefore proves that the link was replaced, not that something was written behind
    // it.
    ASSERT_EQ(lstat(entry.constData(), &st), 0);
    // Only a FIFO that is itself the user's entry is refused. A link to one is replaced by a
    // regular file, and a FIFO in the system's place is left alone while a new user entry
    // overrides it.
    if (c.refused) {
      ASSERT_FALSE(*turnedOn);
      EXPECT_EQ(turnedOn->error(),
                QStringLiteral("Emberpot can't change whether it starts at login: %1 is not a "
                               "regular file.")
                    .arg(login.entryPath()));
      EXPECT_TRUE(S_ISFIFO(st.st_mode));
    } else {
      EXPECT_TRUE(*turnedOn) << turnedOn->error().toStdString();
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_TRUE(login.isEnabled());
    }
  }
}

// Two layers of escaping meet in Exec. For the path /opt/a\b/emberpot, quoting the argument
// doubles the backslash to two, and the string escaping of desktop files doubles those to four.
// TryExec gets the second layer only, hence two. A space needs the quotes but no backslash, and a
// plain path is left unquoted.
TEST(LoginEntry, QuotesAProgramPathForTheExecKeyAndNamesItInTryExec) {
  // TryExec is a plain string (no Exec quoting): once the program is gone, runners skip the entry.
  const struct {
    const char* program;
    const char* exec;
    const char* tryExec;
  } cases[] = {
      {"emberpot", "Exec=emberpot --autostart", "TryExec=emberpot"},
      {"/home/me/.local/bin/emberpot", "Exec=/home/me/.local/bin/emberpot --autostart",
       "TryExec=/home/me/.local/bin/emberpot"},
      {"/opt/my apps/emberpot", "Exec=\"/opt/my apps/emberpot\" --autostart",
       "TryExec=/opt/my apps/emberpot"},
      {"/opt/$x \"q\"/emberpot", "Exec=\"/opt/\\\\$x \\\\\"q\\\\\"/emberpot\" --autostart",
       "TryExec=/opt/$x \"q\"/emberpot"},
      {"/opt/a\\b/emberpot", "Exec=\"/opt/a\\\\\\\\b/emberpot\" --autostart",
       "TryExec=/opt/a\\\\b/emberpot"},
  };
  for (const auto& c : cases) {
    const QByteArray entry = XdgAutostart::entry(QString::fromUtf8(c.program));
    // The leading newline matters: "Exec=" is also the tail of "TryExec=", so without it the text
    // could be found in the wrong key.
    EXPECT_TRUE(entry.contains(QByteArray("\n") + c.exec + "\n")) << c.program << "\n"
                                                                  << entry.constData();
    EXPECT_TRUE(entry.contains(QByteArray("\n") + c.tryExec + "\n")) << c.program << "\n"
                                                                     << entry.constData();
  }
}

TEST(SelfCommand, NamesTheProgramWhenThePathFindsThisVeryBinary) {
  QTemporaryDir dir(tempHome() + QStringLiteral("/self-XXXXXX"));
  const QString bin = dir.filePath(QStringLiteral("bin")),
                other = dir.filePath(QStringLiteral("other"));
  for (const QString& folder : {bin, other}) {
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/emberpot"), "#!/bin/sh\n"));
    // The lookup along the path considers executable files only, so both copies need the execute
    // bit to compete.
    ASSERT_TRUE(QFile::setPermissions(folder + QStringLiteral("/emberpot"),
                                      QFile::ReadOwner | QFile::ExeOwner));
  }
  const QString self = bin + QStringLiteral("/emberpot");
  // The short name is used only if looking it up leads back to `self`. With `other` first it would
  // start a different program, and with neither folder listed it would not find this one, so both
  // of those give the full path.
  EXPECT_EQ(SelfCommand::program(self, bin + QStringLiteral(":/usr/bin")),
            QStringLiteral("emberpot"));
  EXPECT_EQ(SelfCommand::program(self, other + QStringLiteral(":") + bin), self)
      << "another emberpot comes first";
  EXPECT_EQ(SelfCommand::program(self, QStringLiteral("/usr/bin")), self);
}

}  // namespace
}  // namespace emberpot
