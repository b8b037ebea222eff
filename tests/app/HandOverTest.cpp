// The single-instance service on a real session bus: what a later run hands over arrives
// whole, however many files it names, and is answered without waiting for the main thread.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <memory>

#include "common/UriCases.h"
#include "platform/linux/ApplicationBus.h"

using namespace emberpot;

namespace {

// The service's object, as a running instance holds it, on a connection of its own.
class HandOverTest : public ::testing::Test {
 protected:
  // A bus of the test's own: tests running beside it may hold the service's name on the
  // shared one. Each test runs in a process of its own, before anything used the session bus.
  static void SetUpTestSuite() {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) return;
    daemon = new QProcess;
    daemon->start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon->waitForStarted() || !daemon->waitForReadyRead(10000)) return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", daemon->readLine().trimmed());
  }
  static void TearDownTestSuite() {
    if (!daemon) return;
    daemon->kill();
    daemon->waitForFinished();
    delete daemon;
    daemon = nullptr;
  }
  void SetUp() override {
    if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus";
    bus = std::make_unique<ApplicationBus>();
    ASSERT_EQ(bus->claim(), ApplicationBus::Claim::owned);
  }
  void TearDown() override {
    bus.reset();
    QDBusConnection::sessionBus().unregisterService(ApplicationBus::kServiceName);
    QDBusConnection::sessionBus().unregisterObject(ApplicationBus::kObjectPath);
  }

  static inline QProcess* daemon = nullptr;
  std::unique_ptr<ApplicationBus> bus;
};

// Sends Open from another connection, as a later run does, and waits for the answer there.
QDBusMessage openFromElsewhere(const QStringList& uris) {
  QDBusMessage answer;
  QThread caller;
  QObject::connect(&caller, &QThread::started, [&] {
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "later-run");
    QDBusMessage call =
        QDBusMessage::createMethodCall(ApplicationBus::kServiceName, ApplicationBus::kObjectPath,
                                       ApplicationBus::kInterface, QStringLiteral("Open"));
    call << uris << QVariantMap();
    answer = other.call(call, QDBus::Block, ApplicationBus::kHandOffWaitMs);
    QDBusConnection::disconnectFromBus("later-run");
    caller.quit();
  });
  caller.start();
  while (!caller.wait(10)) QCoreApplication::processEvents();
  return answer;
}

QStringList manyUris(const QString& prefix, int count) {
  QStringList uris;
  for (int i = 0; i < count; ++i) uris << QStringLiteral("file:///tmp/%1-%2").arg(prefix).arg(i);
  return uris;
}

}  // namespace

TEST_F(HandOverTest, AHundredThousandFilesArriveWholeAndInOrder) {
  QStringList uris;
  for (int i = 0; i < 100000; ++i) {
    uris << QStringLiteral("file:///home/someone/a%20folder/file-%1.txt").arg(i);
  }
  QSignalSpy opened(bus.get(), &ApplicationBus::openRequested);
  const QDBusMessage answer = openFromElsewhere(uris);
  EXPECT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
  // Emitted before the answer went out; delivered once the main thread gets to it.
  ASSERT_TRUE(opened.count() == 1 || opened.wait(10000));
  const auto paths = opened.first().first().value<QList<QByteArray>>();
  ASSERT_EQ(paths.size(), 100000);
  EXPECT_EQ(paths.first(), "/home/someone/a folder/file-0.txt");
  EXPECT_EQ(paths.last(), "/home/someone/a folder/file-99999.txt");
}

TEST_F(HandOverTest, ACallNamingNoLocalFileIsRefusedAndFeedsNothing) {
  QSignalSpy opened(bus.get(), &ApplicationBus::openRequested);
  const QDBusMessage answer = openFromElsewhere(
      {QStringLiteral("https://example.org/x"), QStringLiteral("file://elsewhere/etc/passwd")});
  EXPECT_EQ(answer.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(answer.errorMessage(), "Only local file URIs can be fed.");
  QCoreApplication::processEvents();
  EXPECT_EQ(opened.count(), 0);
}

// Each URI of a call comes to the exact path it encodes, or is handed on refused, for the intake
// to say why; URIs of other schemes and computers are passed over.
TEST_F(HandOverTest, EachUriIsItsExactFileOrRefused) {
  QStringList uris;
  QList<QByteArray> paths;
  QList<test::UriCase> refused;
  for (const test::UriCase& c : test::uriCases()) {
    if (!c.text()) continue;  // a bus string is UTF-8
    uris << QString::fromUtf8(c.uri);
    if (c.path)
      paths << *c.path;
    else if (c.kind == FileUrl::UriRefusal::Kind::unusable)
      refused << c;
  }
  QSignalSpy opened(bus.get(), &ApplicationBus::openRequested);
  const QDBusMessage answer = openFromElsewhere(uris);
  EXPECT_EQ(answer.type(), QDBusMessage::ReplyMessage) << answer.errorMessage().toStdString();
  ASSERT_TRUE(opened.count() == 1 || opened.wait(10000));
  EXPECT_EQ(opened.first().at(0).value<QList<QByteArray>>(), paths);
  const auto urls = opened.first().at(1).value<QList<QUrl>>();
  ASSERT_EQ(urls.size(), refused.size());
  for (qsizetype i = 0; i < urls.size(); ++i) {
    SCOPED_TRACE(refused[i].label);
    const auto path = FileUrl::pathOfUrl(urls[i]);
    ASSERT_FALSE(path.has_value()) << path->constData();
    EXPECT_EQ(path.error().kind, FileUrl::UriRefusal::Kind::unusable);
    // What Qt cannot hold as a URL at all is refused as not well formed.
    if (urls[i].isValid()) {
      EXPECT_TRUE(path.error().reason.contains(QString::fromUtf8(refused[i].reason)));
    }
  }
}

// A URI no path can be refuses the whole call wherever it is, however many good ones come first.
TEST_F(HandOverTest, AUriLongerThanAnyPathRefusesTheWholeCall) {
  const QString tooLong =
      QStringLiteral("file:///") + QString(ApplicationBus::kMaxUriLength, QLatin1Char('a'));
  const QString reason =
      QStringLiteral("A URI of %1 characters is longer than any file path.").arg(tooLong.size());
  struct Case {
    const char* label;
    QStringList uris;
  };
  const QList<Case> cases = {
      {"first", QStringList{tooLong} + manyUris("a", 3)},
      {"between", manyUris("b", 3) + QStringList{tooLong} + manyUris("c", 3)},
      {"after many", manyUris("d", 3 * ApplicationBus::kReturnEvery) + QStringList{tooLong}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QSignalSpy opened(bus.get(), &ApplicationBus::openRequested);
    const QDBusMessage answer = openFromElsewhere(c.uris);
    EXPECT_EQ(answer.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(answer.errorMessage(), reason);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened.count(), 0);
  }
}

// Calls one after another are each handed on whole, in their order, a refused one among them.
TEST_F(HandOverTest, CallsOneAfterAnotherArriveInTheirOrder) {
  QSignalSpy opened(bus.get(), &ApplicationBus::openRequested);
  const QList<QStringList> calls = {manyUris("first", 2 * ApplicationBus::kReturnEvery),
                                    {QStringLiteral("https://example.org/x")},
                                    manyUris("second", 2),
                                    manyUris("third", 3)};
  QList<QDBusMessage> answers;
  for (const QStringList& uris : calls) answers << openFromElsewhere(uris);
  EXPECT_EQ(answers[0].type(), QDBusMessage::ReplyMessage)
      << answers[0].errorMessage().toStdString();
  EXPECT_EQ(answers[1].type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(answers[2].type(), QDBusMessage::ReplyMessage)
      << answers[2].errorMessage().toStdString();
  EXPECT_EQ(answers[3].type(), QDBusMessage::ReplyMessage)
      << answers[3].errorMessage().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count() == 3; }, 10000));
  const QList<QByteArray> first = opened[0].at(0).value<QList<QByteArray>>();
  ASSERT_EQ(first.size(), 2 * ApplicationBus::kReturnEvery);
  EXPECT_EQ(first.front(), "/tmp/first-0");
  EXPECT_EQ(first.back(),
            QByteArray("/tmp/first-") + QByteArray::number(2 * ApplicationBus::kReturnEvery - 1));
  EXPECT_EQ(opened[1].at(0).value<QList<QByteArray>>(),
            (QList<QByteArray>{"/tmp/second-0", "/tmp/second-1"}));
  EXPECT_EQ(opened[2].at(0).value<QList<QByteArray>>(),
            (QList<QByteArray>{"/tmp/third-0", "/tmp/third-1", "/tmp/third-2"}));
}
