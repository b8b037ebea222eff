// emberpot-bench-io size PATH | trash FILE… | trash-list LIST RECORDS | put-back RECORDS: the
// Disposer's size and Bin operations and Put Back as commands, so that bench/compare.sh can
// time them beside du, gdu, trash-put, gio and the floor programs.
//   trash-list  trashes the paths listed in LIST (one a line) as one batch and writes what
//               each became to RECORDS: location, device, inode, date and original, tab-separated
//   put-back    puts those records back as one batch, through PutBack as the app's undo does,
//               and prints the milliseconds from the call to its end (reading RECORDS and
//               starting up are not counted)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <cstring>

#include "app/PutBack.h"
#include "app/SerialQueue.h"
#include "common/FileUrl.h"
#include "disposal/Disposer.h"
#include "platform/Clock.h"
#include "platform/fakes/MemoryDefaults.h"
#include "platform/fakes/ScriptedAlerts.h"
#include "platform/linux/FreedesktopBin.h"
#include "platform/linux/PosixFileSystem.h"
#include "records/Ledger.h"
#include "records/RestorableRecords.h"

using namespace emberpot;

namespace {

int trashList(const char* listPath, const char* recordsPath) {
  QFile list(QString::fromLocal8Bit(listPath));
  QFile records(QString::fromLocal8Bit(recordsPath));
  if (!list.open(QIODevice::ReadOnly) || !records.open(QIODevice::WriteOnly)) return 2;
  FreedesktopBin bin;
  PosixFileSystem fs;
  int failed = 0;
  const BinRun run(bin);
  for (const QByteArray& path : list.readAll().split('\n')) {
    if (path.isEmpty()) continue;
    auto r = Disposer::dispose({bin, fs}, path, DisposeMode::bin);
    if (!r) {
      std::fprintf(stderr, "%s\n", qPrintable(r.error().description));
      ++failed;
      continue;
    }
    records.write(*r->binLocation + '\t' + QByteArray::number(r->binEntry->device) + '\t' +
                  QByteArray::number(r->binEntry->inode) + '\t' + r->binEntry->deletionDate + '\t' +
                  path + '\n');
  }
  return failed ? 1 : 0;
}

int putBack(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::ReadOnly)) return 2;
  RestorableRecords records;
  // Ids as random as the app's, without asking the system for randomness once per record.
  QRandomGenerator ids(30);
  for (const QByteArray& line : file.readAll().split('\n')) {
    const QList<QByteArray> f = line.split('\t');
    if (f.size() != 5) continue;
    Sacrifice s;
    quint32 bits[4];
    ids.fillRange(bits);
    s.id = QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bits), sizeof bits));
    s.name = FileUrl::displayName(f[4]);
    s.mode = DisposeMode::bin;
    s.original = FileUrl::fromPath(f[4]);
    s.trashed = FileUrl::fromPath(f[0]);
    s.binEntry = BinEntry{f[1].toLongLong(), f[2].toLongLong(), f[3]};
    records.append(s);
  }
  records.squeeze();

  FreedesktopBin bin;
  PosixFileSystem fs;
  MemoryDefaults defaults;
  SystemClock clock;
  Ledger ledger(defaults, clock);
  ScriptedAlerts alerts;
  SerialQueue work(QStringLiteral("org.emberpot.Emberpot.bench"));
  PutBack putBack(ledger, alerts, {bin, fs}, work);
  QObject::connect(&putBack, &PutBack::finished, &app, &QCoreApplication::quit);
  QElapsedTimer timer;
  timer.start();
  if (!putBack.restoreBatch(records)) return 1;
  app.exec();
  std::printf("%.3f\n", double(timer.nsecsElapsed()) / 1e6);
  if (!alerts.shown().isEmpty()) {
    std::fprintf(stderr, "%s\n%s\n", qPrintable(alerts.shown().first().message),
                 qPrintable(alerts.shown().first().informative));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs(
        "usage: emberpot-bench-io size PATH | trash FILE… | trash-list LIST RECORDS | "
        "put-back RECORDS\n",
        stderr);
    return 2;
  }
  if (std::strcmp(argv[1], "trash-list") == 0 && argc == 4) return trashList(argv[2], argv[3]);
  if (std::strcmp(argv[1], "put-back") == 0) return putBack(argc, argv);
  FreedesktopBin bin;
  PosixFileSystem fs;
  if (std::strcmp(argv[1], "size") == 0) {
    std::printf("%lld\n",
                static_cast<long long>(Disposer::size({bin, fs}, FileUrl::fromPath(argv[2]))));
    return 0;
  }
  int failed = 0;
  const BinRun run(bin);  // one batch, as the app feeds it
  for (int i = 2; i < argc; ++i) {
    auto r = Disposer::dispose({bin, fs}, FileUrl::fromPath(argv[i]), DisposeMode::bin);
    if (!r) {
      std::fprintf(stderr, "%s\n", qPrintable(r.error().description));
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
