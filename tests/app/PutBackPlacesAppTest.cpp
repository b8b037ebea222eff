// Put Back in the real binary: fed over D-Bus, put back with the launcher's "put-back-last"
// action, outcomes read from the ledger it stores. An item whose folder another user took over
// stays in the Bin; an item whose volume is unplugged is kept, not forgotten.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <filesystem>
#include <functional>

#include "AppProcess.h"
#include "app/PutBack.h"
#include "app/SerialQueue.h"
#include "common/FileUrl.h"
#include "platform/Clock.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/linux/SettingsDefaults.h"
#include "records/Ledger.h"
#include "records/LedgerFormat.h"
#include "support/TempHome.h"

using namespace emberpot;
using emberpot::test::home;
using emberpot::test::lexists;
using emberpot::test::makeFile;

namespace {

constexpr uid_t kOther = 65534;

bool isEmptyFolder(const QByteArray& path) {
  return QDir(QString::fromUtf8(path))
      .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class PutBackPlacesApp : public AppProcess {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "another user's folders and mounts need root";
    AppProcess::SetUp();
    if (IsSkipped()) return;
    conf = quietBinSettings();
    static int runs = 0;
    work = home() + "/put-back-app" + QByteArray::number(++runs);
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(work + "/docs")));
  }

  void launch() {
    app = start({}, env);
    ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  }

  QList<Sacrifice> stored() const {
    return LedgerFormat::decodeRecent(
               SettingsDefaults(QString::fromUtf8(conf)).data(Ledger::kRecentKey).value_or(""))
        .value_or(QList<Sacrifice>());
  }
  std::optional<Sacrifice> recordOf(const QByteArray& original) const {
    for (const Sacrifice& s : stored()) {
      if (s.original == FileUrl::fromPath(original)) return s;
    }
    return std::nullopt;
  }

  // Feeds `item` with a file of the test's own in one batch and waits until both are recorded;
  // the file tells later when a Put Back of the batch is done.
  QByteArray feed(const QByteArray& item) {
    const QByteArray sentinel = work + "/docs/sentinel" + QByteArray::number(++sentinels);
    EXPECT_TRUE(makeFile(item, "ours"));
    EXPECT_TRUE(makeFile(sentinel));
    const QString list =
        "['file://" + QString::fromUtf8(item) + "', 'file://" + QString::fromUtf8(sentinel) + "']";
    EXPECT_EQ(callBus({"org.freedesktop.Application.Open", list, "{}"}), 0);
    EXPECT_TRUE(waitFor([&] { return recordOf(item) && recordOf(sentinel); }))
        << "the batch was not recorded";
    return sentinel;
  }
  // Puts the last batch back and waits until its sentinel is marked restored.
  void putBackLast(const QByteArray& sentinel) {
    ASSERT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "put-back-last", "[]", "{}"}),
              0);
    ASSERT_TRUE(waitFor([&] {
      const std::optional<Sacrifice> s = recordOf(sentinel);
      return s && s->restored;
    })) << "the batch was not put back";
    EXPECT_TRUE(lexists(sentinel));
  }

  QByteArray conf;
  QByteArray work;
  QProcess* app = nullptr;
  int sentinels = 0;
};

// A folder like /tmp, root's, sticky and writable by all: the item was fed from proj/ in it,
// and proj/ was removed since.
TEST_F(PutBackPlacesApp, NeverIntoAFolderAnotherUserPutInPlace) {
  launch();
  struct Case {
    const char* what;
    std::function<void(const QByteArray& shared)> arrange;
    bool putBack;
    const char* landsIn;  // below the shared folder, when put back
  };
  auto folder = [](const QByteArray& path, uid_t uid) {
    ASSERT_EQ(mkdir(path.constData(), 0755), 0);
    ASSERT_EQ(chown(path.constData(), uid, uid), 0);
  };
  const Case cases[] = {
      {"recreated by another user", [&](const QByteArray& s) { folder(s + "/proj", kOther); },
       false, nullptr},
      {"another user's link to their folder",
       [&](const QByteArray& s) {
         folder(s + "/theirs", kOther);
         ASSERT_EQ(symlink((s + "/theirs").constData(), (s + "/proj").constData()), 0);
         ASSERT_EQ(lchown((s + "/proj").constData(), kOther, kOther), 0);
       },
       false, nullptr},
      {"recreated by us", [&](const QByteArray& s) { folder(s + "/proj", 0); }, true, "proj/a.txt"},
      {"still missing", [](const QByteArray&) {}, true, "proj/a.txt"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray shared = work + "/shared" + QByteArray::number(++n);
    ASSERT_EQ(mkdir(shared.constData(), 0755), 0);
    ASSERT_EQ(chmod(shared.constData(), 01777), 0);
    const QByteArray item = shared + "/proj/a.txt";
    const QByteArray sentinel = feed(item);
    const std::optional<Sacrifice> fed = recordOf(item);
    ASSERT_TRUE(fed && fed->trashed);
    const QByteArray trashed = FileUrl::path(*fed->trashed);
    ASSERT_TRUE(lexists(trashed));
    ASSERT_EQ(rmdir((shared + "/proj").constData()), 0);
    c.arrange(shared);

    putBackLast(sentinel);
    const std::optional<Sacrifice> after = recordOf(item);
    ASSERT_TRUE(after);
    if (c.putBack) {
      EXPECT_TRUE(after->restored.has_value());
      EXPECT_EQ(test::readFile(shared + "/" + c.landsIn), "ours");
      EXPECT_FALSE(lexists(trashed));
    } else {
      EXPECT_TRUE(after->canRestore()) << "the record is no longer restorable";
      EXPECT_TRUE(lexists(trashed)) << "the item left the Bin";
      const QByteArray theirs = lexists(shared + "/theirs") ? shared + "/theirs" : shared + "/proj";
      EXPECT_TRUE(isEmptyFolder(theirs)) << "the item went into the other user's folder";
    }
  }
  EXPECT_EQ(app->state(), QProcess::Running);
}

// The volume is a bind mount of a folder of the home's file system, so that what it holds
// survives unmounting.
TEST_F(PutBackPlacesApp, AnUnpluggedVolumeKeepsItsItemsForWhenItIsBack) {
  const QByteArray disk = work + "/disk";
  const QByteArray volume = work + "/usb";
  ASSERT_EQ(mkdir(disk.constData(), 0755), 0);
  ASSERT_EQ(mkdir(volume.constData(), 0755), 0);
  auto plug = [&] {
    return mount(disk.constData(), volume.constData(), nullptr, MS_BIND, nullptr) == 0;
  };
  if (!plug()) GTEST_SKIP() << "this machine does not allow bind mounts";
  struct Unmount {
    QByteArray at;
    ~Unmount() { umount2(at.constData(), MNT_DETACH); }
  } unmountAtEnd{volume};
  launch();

  const QByteArray item = volume + "/docs/a.txt";
  const QByteArray sentinel = feed(item);
  const std::optional<Sacrifice> fed = recordOf(item);
  ASSERT_TRUE(fed && fed->trashed);
  ASSERT_EQ(FileUrl::path(*fed->trashed), volume + "/.Trash-0/files/a.txt");
  ASSERT_EQ(umount2(volume.constData(), 0), 0);

  putBackLast(sentinel);
  std::optional<Sacrifice> after = recordOf(item);
  ASSERT_TRUE(after);
  EXPECT_FALSE(after->lost.has_value()) << "marked “No longer in the Bin”";
  EXPECT_TRUE(after->canRestore());
  EXPECT_TRUE(lexists(disk + "/.Trash-0/files/a.txt"));
  EXPECT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "quit", "[]", "{}"}), 0);
  EXPECT_TRUE(app->waitForFinished(20000));

  // The stored record, in a Put Back of our own that shows what it says.
  SettingsDefaults defaults(QString::fromUtf8(conf));
  const SystemClock clock;
  Ledger ledger(defaults, clock);
  ScriptedAlerts alerts;
  FreedesktopBin bin;
  PosixFileSystem fs;
  SerialQueue queue("org.emberpot.Emberpot.test-work");
  PutBack putBack(ledger, alerts, {bin, fs}, queue);
  auto andWait = [&](const std::function<bool()>& call) {
    QSignalSpy done(&putBack, &PutBack::finished);
    ASSERT_TRUE(call());
    ASSERT_TRUE(done.wait(20000));
  };
  const QString message =
      "Couldn't put back “a.txt”: the volume of “" + QString::fromUtf8(item) + "” is not mounted.";
  andWait([&] { return putBack.restore({*ledger.find(after->id)}); });
  ASSERT_FALSE(alerts.shown().isEmpty());
  EXPECT_EQ(alerts.shown().last().informative.toStdString(), message.toStdString());
  EXPECT_TRUE(ledger.find(after->id)->canRestore());

  alerts.answer({});  // "Delete", the default
  andWait([&] { return putBack.deleteImmediately({*ledger.find(after->id)}); });
  EXPECT_EQ(
      alerts.shown().last().informative.toStdString(),
      "Couldn't delete “a.txt”: the volume at “" + volume.toStdString() + "” is not mounted.");
  EXPECT_TRUE(ledger.find(after->id)->canRestore()) << "Delete Now forgot it";

  ASSERT_TRUE(plug());
  const qsizetype shown = alerts.shown().size();
  andWait([&] { return putBack.restore({*ledger.find(after->id)}); });
  EXPECT_EQ(alerts.shown().size(), shown) << alerts.shown().last().informative.toStdString();
  EXPECT_TRUE(ledger.find(after->id)->restored.has_value());
  EXPECT_EQ(test::readFile(item), "ours");
}

}  // namespace
