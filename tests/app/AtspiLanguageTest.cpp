// The real emberpot read as a screen reader reads it: over AT-SPI, on the accessibility bus of a
// real at-spi2 bus launcher. Its onboarding and main window speak the session's language, and
// English where the session's language has no translation.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>

#include "AppProcess.h"
#include "support/PrivateXServer.h"

namespace {

// Each test builds its own accessibility stack: the base class's private session bus, an X server,
// and a launcher that hands out the address of a second bus. The fixture then polls that second
// bus, walking the accessibility tree and collecting object names until every expected text
// appears. Control goes to the app over the session bus, while its names are read back over the
// accessibility bus. The single test runs the app once per language, one instance after another,
// deleting the settings file between runs.
const QString kLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

// One object of the accessibility tree: its program's bus name and its path.
struct Node {
  QString service;
  QString path;
};

class AtspiLanguageTest : public AppProcess {
 protected:
  void SetUp() override {
    // GTEST_SKIP in the base only returns from the base's own SetUp, so the skip has to be checked
    // again here before going on.
    AppProcess::SetUp();
    if (IsSkipped()) return;
    if (!QFile::exists(kLauncher)) GTEST_SKIP() << "at-spi2-core is not installed";
    display = x.start();
    if (display.isEmpty()) GTEST_SKIP() << "Xvfb did not start";
    // Replaces the offscreen platform and the removed DISPLAY from the base. This must precede the
    // launcher's start, which gets a copy of env.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", display);
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    launcher.setProcessEnvironment(env);
    launcher.start(kLauncher, {"--launch-immediately"});
    ASSERT_TRUE(launcher.waitForStarted());
    static int tests = 0;
    // Qt registers connections by name for the whole process, so the counter keeps a later test
    // from picking up an earlier one's connection.
    name = QStringLiteral("atspi-test-%1").arg(++tests);
    session = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(QString::fromUtf8(address), name));
    ASSERT_TRUE(session->isConnected());
    QString a11yAddress;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const QDBusMessage reply = session->call(QDBusMessage::createMethodCall(
              "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
          a11yAddress = reply.arguments().value(0).toString();
          return !a11yAddress.isEmpty();
        },
        20000));
    a11y = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(a11yAddress, name + "-a11y"));
    ASSERT_TRUE(a11y->isConnected());
    QFile::remove(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf");
  }
  void TearDown() override {
    for (QProcess* p : running) p->kill();
    // Qt closes a connection once its last reference goes, so the handles are dropped before the
    // registered names. After an early skip the pointers are still null and reset does nothing.
    session.reset();
    a11y.reset();
    QDBusConnection::disconnectFromBus(name);
    QDBusConnection::disconnectFromBus(name + "-a11y");
    launcher.kill();
    launcher.waitForFinished();
    AppProcess::TearDown();
  }

  QList<Node> children(const Node& node) {
    QList<Node> out;
    const QDBusMessage reply = a11y->call(
        QDBusMessage::createMethodCall(node.service, node.path, kAccessible, "GetChildren"),
        QDBus::Block, 10000);
    if (reply.arguments().isEmpty()) return out;
    // The reply is an array of structures, each a bus name and an object path, and the begin and
    // end calls must mirror that nesting.
    const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
      Node child;
      QDBusObjectPath path;
      list.beginStructure();
      list >> child.service >> path;
      list.endStructure();
      child.path = path.path();
      out << child;
    }
    list.endArray();
    return out;
  }
  QString accessibleName(const Node& node) {
    QDBusMessage get = QDBusMessage::createMethodCall(node.service, node.path,
                                                      "org.freedesktop.DBus.Properties", "Get");
    get << kAccessible << QStringLiteral("Name");
    const QDBusMessage reply = a11y->call(get, QDBus::Block, 10000);
    // Properties.Get wraps its result in a D-Bus variant, hence the two unwrapping steps.
    return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
  }
  // Every name in the trees of the programs on the accessibility bus.
  QStringList names() {
    QStringList out;
    QList<Node> todo = children({"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"});
    // Walks breadth first: with roots A and B, where A has child C, the order is A, B, C. Visited
    // nodes aren't remembered, so the limit of 3000 is what ends a walk through a cycle.
    for (int seen = 0; !todo.isEmpty() && seen < 3000; ++seen) {
      const Node node = todo.takeFirst();
      out << accessibleName(node);
      todo << children(node);
    }
    return out;
  }
  // Whether every one of `texts` is read somewhere, within the time the app needs to show it.
  bool reads(const QStringList& texts, QStringList* last) {
    // Each poll walks the trees afresh and overwrites `last`, so after a timeout it holds the
    // final names for the failure message. A text must equal a whole name, and all texts must turn
    // up in the same walk.
    return QTest::qWaitFor(
        [&] {
          *last = names();
          for (const QString& text : texts)
            if (!last->contains(text)) return false;
          return true;
        },
        20000);
  }
  void showMainWindow() {
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.emberpot.Emberpot", "/org/emberpot/Emberpot",
                                       "org.freedesktop.Application", "ActivateAction");
    // ActivateAction takes the action name, a list of parameters and a map of platform data; both
    // containers must be sent even when empty.
    call << QString("show") << QVariantList() << QVariantMap();
    session->call(call, QDBus::Block, 20000);
  }

  emberpot::test::PrivateXServer x;
  QString display;
  QProcess launcher;
  QString name;
  // Held by pointer because QDBusConnection has no default constructor and the bus addresses are
  // known only during SetUp.
  std::unique_ptr<QDBusConnection> session;
  std::unique_ptr<QDBusConnection> a11y;
};

struct Session {
  const char* language;  // LANGUAGE, when set
  const char* lang;
  QStringList onboarding;
  QStringList window;
};

TEST_F(AtspiLanguageTest, AScreenReaderReadsTheSessionsLanguageOrEnglish) {
  const Session sessions[] = {
      {"de",
       "de_DE.UTF-8",
       {"Willkommen bei Emberpot", "Weiter"},
       {"Verlauf", "Erfolge", "Skins", "Einstellungen", "Bearbeiten", "Fenster", "Opfergaben",
        "verschlungen"}},
      // French 0 is singular: "0 sacrifice".
      {"fr",
       "fr_FR.UTF-8",
       {"Bienvenue dans Emberpot", "Continuer"},
       {"Historique", "Succès", "Apparences", "Paramètres", "Édition", "Fenêtre", "sacrifice",
        "dans le chaudron"}},
      {nullptr,
       "ja_JP.UTF-8",
       {"Welcome to Emberpot", "Continue"},
       {"History", "Achievements", "Skins", "Settings", "Edit", "Window", "sacrifices",
        "consumed"}},
  };
  for (const Session& s : sessions) {
    SCOPED_TRACE(s.lang);
    // A fresh copy per session keeps the LANGUAGE set for one from leaking into the next; with a
    // null language the inherited value stays.
    QProcessEnvironment language = env;
    if (s.language) language.insert("LANGUAGE", s.language);
    language.insert("LANG", s.lang);
    QProcess* app = start({}, language);
    QStringList read;
    EXPECT_TRUE(reads(s.onboarding, &read))
        << read.join(" | ").toStdString() << app->readAllStandardError().constData();
    showMainWindow();
    EXPECT_TRUE(reads(s.window, &read)) << read.join(" | ").toStdString();
    app->terminate();
    // The walk covers every program on the bus, so this instance must be gone before the next
    // starts, or its names could be mixed in. Its QProcess stays in `running` until TearDown
    // deletes it.
    ASSERT_TRUE(app->waitForFinished(20000));
    QFile::remove(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/Emberpot/Emberpot.conf");
  }
}

}  // namespace
