// "Feed to Emberpot" for Thunar and Nautilus, kept per user: merging into uca.xml without
// losing the user's own actions, refusing broken files, and taking ours away again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "platform/linux/ThunarAccels.h"
#include "platform/linux/ThunarActions.h"
#include "platform/linux/UserFileManagerActions.h"
#include "support/TempHome.h"
#include "support/WithinBound.h"

namespace emberpot {
namespace {

using test::readFile;
using test::tempHome;
using test::writeFile;

// A user's file as Thunar writes it, with two actions of their own.
const QByteArray kUserActions =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<actions>\n"
    "<action>\n"
    "\t<icon>utilities-terminal</icon>\n"
    "\t<name>Open Terminal Here</name>\n"
    "\t<unique-id>1700000000000001-1</unique-id>\n"
    "\t<command>exo-open --working-directory %f --launch TerminalEmulator</command>\n"
    "\t<description>Ëxample with &lt;markup&gt; &amp; accents</description>\n"
    "\t<patterns>*</patterns>\n"
    "\t<startup-notify/>\n"
    "\t<directories/>\n"
    "</action>\n"
    "<!-- kept by hand -->\n"
    "<action>\n"
    "\t<icon>edit-find</icon>\n"
    "\t<name>Search</name>\n"
    "\t<unique-id>1700000000000002-2</unique-id>\n"
    "\t<command>catfish --path=%f</command>\n"
    "\t<description>Search for files</description>\n"
    "\t<patterns>*</patterns>\n"
    "\t<directories/>\n"
    "</action>\n"
    "</actions>\n";

// The id comes from UserFileManagerActions::kThunarId, not from a literal, so what these tests
// merge by hand and what the installer writes can be checked against the same kFeed entry.
ThunarActions::Action ours() {
  return {UserFileManagerActions::kThunarId, QStringLiteral("Feed to Emberpot"),
          QStringLiteral("Feed"), QStringLiteral("org.emberpot.Emberpot"),
          QStringLiteral("emberpot %F")};
}

// Each action of a uca.xml as "unique-id=command", in file order.
QStringList actionsIn(const QByteArray& xml) {
  QStringList out;
  QXmlStreamReader reader(xml);
  // The id is held until the command turns up, so the helper relies on unique-id standing before
  // command inside an action. In the other order a command would be listed under the id of the
  // action before it.
  QString id;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    // readElementText() leaves the reader on the closing tag, whose name is still unique-id, so
    // the next test does not match by accident.
    if (reader.name() == u"unique-id") id = reader.readElementText();
    if (reader.name() == u"command") out << id + QLatin1Char('=') + reader.readElementText();
  }
  // atEnd() is also true after a parse error, so the loop ends quietly on broken XML with a
  // partial list; this check turns that into a failure. It has to be EXPECT, since ASSERT cannot
  // be used in a function that returns a value.
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n"
                                  << xml.toStdString();
  return out;
}

const QString kTerminal =
    QStringLiteral("1700000000000001-1=exo-open --working-directory %f --launch TerminalEmulator");
const QString kSearch = QStringLiteral("1700000000000002-2=catfish --path=%f");
// Must agree with the command in ours() and with the default program of the UserActions fixture.
// Change one and the others have to follow.
const QString kFeed = UserFileManagerActions::kThunarId + QStringLiteral("=emberpot %F");

TEST(ThunarActions, AddsOursOnceAndKeepsEveryByteOfTheUsersActions) {
  const auto once = ThunarActions::withAction(kUserActions, ours());
  ASSERT_TRUE(once) << once.error().toStdString();
  // The order matters here: a new action goes behind the user's own.
  EXPECT_EQ(actionsIn(*once), (QStringList{kTerminal, kSearch, kFeed}));
  // The user's part is untouched, comments, entities and accents included.
  EXPECT_TRUE(once->startsWith(kUserActions.left(kUserActions.lastIndexOf("</actions>"))));

  // Merging again must give the same bytes, not merely the same actions, or the file would change
  // with each install.
  const auto twice = ThunarActions::withAction(*once, ours());
  ASSERT_TRUE(twice);
  EXPECT_EQ(*twice, *once);

  const auto removed = ThunarActions::withoutAction(*twice, UserFileManagerActions::kThunarId);
  ASSERT_TRUE(removed);
  // Whatever whitespace came in with our action has to go out with it, because the comparison is
  // with the original bytes.
  EXPECT_EQ(*removed, kUserActions);
}

TEST(ThunarActions, ReplacesAnOlderCopyOfOursWhereItStandsAndDropsDuplicates) {
  ThunarActions::Action old = ours();
  // The id stays the same and the command differs, so a match by command would miss this copy and
  // leave two of ours.
  old.command = QStringLiteral("/opt/old/emberpot %F");
  QByteArray xml = *ThunarActions::withAction(kUserActions, old);
  // A duplicate, as a hand edit might leave, first in the file.
  xml.replace("<actions>\n", "<actions>\n<action><unique-id>" +
                                 UserFileManagerActions::kThunarId.toUtf8() +
                                 "</unique-id><command>stale %F</command></action>\n");
  const auto merged = ThunarActions::withAction(xml, ours());
  ASSERT_TRUE(merged);
  // The ids went in as ours, 1700000000000001-1, 1700000000000002-2, ours. The stale copy at the
  // front is gone and the new command stands at the end, so the later of the two places is the one
  // kept.
  EXPECT_EQ(actionsIn(*merged), (QStringList{kTerminal, kSearch, kFeed}));
}

TEST(ThunarActions, NewFileHoldsJustOurs) {
  // No bytes, blank text and a self-closed root all count as an empty list of actions. The first
  // two are not well-formed XML, so they have to be accepted before the check that refuses the
  // broken files below.
  for (const QByteArray& empty :
       {QByteArray(), QByteArray(" \n\t"), QByteArray("<?xml version=\"1.0\"?>\n<actions/>\n")}) {
    const auto made = ThunarActions::withAction(empty, ours());
    ASSERT_TRUE(made);
    EXPECT_EQ(actionsIn(*made), QStringList{kFeed});
  }
}

TEST(ThunarActions, NamesWithMarkupAreEscaped) {
  ThunarActions::Action action = ours();
  action.command = QStringLiteral("'/opt/a&b <c>/emberpot' %F");
  const auto made = ThunarActions::withAction({}, action);
  ASSERT_TRUE(made);
  // The reader decodes entities, so equality shows that the command survives being escaped and
  // read back. A raw & or < would instead trip the error check in actionsIn().
  EXPECT_EQ(actionsIn(*made),
            QStringList{UserFileManagerActions::kThunarId + "='/opt/a&b <c>/emberpot' %F"});
}

// The name becomes part of the test's name, where GoogleTest takes letters, digits and underscores
// and no spaces. The reason is a fragment of the message, so a case need not spell out the
// parser's own wording.
struct BrokenCase {
  const char* name;
  QByteArray xml;
  const char* reason;
};

class ThunarBrokenFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ThunarBrokenFile, IsRefusedWithTheReason) {
  const auto added = ThunarActions::withAction(GetParam().xml, ours());
  ASSERT_FALSE(added);
  EXPECT_TRUE(added.error().contains(QLatin1String(GetParam().reason)))
      << added.error().toStdString();
  // Removal has to refuse the same input: rewriting a file that could not be parsed would lose
  // whatever the parser did not reach.
  EXPECT_FALSE(ThunarActions::withoutAction(GetParam().xml, UserFileManagerActions::kThunarId));
}

// The first 200 bytes of kUserActions end inside the command of the first action, so that case
// breaks off with three elements open. In NotUtf8 the tags are balanced and the bytes 0xff 0xfe,
// which do not occur in UTF-8, are the sole reason to refuse.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThunarBrokenFile,
    ::testing::Values(
        BrokenCase{"Truncated", kUserActions.left(200), "not well-formed XML (line"},
        BrokenCase{"UnclosedTag", "<actions><action><name>x</action></actions>", "not well-formed"},
        BrokenCase{"OtherRoot", "<?xml version=\"1.0\"?>\n<menu><action/></menu>\n",
                   "<menu>, not <actions>"},
        BrokenCase{"NotUtf8", "<actions><action><name>\xff\xfe</name></action></actions>",
                   "not UTF-8"},
        BrokenCase{"TextOnly", "Open Terminal Here", "not well-formed"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Thunar's keys ----

// The start of a file Thunar wrote itself: its defaults commented out, one key the user changed.
const QByteArray kThunarAccels =
    "; thunar GtkAccelMap rc-file         -*- scheme -*-\n"
    "; this file is an automated accelerator map dump\n"
    ";\n"
    "; (gtk_accel_path \"<Actions>/ThunarStandardView/move-to-trash\" \"Delete\")\n"
    "(gtk_accel_path \"<Actions>/ThunarWindow/toggle-split-view\" \"F3\")\n"
    "; (gtk_accel_path \"<Actions>/ThunarActions/uca-action-1700000000000001-1\" \"\")\n";

// The path is written out in full instead of being built with actionPath(), so that the test below
// can hold actionPath() to it.
const ThunarAccels::Binding kOurKey{
    QStringLiteral("<Actions>/ThunarActions/uca-action-org.emberpot.Emberpot.feed"),
    QStringLiteral("Delete")};

TEST(ThunarAccels, ReadsTheBindingsInForceAndNotTheCommentedDefaults) {
  // The added line tests three edges at once: an escaped quote inside the path, an empty key, and
  // a last line without a newline.
  const auto read =
      ThunarAccels::bindings(kThunarAccels + "(gtk_accel_path \"<A>/q\\\"uote\" \"\")");
  ASSERT_TRUE(read.has_value()) << read.error().toStdString();
  // An empty key is still reported as a binding. The installer's tests depend on that difference,
  // since a line with no key means something other than no line.
  EXPECT_EQ(*read, (QList<ThunarAccels::Binding>{{"<Actions>/ThunarWindow/toggle-split-view", "F3"},
                                                 {"<A>/q\"uote", ""}}));
  EXPECT_EQ(ThunarAccels::actionPath(UserFileManagerActions::kThunarId), kOurKey.path);
}

TEST(ThunarAccels, OurLineIsAddedAtTheEndAndTakenAwayAloneLeavingEveryOtherByte) {
  const QByteArray ourLine =
      "(gtk_accel_path \"<Actions>/ThunarActions/uca-action-org.emberpot.Emberpot.feed\" "
      "\"Delete\")";
  EXPECT_EQ(ThunarAccels::line(kOurKey), ourLine);
  // The three starts are an empty file, one that ends in a newline, and one whose last newline was
  // cut off. In the last, ours must not be glued to the end of the user's comment, where it would
  // be commented out too.
  for (const QByteArray& before : {QByteArray(), kThunarAccels, kThunarAccels.chopped(1)}) {
    SCOPED_TRACE(before.toStdString());
    const auto with = ThunarAccels::withBinding(before, kOurKey);
    ASSERT_TRUE(with.has_value());
    EXPECT_TRUE(with->startsWith(before));
    // The second half covers the empty start, where no line comes before ours and so no newline
    // does either.
    EXPECT_TRUE(with->endsWith("\n" + ourLine + "\n") || *with == ourLine + "\n");
    const auto without = ThunarAccels::withoutBinding(*with, kOurKey);
    ASSERT_TRUE(without.has_value());
    // Compared without outer whitespace, because the newline put after an unfinished last line may
    // stay behind once ours is gone.
    EXPECT_EQ(without->trimmed(), before.trimmed());
  }
  // A key the user gave our action, and Thunar's commented line for it, are not ours to take.
  const QByteArray users = kThunarAccels + "; " + ourLine + "\n" + "(gtk_accel_path \"" +
                           kOurKey.path.toUtf8() + "\" \"F12\")\n";
  // A line is taken away only if both path and key match: this one has our path but F12 instead of
  // Delete, so the text comes back unchanged.
  EXPECT_EQ(ThunarAccels::withoutBinding(users, kOurKey), users);
}

TEST(ThunarAccels, AFileThunarWouldNotHaveWrittenIsRefusedWithTheLine) {
  const struct {
    const char* name;
    QByteArray text;
    const char* reason;
  } cases[] = {
      {"Junk", kThunarAccels + "<?xml version=\"1.0\"?>\n", "line 7 is not a key binding"},
      {"Unclosed", "(gtk_accel_path \"<A>/x\" \"F3\"\n", "line 1 is not a key binding"},
      {"Unquoted", "(gtk_accel_path <A>/x F3)\n", "line 1 is not a key binding"},
      {"Latin1", "; caf\xe9\n", "it is not UTF-8 text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reason is compared whole and names no file; the installer puts the path in front of it,
    // as the test of a corrupt keys file shows.
    EXPECT_EQ(ThunarAccels::withBinding(c.text, kOurKey).error(), c.reason);
    EXPECT_EQ(ThunarAccels::withoutBinding(c.text, kOurKey).error(), c.reason);
  }
}

// ---- the installer on a user's folders ----

class UserActions : public ::testing::Test {
 protected:
  // The folders are named here but not created, so a test starts from a home in which neither file
  // manager has left anything. A test that needs a folder or file makes it.
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    config = m_dir.filePath(QStringLiteral("config"));
    data = m_dir.filePath(QStringLiteral("data"));
    system = m_dir.filePath(QStringLiteral("xdg"));
  }
  // Each call builds a new object, so nothing is remembered between an install and a removal
  // except what is in the files, as with separate runs of the program.
  UserFileManagerActions actions(const QString& program = QStringLiteral("emberpot")) const {
    return UserFileManagerActions(config, data, {system}, program);
  }
  QByteArray uca() const { return readFile(QFile::encodeName(actions().thunarFile())); }
  QByteArray script() const { return readFile(QFile::encodeName(actions().nautilusScript())); }

  // GoogleTest makes a new fixture for each test, so each gets its own folder, which QTemporaryDir
  // deletes with its contents when the fixture goes.
  QTemporaryDir m_dir{tempHome() + QStringLiteral("/actions-XXXXXX")};
  QString config, data, system;
};

TEST_F(UserActions, FreshHomeGetsBothAndRemovalTakesThemAway) {
  const UserFileManagerActions::Report report = actions().install();
  EXPECT_TRUE(report.ok()) << report.problems.join('\n').toStdString();
  EXPECT_EQ(report.done.size(), 4) << "Thunar and its key, the Nautilus script and its key";
  EXPECT_EQ(actionsIn(uca()), QStringList{kFeed});
  EXPECT_EQ(actions().nautilusScript(),
            data + QStringLiteral("/nautilus/scripts/Feed to Emberpot"));
  EXPECT_TRUE(script().startsWith("#!/bin/sh\n"));
  // The -- ends the options, so that a selected file whose name begins with a dash is still passed
  // on as a file.
  EXPECT_TRUE(script().contains("\nexec emberpot -- \"$@\"\n"));
  EXPECT_TRUE(QFileInfo(actions().nautilusScript()).isExecutable());

  const UserFileManagerActions::Report removed = actions().remove();
  EXPECT_TRUE(removed.ok());
  // actionsIn() also fails on text that is not well-formed, so what removal leaves must still be
  // an XML document, now without actions.
  EXPECT_EQ(actionsIn(uca()), QStringList{});
  EXPECT_FALSE(QFileInfo::exists(actions().nautilusScript()));
  // Nothing left to take away is not a failure.
  EXPECT_TRUE(actions().remove().ok());
}

// Nautilus gives scripts keys of its own; ours gets F12 where nothing has it, and the user's
// lines stay as they were, through install and removal.
TEST_F(UserActions, NautilusGetsAFreeKeyForTheScriptAndKeepsTheUsersKeys) {
  const QString accels = actions().nautilusAccels();
  EXPECT_EQ(accels, config + QStringLiteral("/nautilus/scripts-accels"));
  // There is no newline at the end, so one must be added before our line. Control with F12 is a
  // different key from F12 alone and must not count as taken.
  const QByteArray users = "; my keys\nF4 Terminal\n<Control>F12 Resize";
  const struct {
    const char* name;
    QByteArray before;
    QByteArray after;  // after install
  } cases[] = {
      {"Fresh", "", "F12 Feed to Emberpot\n"},
      {"UsersKeysKept", users, users + "\nF12 Feed to Emberpot\n"},
      {"F12Taken", "F12 Terminal\n", "F12 Terminal\n"},
      {"UsersKeyForOurs", "F9 Feed to Emberpot\n", "F9 Feed to Emberpot\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case without the file, so "Fresh" tests a missing file and not an empty one.
    QFile::remove(accels);
    if (!c.before.isEmpty()) {
      ASSERT_TRUE(writeFile(accels, c.before));
    }
    const UserFileManagerActions::Report report = actions().install();
    // Holds for "F12Taken" as well: finding the key in use is not a failure of the install.
    EXPECT_TRUE(report.ok()) << report.problems.join('\n').toStdString();
    EXPECT_EQ(readFile(QFile::encodeName(accels)), c.after);
    EXPECT_TRUE(actions().install().ok());
    EXPECT_EQ(readFile(QFile::encodeName(accels)), c.after) << "once, however often";
    EXPECT_TRUE(actions().remove().ok());
    // In "UsersKeyForOurs" the F9 line is expected to outlive the removal, although it names our
    // script: it is the user's line, not the one install writes.
    EXPECT_EQ(readFile(QFile::encodeName(accels)).trimmed(), c.before.trimmed());
  }
}

// Thunar gives our action Delete where the user has not given Delete, or our action, a key of
// their own; the file keeps every line of theirs through binding and unbinding.
TEST_F(UserActions, ThunarGetsDeleteForTheActionAndKeepsTheUsersKeys) {
  const QString accels = actions().thunarAccels();
  EXPECT_EQ(accels, config + QStringLiteral("/Thunar/accels.scm"));
  const QByteArray ours = ThunarAccels::line(kOurKey) + "\n";
  const QByteArray deleteTaken =
      "(gtk_accel_path \"<Actions>/ThunarStandardView/delete\" \"Delete\")\n";
  const QByteArray usersKey = "(gtk_accel_path \"" + kOurKey.path.toUtf8() + "\" \"F9\")\n";
  // Our path with an empty key is how the file says that the user took the key away. It must not
  // be read as room for Delete, or the key would come back with each binding.
  const QByteArray noKey = "(gtk_accel_path \"" + kOurKey.path.toUtf8() + "\" \"\")\n";
  const struct {
    const char* name;
    QByteArray before;
    QByteArray after;  // after binding
    // What keysBound() should say afterwards. A key of the user's choosing on our action counts,
    // so F9 gives true, while the emptied line gives false.
    bool bound;
  } cases[] = {
      {"Fresh", "", ours, true},
      {"ThunarsOwnFile", kThunarAccels, kThunarAccels + ours, true},
      {"DeleteTakenByTheUser", deleteTaken, deleteTaken, false},
      {"UsersKeyForOurs", usersKey, usersKey, true},
      {"UserTookOursAway", noKey, noKey, false},
  };
  // Needed before the loop, because bindKeys() gives keys only to actions that are in place.
  ASSERT_TRUE(actions().addActions().ok());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(accels);
    if (!c.before.isEmpty()) {
      ASSERT_TRUE(writeFile(accels, c.before));
    }
    // With the script out of the way Nautilus has nothing to bind, so keysBound() answers for
    // Thunar alone. Otherwise F12 would make it true in the cases that expect false.
    QFile::rename(actions().nautilusScript(), actions().nautilusScript() + ".away");
    // Before binding, the user's F9 line is the one case in which our action already has a key.
    EXPECT_EQ(actions().keysBound(), c.before == usersKey);
    const UserFileManagerActions::Report report = actions().bindKeys();
    EXPECT_TRUE(report.ok()) << report.problems.join('\n').toStdString();
    EXPECT_EQ(readFile(QFile::encodeName(accels)), c.after);
    EXPECT_EQ(actions().keysBound(), c.bound);
    EXPECT_TRUE(actions().bindKeys().ok());
    EXPECT_EQ(readFile(QFile::encodeName(accels)), c.after) << "once, however often";
    EXPECT_TRUE(actions().unbindKeys().ok());
    EXPECT_EQ(readFile(QFile::encodeName(accels)).trimmed(), c.before.trimmed());
    // Puts the script back, so that the next case starts with both actions in place.
    QFile::rename(actions().nautilusScript() + ".away", actions().nautilusScript());
  }
}

// Keys go only to actions that are there, and the onboarding's "Add" gives none by itself.
TEST_F(UserActions, KeysFollowTheActionsAndAddingActionsBindsNone) {
  // With no actions installed this is a success that does nothing; it must not even create the two
  // key files.
  EXPECT_TRUE(actions().bindKeys().ok());
  EXPECT_FALSE(QFileInfo::exists(actions().thunarAccels()));
  EXPECT_FALSE(QFileInfo::exists(actions().nautilusAccels()));
  ASSERT_TRUE(actions().addActions().ok());
  EXPECT_FALSE(QFileInfo::exists(actions().thunarAccels()));
  EXPECT_FALSE(QFileInfo::exists(actions().nautilusAccels()));
  EXPECT_FALSE(actions().keysBound());
  ASSERT_TRUE(actions().bindKeys().ok());
  EXPECT_TRUE(actions().keysBound());
  EXPECT_EQ(readFile(QFile::encodeName(actions().nautilusAccels())), "F12 Feed to Emberpot\n");
  EXPECT_TRUE(actions().remove().ok());
  EXPECT_FALSE(actions().keysBound());
  // Ours was the sole line, so no text is left once it is taken out.
  EXPECT_EQ(readFile(QFile::encodeName(actions().thunarAccels())), "");
}

// A Thunar keys file it could not have written is left byte for byte, with the reason; the
// Nautilus key is still given.
TEST_F(UserActions, ACorruptThunarKeysFileIsLeftUntouchedWithAClearMessage) {
  // Breaks off inside a quoted path on the seventh line, which is the number the message has to
  // give.
  const QByteArray corrupt = kThunarAccels + "(gtk_accel_path \"<Actions>/x";
  ASSERT_TRUE(actions().addActions().ok());
  ASSERT_TRUE(writeFile(actions().thunarAccels(), corrupt));
  // Both calls run while the list is being built, before the first pass. The checks in the body
  // therefore see the files as they are after binding and unbinding.
  for (const auto& report : {actions().bindKeys(), actions().unbindKeys()}) {
    // One problem, not two: the fault in Thunar's file must not make the Nautilus half fail as
    // well.
    ASSERT_EQ(report.problems.size(), 1);
    EXPECT_EQ(report.problems.first(),
              QStringLiteral("Thunar: %1 was left as it is, because line 7 is not a key binding.")
                  .arg(actions().thunarAccels()));
    EXPECT_EQ(readFile(QFile::encodeName(actions().thunarAccels())), corrupt);
  }
  // Read after unbindKeys(), so a key given to the script by bindKeys() has been taken out again.
  EXPECT_EQ(readFile(QFile::encodeName(actions().nautilusAccels())), "");
}

// The onboarding's box for the keys: where the user's keys leave ours no room, it says so
// rather than unticking without a word.
TEST(UserActionsPort, KeysTheUserHasTakenAreNamedWhenNoneCouldBeGiven) {
  const std::unique_ptr<FileManagerActions> port =
      userFileManagerActions(QStringLiteral("emberpot"));
  // A second object for the same folders as the port. It supplies the file paths, which let the
  // test put the user's keys in place behind the port's back.
  const UserFileManagerActions actions =
      UserFileManagerActions::forUser(QStringLiteral("emberpot"));
  ASSERT_TRUE(port->install().isEmpty());
  ASSERT_TRUE(writeFile(actions.thunarAccels(),
                        "(gtk_accel_path \"<Actions>/ThunarStandardView/delete\" \"Delete\")\n"));
  ASSERT_TRUE(writeFile(actions.nautilusAccels(), "F12 Terminal\n"));
  // The port answers with a list of messages, and an empty list means success. Here both keys are
  // taken, so there is one message for each file manager, naming what holds the key.
  EXPECT_EQ(
      port->bindKeys(),
      (QStringList{"Thunar: Delete already runs <Actions>/ThunarStandardView/delete; “Feed to "
                   "Emberpot” has no "
                   "key there.",
                   "Nautilus: F12 already runs “Terminal”; “Feed to Emberpot” has no key there."}));
  EXPECT_FALSE(port->keysBound());
  // Emptying this file frees F12 while Delete stays taken in Thunar's, so exactly one of the two
  // keys can now be given.
  ASSERT_TRUE(writeFile(actions.nautilusAccels(), ""));
  EXPECT_EQ(port->bindKeys(), QStringList{}) << "one key given is enough to say nothing";
  EXPECT_TRUE(port->keysBound());
  EXPECT_TRUE(port->unbindKeys().isEmpty());
  EXPECT_FALSE(port->keysBound());
  // This test does not use the fixture's own folder, so it takes its actions away itself.
  EXPECT_TRUE(actions.remove().ok());
}

// What the onboarding's "Added" reads: ours in either file manager, and nobody else's script.
TEST_F(UserActions, InstalledSeesOursInEitherFileManager) {
  EXPECT_FALSE(actions().installed());
  ASSERT_TRUE(writeFile(actions().nautilusScript(), "#!/bin/sh\necho someone else's\n"));
  ASSERT_TRUE(writeFile(actions().thunarFile(), kUserActions));
  EXPECT_FALSE(actions().installed()) << "a script of the same name that is not ours";
  // Reports the foreign script as a problem but still does the Thunar half; one file manager does
  // not hold up the other.
  EXPECT_FALSE(actions().install().ok());
  EXPECT_TRUE(actions().installed()) << "Thunar has it even though the script was left alone";
  // The foreign script has to go first, or remove() would report it and not be ok.
  ASSERT_TRUE(QFile::remove(actions().nautilusScript()));
  EXPECT_TRUE(actions().remove().ok());
  EXPECT_FALSE(actions().installed());
  EXPECT_TRUE(actions().install().ok());
  // Writing the user's own text over uca.xml drops our action from Thunar, which leaves the script
  // as the one thing to find.
  ASSERT_TRUE(writeFile(actions().thunarFile(), kUserActions));
  EXPECT_TRUE(actions().installed()) << "the Nautilus script alone";
}

TEST_F(UserActions, UsersOwnActionsAreKeptAndOursAddedOnceAfterInstallingTwice) {
  ASSERT_TRUE(writeFile(actions().thunarFile(), kUserActions));
  // Mode 0600 is narrower than what a new file usually gets, so a rewrite that forgot to carry the
  // permissions over would show up below.
  ASSERT_TRUE(QFile::setPermissions(actions().thunarFile(), QFile::ReadOwner | QFile::WriteOwner));
  EXPECT_TRUE(actions().install().ok());
  EXPECT_TRUE(actions().install().ok());
  EXPECT_EQ(actionsIn(uca()), (QStringList{kTerminal, kSearch, kFeed}));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(actions().thunarFile()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the user's file keeps its permissions";

  EXPECT_TRUE(actions().remove().ok());
  // Two installs are undone by one removal, to the byte, because the second install added nothing.
  EXPECT_EQ(uca(), kUserActions);
}

TEST_F(UserActions, ACorruptFileIsLeftUntouchedWithAClearMessage) {
  // The 300 bytes end within the description of the first action, so an element, its action and
  // the root are all left open.
  const QByteArray corrupt = kUserActions.left(300);
  ASSERT_TRUE(writeFile(actions().thunarFile(), corrupt));
  for (const auto& report : {actions().install(), actions().remove()}) {
    ASSERT_EQ(report.problems.size(), 1);
    const QString problem = report.problems.first();
    EXPECT_TRUE(problem.contains(actions().thunarFile())) << problem.toStdString();
    EXPECT_TRUE(
        problem.contains(QLatin1String("was left as it is, because it is not well-formed XML")))
        << problem.toStdString();
    // Checked after both install() and remove() have run, since the list above is complete before
    // the loop begins.
    EXPECT_EQ(uca(), corrupt);
  }
}

TEST_F(UserActions, WithoutAFileOfTheirOwnTheSystemsActionsAreKept) {
  ASSERT_TRUE(writeFile(system + QStringLiteral("/Thunar/uca.xml"), kUserActions));
  EXPECT_TRUE(actions().install().ok());
  // The user had no file, yet all three actions are there: the new file starts from the system's.
  // With ours alone in it, the system's two would be missing from the user's list.
  EXPECT_EQ(actionsIn(uca()), (QStringList{kTerminal, kSearch, kFeed}));
  EXPECT_EQ(readFile(QFile::encodeName(system + QStringLiteral("/Thunar/uca.xml"))), kUserActions);
}

TEST_F(UserActions, ALinkedFileIsUpdatedThroughTheLinkThatStays) {
  const QString dotfiles = m_dir.filePath(QStringLiteral("dotfiles/uca.xml"));
  ASSERT_TRUE(writeFile(dotfiles, kUserActions));
  // QFile::link() does not create folders, so the one that holds the link must exist first.
  ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/Thunar")));
  ASSERT_TRUE(QFile::link(dotfiles, actions().thunarFile()));
  EXPECT_TRUE(actions().install().ok());
  // Renaming a new file over this path would replace the link with a plain file and leave the one
  // in dotfiles out of date. The write has to go to the target.
  EXPECT_TRUE(QFileInfo(actions().thunarFile()).isSymLink());
  EXPECT_EQ(actionsIn(readFile(QFile::encodeName(dotfiles))),
            (QStringList{kTerminal, kSearch, kFeed}));
}

TEST_F(UserActions, LinksThatLeadNowhereOrToSomethingElseAreNotWrittenThrough) {
  ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/Thunar")));
  // The targets are a missing file, a device and a folder. None is a regular file that could be
  // read and then rewritten.
  for (const QString& target :
       {m_dir.filePath(QStringLiteral("missing.xml")), QStringLiteral("/dev/null"), m_dir.path()}) {
    // Removes the link from the pass before and not what it points to.
    QFile::remove(actions().thunarFile());
    ASSERT_TRUE(QFile::link(target, actions().thunarFile()));
    const UserFileManagerActions::Report report = actions().install();
    ASSERT_EQ(report.problems.size(), 1) << target.toStdString();
    EXPECT_TRUE(report.problems.first().contains(QLatin1String("symbolic link")))
        << report.problems.first().toStdString();
    EXPECT_EQ(QFileInfo(actions().thunarFile()).symLinkTarget(),
              QFileInfo(target).absoluteFilePath());
  }
  // Opening a dangling link for writing would create its target, so the file must still be missing
  // at the end.
  EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("missing.xml"))));
}

TEST_F(UserActions, ANautilusScriptThatIsNotOursIsNeverReplacedOrRemoved) {
  // Also a shell script that passes on its arguments, so neither the first line nor the "$@" is
  // enough to take a script for ours.
  const QByteArray theirs = "#!/bin/sh\nmy-own-feeder \"$@\"\n";
  ASSERT_TRUE(writeFile(actions().nautilusScript(), theirs));
  for (const auto& report : {actions().install(), actions().remove()}) {
    ASSERT_EQ(report.problems.size(), 1);
    EXPECT_TRUE(report.problems.first().contains(QStringLiteral("is not Emberpot’s")));
    EXPECT_EQ(script(), theirs);
  }
}

// A FIFO where a file manager keeps its actions is never opened to be read (it would wait for a
// writer for good): the user's own is in the way and left there, with the reason; the system's
// counts as none.
TEST_F(UserActions, FifosWhereActionsAreKeptAreNeverWaitedOn) {
  const QString systemFile = system + QStringLiteral("/Thunar/uca.xml");
  const QString inTheWay =
      QStringLiteral("Thunar: %1 is not a regular file. Its custom actions were left as they are.")
          .arg(actions().thunarFile());
  const QString notOurs = QStringLiteral("Nautilus: %1 is not Emberpot’s; it was left alone.")
                              .arg(actions().nautilusScript());
  const struct {
    const char* what;
    QString fifo;
    QStringList problems;   // of install() and of remove(), in turn
    QStringList installed;  // in the user's uca.xml, when that is not the FIFO
  } cases[] = {
      {"the user's uca.xml", actions().thunarFile(), {inTheWay, inTheWay}, {}},
      {"the system's uca.xml", systemFile, {}, {kFeed}},
      {"the Nautilus script", actions().nautilusScript(), {notOurs, notOurs}, {kFeed}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left at the three paths, its FIFO included, and makes the
    // folders, since mkfifo() fails where the parent is missing.
    for (const QString& file : {actions().thunarFile(), systemFile, actions().nautilusScript()}) {
      QFile::remove(file);
      ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    }
    const QByteArray fifo = QFile::encodeName(c.fifo);
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // Run under a time bound, so that a wait on the FIFO shows up as an empty result and a failed
    // test instead of a run that hangs.
    const auto installed = test::withinBound([&] { return actions().install(); }, {fifo});
    ASSERT_TRUE(installed.has_value()) << "waited for a writer";
    // mid(0, 1) is install's message and mid(1) below is remove's. For the system's file the list
    // is empty and so are both parts, which means no complaint from either.
    EXPECT_EQ(installed->problems, c.problems.mid(0, 1));
    // In the first case uca() would itself open the FIFO and wait, so the test must not read it.
    if (c.fifo != actions().thunarFile()) {
      EXPECT_EQ(actionsIn(uca()), c.installed);
    }
    const auto removed = test::withinBound([&] { return actions().remove(); }, {fifo});
    ASSERT_TRUE(removed.has_value()) << "waited for a writer";
    EXPECT_EQ(removed->problems, c.problems.mid(1));
    struct stat st {};
    // lstat() looks at the entry without opening it, so this check cannot block, and it shows that
    // the FIFO was not replaced by a regular file.
    ASSERT_EQ(lstat(fifo.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  }
}

TEST_F(UserActions, AProgramOffThePathIsQuotedForEachFileManager) {
  // Has a space and an apostrophe, the two characters that break a command when it is pasted in as
  // it is.
  const QString program = QStringLiteral("/opt/my apps/it's/emberpot");
  EXPECT_TRUE(actions(program).install().ok());
  // The path goes in single quotes, and the apostrophe closes them, stands escaped, and opens them
  // again: it's becomes 'it'\''s'. The %F stays outside the quotes so that it is still seen as a
  // placeholder.
  EXPECT_EQ(actionsIn(uca()), QStringList{UserFileManagerActions::kThunarId +
                                          "='/opt/my apps/it'\\''s/emberpot' %F"});
  EXPECT_TRUE(script().contains("\nexec '/opt/my apps/it'\\''s/emberpot' -- \"$@\"\n"));
}

}  // namespace
}  // namespace emberpot
