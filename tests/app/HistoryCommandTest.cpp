// emberpot --list and --put-back on the real binary, through the running instance: three files
// fed one after another are listed newest first; putting back one path brings back that item
// alone and its record reads put back; a folder's path puts back what came from inside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUrl>

#include "AppProcess.h"
#include "common/FileUrl.h"
#include "platform/linux/SettingsDefaults.h"
#include "records/Ledger.h"
#include "records/LedgerFormat.h"
#include "support/TempHome.h"

using namespace emberpot;
using emberpot::test::lexists;
using emberpot::test::makeFile;

namespace {

class HistoryCommand : public AppProcess {
 protected:
  void SetUp() override {
    AppProcess::SetUp();
    if (IsSkipped()) return;
    conf = quietBinSettings();
    static int runs = 0;
    work = home() + "/history-command" + QByteArray::number(++runs);
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(work + "/docs")));
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(work + "/other")));
  }

  std::optional<Sacrifice> recordOf(const QByteArray& original) const {
    const QList<Sacrifice> stored =
        LedgerFormat::decodeRecent(
            SettingsDefaults(QString::fromUtf8(conf)).data(Ledger::kRecentKey).value_or(""))
            .value_or(QList<Sacrifice>());
    for (const Sacrifice& s : stored) {
      if (s.original == FileUrl::fromPath(original)) return s;
    }
    return std::nullopt;
  }

  void feed(const QByteArray& item) {
    ASSERT_TRUE(makeFile(item));
    const QString uri = QString::fromLatin1(FileUrl::fromPath(item).toEncoded());
    ASSERT_EQ(callBus({"org.freedesktop.Application.Open", "['" + uri + "']", "{}"}), 0);
    ASSERT_TRUE(waitFor([&] { return recordOf(item).has_value(); })) << item.constData();
  }

  // Runs emberpot with `args` to its end: exit status, standard output and error.
  int emberpot(const QStringList& args, QByteArray* out, QByteArray* err = nullptr) {
    QProcess* p = start(args, env);
    EXPECT_TRUE(p->waitForFinished(60000));
    *out = p->readAllStandardOutput();
    if (err) *err = p->readAllStandardError();
    return p->exitCode();
  }

  QByteArray conf;
  QByteArray work;
};

TEST_F(HistoryCommand, ListsNewestFirstAndPutsBackByPath) {
  start({}, env);
  ASSERT_TRUE(waitFor([&] { return callBus({"org.freedesktop.DBus.Peer.Ping"}) == 0; }));
  const QByteArray a = work + "/docs/a.txt";
  const QByteArray b = work + "/other/b.txt";
  // A name with every byte the porcelain form escapes, and one that is not UTF-8.
  const QByteArray c = work + "/docs/c\t\\\n\xE9.txt";
  feed(a);
  feed(b);
  feed(c);

  QByteArray out, err;
  ASSERT_EQ(emberpot({"--list", "--porcelain"}, &out, &err), 0) << err.constData();
  QList<QByteArray> lines = out.split('\n');
  ASSERT_EQ(lines.takeLast(), "");
  ASSERT_EQ(lines.size(), 3) << out.constData();
  const QByteArray escapedC = work + "/docs/c\\t\\\\\\n\xE9.txt";
  const QByteArray expected[] = {escapedC, b, a};
  for (int i = 0; i < 3; ++i) {
    const QList<QByteArray> fields = lines[i].split('\t');
    ASSERT_EQ(fields.size(), 4) << lines[i].constData();
    EXPECT_TRUE(QDateTime::fromString(QString::fromUtf8(fields[0]), Qt::ISODate).isValid())
        << fields[0].constData();
    EXPECT_GT(fields[1].toLongLong(), 0) << fields[1].constData();
    EXPECT_EQ(fields[2], "in-bin");
    EXPECT_EQ(fields[3], expected[i]);
  }
  // The plain form prints the path as it is.
  ASSERT_EQ(emberpot({"--list"}, &out), 0);
  EXPECT_TRUE(out.contains("In the Bin")) << out.constData();
  EXPECT_TRUE(out.contains(c + "\n")) << out.constData();

  ASSERT_EQ(emberpot({"--put-back", QString::fromUtf8(b)}, &out, &err), 0) << err.constData();
  EXPECT_TRUE(lexists(b));
  EXPECT_FALSE(lexists(a));
  EXPECT_FALSE(lexists(c));
  ASSERT_TRUE(recordOf(b).has_value());
  EXPECT_TRUE(recordOf(b)->restored.has_value());
  EXPECT_FALSE(recordOf(a)->restored.has_value());
  ASSERT_EQ(emberpot({"--list", "--porcelain"}, &out), 0);
  EXPECT_TRUE(out.contains("\tput-back\t" + b + "\n")) << out.constData();

  // A folder: what came from inside it. The item already back and a path with no record fail,
  // one line each, and the rest is still done.
  const QByteArray nowhere = work + "/never-fed";
  ASSERT_EQ(emberpot({"--put-back", QString::fromUtf8(work + "/docs/"), QString::fromUtf8(b),
                      QString::fromUtf8(nowhere)},
                     &out, &err),
            1);
  EXPECT_TRUE(lexists(a));
  EXPECT_TRUE(lexists(c));
  EXPECT_TRUE(recordOf(c)->restored.has_value());
  EXPECT_EQ(err, "emberpot: " + b + ": no record of it that can be put back\nemberpot: " + nowhere +
                     ": no record of it that can be put back\n");
}

TEST_F(HistoryCommand, StartsEmberpotWhenNoneRuns) {
  QByteArray out, err;
  ASSERT_EQ(emberpot({"--list"}, &out, &err), 0) << err.constData();
  EXPECT_EQ(out, "");
  // The one it started runs on: it quits when asked.
  EXPECT_EQ(callBus({"org.freedesktop.Application.ActivateAction", "quit", "[]", "{}"}), 0);
}

TEST_F(HistoryCommand, RefusesWhatItCannotDo) {
  QByteArray out, err;
  EXPECT_EQ(emberpot({"--put-back"}, &out, &err), 2);
  EXPECT_TRUE(err.contains("--put-back needs the path")) << err.constData();
  EXPECT_EQ(emberpot({"--porcelain"}, &out, &err), 2);
  EXPECT_EQ(emberpot({"--list", "--put-back", "/x"}, &out, &err), 2);
}

}  // namespace
