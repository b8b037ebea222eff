// The text-focus watch against stand-ins on a private bus of the test's own, which serves as
// both the session bus and the accessibility bus: the registry it must ask for focus events
// (and ask again when that registry fails or is replaced), and a program whose objects gain and
// lose the focus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QTest>
#include <optional>

#include "platform/linux/AtspiTextFocus.h"
#include "support/PrivateBus.h"

using namespace emberpot;

namespace {

// org.a11y.Bus: says where the accessibility bus is.
class BusLauncher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")

 public:
  QString address;

 public slots:
  QString GetAddress() { return address; }
};

// org.a11y.atspi.Registry: answers RegisterEvent, refuses it, or holds it unanswered.
class Registry : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.a11y.atspi.Registry")

 public:
  enum class Answer { Accept, Refuse, Hold };
  Answer answer = Answer::Accept;
  QStringList asked;     // every RegisterEvent that reached it
  QStringList accepted;  // the ones it took

 public slots:
  void RegisterEvent(const QString& event, const QDBusMessage& message) {
    asked << event;
    if (answer == Answer::Hold) {
      message.setDelayedReply(true);
      return;
    }
    if (answer == Answer::Refuse) {
      message.setDelayedReply(true);
      connection->send(message.createErrorReply(QDBusError::Failed, QStringLiteral("not yet")));
      answer = Answer::Accept;
      return;
    }
    accepted << event;
  }

 public:
  std::optional<QDBusConnection> connection;
};

// An accessible object of some program: its state set, as GetState reports it.
class Accessible : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.a11y.atspi.Accessible")

 public:
  QList<uint> state{0, 0};

 public slots:
  QList<uint> GetState() { return state; }
};

constexpr uint kEditable = 1u << AtspiTextFocus::kStateEditable;

class AtspiTextFocusTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test::PrivateBus::available()) GTEST_SKIP() << "dbus-daemon is not installed";
    address = bus.start();
    ASSERT_FALSE(address.isEmpty());

    launcher.address = address;
    QDBusConnection launcherBus = connect("launcher");
    ASSERT_TRUE(launcherBus.registerObject(QStringLiteral("/org/a11y/bus"), &launcher,
                                           QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(launcherBus.registerService(QStringLiteral("org.a11y.Bus")));

    QDBusConnection program = connect("program");
    for (auto* object : {&textField, &fileList}) {
      const QString path = object == &textField ? kTextField : kFileList;
      ASSERT_TRUE(program.registerObject(path, object, QDBusConnection::ExportAllSlots));
    }
    textField.state = {kEditable, 0};
  }

  void TearDown() override {
    watch.reset();
    for (const QString& name : names) QDBusConnection::disconnectFromBus(name);
  }

  QDBusConnection connect(const QString& role) {
    static int n = 0;
    const QString name = QStringLiteral("atspi-test-%1-%2").arg(role).arg(++n);
    names << name;
    return QDBusConnection::connectToBus(address, name);
  }

  // Puts a registry on the bus under the well-known name, on a connection of its own.
  QString serveRegistry(Registry& registry) {
    QDBusConnection bus = connect("registry");
    registry.connection = bus;
    EXPECT_TRUE(bus.registerObject(QStringLiteral("/org/a11y/atspi/registry"), &registry,
                                   QDBusConnection::ExportAllSlots));
    EXPECT_TRUE(bus.registerService(QStringLiteral("org.a11y.atspi.Registry")));
    return bus.name();
  }

  void startWatch() {
    watch = std::make_unique<AtspiTextFocus>(connect("session"));
    watch->start([this](bool editable) { reports << editable; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch->listening(); }));
  }

  // What a program sends when one of its objects gains or loses the focus.
  void focus(const QString& path, int gained) {
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << QStringLiteral("focused") << gained << 0 << QVariant::fromValue(QDBusVariant(0));
    QDBusConnection(names.at(1)).send(signal);
  }

  const QString kTextField = QStringLiteral("/org/a11y/atspi/accessible/7");
  const QString kFileList = QStringLiteral("/org/a11y/atspi/accessible/9");

  test::PrivateBus bus;
  QString address;
  QStringList names;
  BusLauncher launcher;
  Accessible textField;
  Accessible fileList;
  std::unique_ptr<AtspiTextFocus> watch;
  QList<bool> reports;
};

const QString kFocused = QStringLiteral("object:state-changed:focused");

TEST_F(AtspiTextFocusTest, AsksTheRegistryOnceWhenItAnswers) {
  Registry registry;
  serveRegistry(registry);
  startWatch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !registry.accepted.isEmpty(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(registry.asked, QStringList{kFocused});
}

TEST_F(AtspiTextFocusTest, AsksAgainWhenTheRegistryRefuses) {
  Registry registry;
  registry.answer = Registry::Answer::Refuse;
  serveRegistry(registry);
  startWatch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !registry.accepted.isEmpty(); }));
  EXPECT_EQ(registry.asked, (QStringList{kFocused, kFocused}));
}

// A registry that dies before it answers, as one that loses a start-up race does: the one that
// takes its place knows nobody, and is asked.
TEST_F(AtspiTextFocusTest, AsksTheRegistryThatReplacesOneThatWentWithoutAnswering) {
  Registry first;
  first.answer = Registry::Answer::Hold;
  const QString firstName = serveRegistry(first);
  startWatch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !first.asked.isEmpty(); }));
  first.connection.reset();  // the last reference: the connection closes
  QDBusConnection::disconnectFromBus(firstName);
  Registry second;
  serveRegistry(second);
  EXPECT_TRUE(QTest::qWaitFor([&] { return second.accepted == QStringList{kFocused}; }))
      << second.asked.join(", ").toStdString();
}

TEST_F(AtspiTextFocusTest, AsksARegistryThatComesLater) {
  startWatch();
  Registry registry;
  serveRegistry(registry);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !registry.accepted.isEmpty(); }));
}

TEST_F(AtspiTextFocusTest, ReportsWhetherTheFocusedObjectIsEditable) {
  Registry registry;
  serveRegistry(registry);
  startWatch();

  focus(kTextField, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 1; }));
  EXPECT_EQ(reports.last(), true) << "a text field has the focus";

  focus(kFileList, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 2; }));
  EXPECT_EQ(reports.last(), false) << "the file list has it";

  focus(kTextField, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 3; }));
  focus(kFileList, 0);  // a loss of an object that did not have it says nothing
  focus(kTextField, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 4; }));
  EXPECT_EQ(reports, (QList<bool>{true, false, true, false}));

  // A signal with other arguments than the protocol's is dropped.
  QDBusMessage odd = QDBusMessage::createSignal(
      kTextField, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
  odd << QStringLiteral("focused") << QStringLiteral("1");
  QDBusConnection(names.at(1)).send(odd);
  focus(kFileList, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 5; }));
  EXPECT_EQ(reports.last(), false);
}

TEST_F(AtspiTextFocusTest, StopsReportingWhenStopped) {
  Registry registry;
  serveRegistry(registry);
  startWatch();
  watch->stop();
  EXPECT_FALSE(watch->listening());
  focus(kTextField, 1);
  EXPECT_FALSE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, 500));
}

}  // namespace

#include "AtspiTextFocusTest.moc"
