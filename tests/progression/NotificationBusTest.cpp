// Achievement notifications over a real D-Bus: a private bus daemon, a stand-in notification
// service on a second connection, and the notifier talking to it as it would to the desktop's.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

#include "common/FileUrl.h"
#include "pixelart/AchievementArt.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/linux/FreedesktopNotifier.h"
#include "progression/Progression.h"
#include "support/BusMatchRules.h"
#include "support/PrivateBus.h"

using namespace emberpot;

namespace {

// Members stand in the order of the Notify arguments, because the slot below fills them by
// position from a braced list.
struct NotifyCall {
  QString appName;
  uint replacesId;
  QString appIcon;
  QString summary;
  QString body;
  QStringList actions;
  QVariantMap hints;
  int expireTimeout;
};

// Records every Notify call and answers with fresh ids; `hang` leaves callers waiting.
class FakeNotificationService : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  QList<NotifyCall> calls;
  bool hang = false;

 public slots:
  QStringList GetCapabilities() {
    // Marks the reply as delayed and then never sends one, so the value returned below goes
    // nowhere and the caller waits until its own timeout.
    if (hang) setDelayedReply(true);
    return {"body", "actions", "sound"};
  }
  uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
              const QString& summary, const QString& body, const QStringList& actions,
              const QVariantMap& hints, int expireTimeout) {
    calls.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
    // A non-zero id is echoed back, as for a notification updated in place, and uses up no new id.
    return replacesId ? replacesId : ++m_lastId;
  }

 private:
  // Increased before use, so the first notification gets 41 and the second 42; the tests below
  // rely on both numbers.
  uint m_lastId = 40;
};

// Lets a caller know that everything it sent before the call has been handled here.
class Marker : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.emberpot.Test")

 public slots:
  void Mark() {}
};

class NotificationBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::PrivateBus::available()) GTEST_SKIP() << "dbus-daemon is not installed";
    address = bus.start();
    ASSERT_FALSE(address.isEmpty());
    // Qt keeps connections in a process-wide table by name, and connecting under a known name
    // returns the existing one. The counter gives every test names of its own, and so new
    // connections to its own daemon.
    static int n = 0;
    ++n;
    clientName = QString("client%1").arg(n);
    serviceName = QString("service%1").arg(n);
    client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, clientName));
    service =
        std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, serviceName));
    ASSERT_TRUE(client->isConnected());
    ASSERT_TRUE(service->isConnected());
  }
  void TearDown() override {
    // The handles go first, since Qt keeps a connection open while a QDBusConnection still refers
    // to it, even after disconnectFromBus.
    client.reset();
    service.reset();
    QDBusConnection::disconnectFromBus(clientName);
    QDBusConnection::disconnectFromBus(serviceName);
  }

  void startService() {
    // The object is registered before the name is claimed, so whoever sees the name owned finds an
    // object behind it.
    ASSERT_TRUE(service->registerObject(FreedesktopNotifier::kPath, &fake,
                                        QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service->registerService(FreedesktopNotifier::kService));
  }
  // Returns once everything `from` sent before has been handled by `to`: messages from one
  // connection arrive in order, and a call is answered only after what came before it.
  void flush(QDBusConnection& from, QDBusConnection& to) {
    if (!to.objectRegisteredAt("/marker")) {
      ASSERT_TRUE(to.registerObject("/marker", &marker, QDBusConnection::ExportAllSlots));
    }
    // BlockWithGui runs an event loop while waiting. The marker's slot runs in this same thread,
    // so a plain blocking call would keep it from answering and end after 5000 ms in an error.
    const QDBusMessage mark = from.call(
        QDBusMessage::createMethodCall(to.baseService(), "/marker", "org.emberpot.Test", "Mark"),
        QDBus::BlockWithGui, 5000);
    ASSERT_EQ(mark.type(), QDBusMessage::ReplyMessage) << mark.errorMessage().toStdString();
  }

  // Sends a signal from the connection that owns the service name after startService. Sending only
  // queues the message, so a test must wait or flush before it checks the effect.
  void emitSignal(const QString& name, const QVariantList& arguments) {
    QDBusMessage signal =
        QDBusMessage::createSignal(FreedesktopNotifier::kPath, FreedesktopNotifier::kService, name);
    signal.setArguments(arguments);
    ASSERT_TRUE(service->send(signal));
  }

  // Feeds two half-gigabyte files as the very first batch: "first" and "gb1" unlock.
  QList<Achievement> feedFirstGigabyte(Progression& progression) {
    // Twice 536870912 is 1073741824, exactly one GiB. Neither file reaches that size alone, so the
    // achievement for a single big item stays locked.
    const qint64 half = 536870912;
    return progression.record({{FileUrl::fromPath("/home/u/a.iso"), half, false},
                               {FileUrl::fromPath("/home/u/b.iso"), half, false}},
                              DisposeMode::bin);
  }

  // Declared first, so it is destroyed after the connections, the registered objects and
  // everything else that uses the bus.
  test::PrivateBus bus;
  QString address;
  QString clientName, serviceName;
  std::unique_ptr<QDBusConnection> client, service;
  FakeNotificationService fake;
  Marker marker;
  MemoryDefaults defaults;
  FakeClock clock{740000000.0};
};

}  // namespace

// Made at start-up, the notifier subscribes to nothing (each subscription waits for the bus)
// until it has something to ask the service.
TEST_F(NotificationBusTest, AsksNothingOfTheBusUntilItHasSomethingToPost) {
  startService();
  const std::optional<uint> before = test::busMatchRules(*client);
  if (!before) GTEST_SKIP() << "the bus keeps no statistics";
  FreedesktopNotifier notifier(*client);
  EXPECT_EQ(test::busMatchRules(*client), before);
  notifier.post({"achievement.first", "Achievement: First", "Fed.", true, {}});
  // The id becomes known only with the reply to Notify, so by now the notifier has finished a
  // whole exchange with the service.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !notifier.identifierOf(41).isEmpty(); }));
  EXPECT_GT(test::busMatchRules(*client).value_or(0), *before);
}

TEST_F(NotificationBusTest, PostsOneNotifyPerUnlockedAchievement) {
  startService();
  FreedesktopNotifier notifier(*client);
  Progression progression(defaults, clock, &notifier);
  const QList<Achievement> unlocked = feedFirstGigabyte(progression);
  ASSERT_EQ(unlocked.size(), 2);
  progression.notify(unlocked);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fake.calls.size() >= 2; }));
  flush(*client, *service);  // nothing more is on its way
  ASSERT_EQ(fake.calls.size(), 2);

  const QVariantMap hints{{"desktop-entry", "org.emberpot.Emberpot"},
                          {"sound-name", "message-new-instant"}};
  const struct {
    const char* summary;
    const char* body;
  } expected[] = {
      {"Achievement: First Offering", "Everyone starts somewhere. Usually with a screenshot."},
      {"Achievement: A Gigabyte Gone",
       "A whole gigabyte, dissolved into green. Unlocked the Witchfire cauldron."},
  };
  for (int i = 0; i < 2; ++i) {
    const NotifyCall& call = fake.calls[i];
    EXPECT_EQ(call.appName, "Emberpot");
    EXPECT_EQ(call.replacesId, 0u);
    EXPECT_EQ(call.appIcon, "org.emberpot.Emberpot");
    EXPECT_EQ(call.summary, expected[i].summary);
    EXPECT_EQ(call.body, expected[i].body);
    EXPECT_EQ(call.actions, (QStringList{"default", "Open Emberpot"}));
    // The picture is taken out of a copy so that the remaining hints can be compared as a whole;
    // an extra or missing hint then fails too.
    QVariantMap plain = call.hints;
    const QVariant image = plain.take("image-data");
    EXPECT_EQ(plain, hints);
    EXPECT_EQ(call.expireTimeout, -1);

    // The badge comes along as the notification's picture, 64 x 64 RGBA.
    ASSERT_TRUE(image.canConvert<QDBusArgument>());
    // Qt hands over a structure nested in a variant undecoded, as a QDBusArgument. Its fields have
    // to be read in the order of the signature: three ints, a bool, two ints and a byte array.
    const QDBusArgument arg = image.value<QDBusArgument>();
    EXPECT_EQ(arg.currentSignature(), "(iiibiiay)");
    int width = 0, height = 0, stride = 0, bits = 0, channels = 0;
    bool alpha = false;
    QByteArray data;
    arg.beginStructure();
    arg >> width >> height >> stride >> alpha >> bits >> channels >> data;
    arg.endStructure();
    // The expected picture is drawn at 4 pixels per art pixel, so 16 art pixels a side make 64,
    // and converted to the byte order R, G, B, A that the hint carries.
    const QImage badge = AchievementArt::render(i == 0 ? u"first" : u"gb1", 4)
                             .toImage(1)
                             .convertToFormat(QImage::Format_RGBA8888);
    EXPECT_EQ(QSize(width, height), QSize(64, 64));
    EXPECT_EQ(stride, 64 * 4);
    EXPECT_TRUE(alpha);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(channels, 4);
    EXPECT_EQ(data,
              QByteArray(reinterpret_cast<const char*>(badge.constBits()), badge.sizeInBytes()));
  }
  // Replies come back in call order on one connection, so knowing the second id means the first
  // has been stored as well.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !notifier.identifierOf(42).isEmpty(); }));
  EXPECT_EQ(notifier.identifierOf(41), "achievement.first");
  EXPECT_EQ(notifier.identifierOf(42), "achievement.gb1");
}

TEST_F(NotificationBusTest, ClickingOurNotificationAsksForTheMainWindow) {
  startService();
  FreedesktopNotifier notifier(*client);
  notifier.post({"achievement.gb1", "Achievement: A Gigabyte Gone", "…", true, {}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !notifier.identifierOf(41).isEmpty(); }));
  QSignalSpy activated(&notifier, &Notifier::activated);

  emitSignal("ActionInvoked", {7u, "default"});  // some other program's notification
  emitSignal("ActionInvoked", {41u, "other"});
  emitSignal("ActionInvoked", {41u, "default"});
  ASSERT_TRUE(activated.wait(5000));
  // The wait ends at the first emission. Flushing from the service lets all three signals be
  // handled, so the count of one is final.
  flush(*service, *client);
  ASSERT_EQ(activated.count(), 1);
  EXPECT_EQ(activated[0][0].toString(), "achievement.gb1");

  // Once closed, the id is forgotten (the service may hand it out again to someone else).
  emitSignal("NotificationClosed", {41u, 2u});
  ASSERT_TRUE(QTest::qWaitFor([&] { return notifier.identifierOf(41).isEmpty(); }));
  emitSignal("ActionInvoked", {41u, "default"});
  // An ignored signal leaves nothing to wait for; the flush marks the point by which it would have
  // had its effect.
  flush(*service, *client);
  EXPECT_EQ(activated.count(), 1);
}

// Another program on the bus can send signals that look like the service's; only those of the
// name's owner count.
TEST_F(NotificationBusTest, OnlyTheServiceItselfIsHeard) {
  startService();
  FreedesktopNotifier notifier(*client);
  ASSERT_TRUE(client->registerObject("/marker", &marker, QDBusConnection::ExportAllSlots));
  notifier.post({"achievement.gb1", "Achievement: A Gigabyte Gone", "…", true, {}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !notifier.identifierOf(41).isEmpty(); }));
  QSignalSpy activated(&notifier, &Notifier::activated);

  QDBusConnection impostor = QDBusConnection::connectToBus(address, "impostor");
  ASSERT_TRUE(impostor.isConnected());
  for (const auto& [name, arguments] :
       {std::pair<QString, QVariantList>{"ActionInvoked", {41u, "default"}},
        {"NotificationClosed", {41u, 2u}}}) {
    QDBusMessage signal =
        QDBusMessage::createSignal(FreedesktopNotifier::kPath, FreedesktopNotifier::kService, name);
    signal.setArguments(arguments);
    ASSERT_TRUE(impostor.send(signal));
  }
  // Messages from one sender arrive in order: once this is answered, the signals were handled.
  const QDBusMessage mark = impostor.call(
      QDBusMessage::createMethodCall(client->baseService(), "/marker", "org.emberpot.Test", "Mark"),
      QDBus::BlockWithGui, 5000);
  ASSERT_EQ(mark.type(), QDBusMessage::ReplyMessage) << mark.errorMessage().toStdString();
  EXPECT_EQ(activated.count(), 0);
  // Still known, so the impostor's NotificationClosed was dropped as well as its click.
  EXPECT_EQ(notifier.identifierOf(41), "achievement.gb1");

  // The same signal from the name's owner gets through, which shows that the silence above came
  // from the sender and not from a missing subscription.
  emitSignal("ActionInvoked", {41u, "default"});
  EXPECT_TRUE(activated.wait(5000));
  impostor = QDBusConnection("");
  QDBusConnection::disconnectFromBus("impostor");
}

TEST_F(NotificationBusTest, TheSameRequestIdReplacesTheNotificationStillShowing) {
  startService();
  FreedesktopNotifier notifier(*client);
  notifier.post({"achievement.first", "A", "a", true, {}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !notifier.identifierOf(41).isEmpty(); }));
  // Posted only after the first reply, because the id to replace is learned from it.
  notifier.post({"achievement.first", "B", "b", false, {}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return fake.calls.size() == 2; }));
  EXPECT_EQ(fake.calls[1].replacesId, 41u);
  EXPECT_FALSE(fake.calls[1].hints.contains("sound-name"));
}

TEST_F(NotificationBusTest, WithoutAServiceNothingIsPostedAndNothingFails) {
  // The stand-in is on the bus but does not own the service name.
  ASSERT_TRUE(
      service->registerObject(FreedesktopNotifier::kPath, &fake, QDBusConnection::ExportAllSlots));
  for (const bool haveBus : {true, false}) {
    SCOPED_TRACE(haveBus ? "no service" : "no bus");
    const QDBusConnection connection = haveBus ? *client : QDBusConnection("not-connected");
    FreedesktopNotifier notifier(connection);
    std::optional<bool> granted;
    notifier.requestAuthorization([&](bool answer) { granted = answer; });
    EXPECT_FALSE(granted);  // the answer never comes before the call returns
    ASSERT_TRUE(QTest::qWaitFor([&] { return granted.has_value(); }));
    EXPECT_FALSE(*granted);

    Progression progression(defaults, clock, &notifier);
    // Both passes share `defaults`. Without the reset, the second would start with "first" and
    // "gb1" already unlocked, and feeding would return nothing to notify about.
    defaults.remove("progression");
    progression.reset();
    progression.notify(feedFirstGigabyte(progression));
    notifier.post({"achievement.first", "Achievement: First Offering", "x", true, {}});
    if (haveBus) flush(*client, *service);  // without a bus nothing can be on its way
    EXPECT_TRUE(fake.calls.isEmpty());
    EXPECT_EQ(progression.progress().unlocked, (QStringList{"first", "gb1"}));
  }
}

TEST_F(NotificationBusTest, AServiceThatNeverAnswersDoesNotHoldUpTheCaller) {
  // Set before the service starts. Only GetCapabilities looks at the flag, so the refusal below
  // has to come from the notifier giving up on that question.
  fake.hang = true;
  startService();
  FreedesktopNotifier notifier(*client, 300);
  std::optional<bool> granted;
  notifier.requestAuthorization([&](bool answer) { granted = answer; });
  EXPECT_FALSE(granted);
  ASSERT_TRUE(QTest::qWaitFor([&] { return granted.has_value(); }, 5000));
  EXPECT_FALSE(*granted);
  EXPECT_TRUE(fake.calls.isEmpty());
}

#include "NotificationBusTest.moc"
