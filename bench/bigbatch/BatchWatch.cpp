// bigbatch-watch [--drop] PID DIR [SETTLE_S [FULL]]: watches a running Emberpot (PID) while the
// files in DIR are fed to it (or, given FULL, while DIR fills up to FULL entries again: a Put
// Back). With --drop it feeds them itself, all in one Open call, as a drop of the whole folder
// would. Until then, and SETTLE_S seconds (default 3) beyond, it keeps asking the app something
// over D-Bus that its main thread answers, each question as soon as the last was answered, and
// samples the app's resident memory. Then prints one line:
//   empty_ms=… worst_ms=… p99_ms=… calls=… peak_rss_kb=… final_rss_kb=… worst_at_ms=…
//   end_worst_ms=… peak_at_ms=… main_worst_ms=… main_end_worst_ms=… main_worst_at_ms=… pings=…
// empty_ms counts from the watcher's start to the end of the wait; peak_rss_kb is the
// high-water mark since the start; worst_at_ms is when the worst answer was asked for, from the
// start; end_worst_ms is the worst answer asked for from 200 ms before the folder was seen
// empty on (the end of the batch: the last items, the completion, the memory given back);
// peak_at_ms is when the high-water mark was last seen to rise. The main_ figures are the same
// for X11 pings of one of the app's windows, which only its main thread answers (a D-Bus call
// also waits for the app's bus thread, which reads a big Open call on its own); -1 without a
// window to ping; pings counts them.
#include <dirent.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "WindowPing.h"

namespace {

// How many entries DIR holds, counting no further than `upTo`.
qint64 entries(const QByteArray& dir, qint64 upTo) {
  DIR* d = opendir(dir.constData());
  if (!d) return 0;
  qint64 n = 0;
  while (n < upTo) {
    const dirent* e = readdir(d);
    if (!e) break;
    const QByteArray name(e->d_name);
    if (name != "." && name != "..") ++n;
  }
  closedir(d);
  return n;
}

qint64 statusKb(const QByteArray& pid, const QByteArray& field) {
  QFile status("/proc/" + pid + "/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field + ':'))
      return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool drop = argc > 1 && QByteArray(argv[1]) == "--drop";
  if (drop) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fputs("usage: bigbatch-watch [--drop] PID DIR [SETTLE_S [FULL]]\n", stderr);
    return 2;
  }
  const QByteArray pid(argv[1]);
  const QByteArray dir(argv[2]);
  const double settle = argc > 3 ? QByteArray(argv[3]).toDouble() : 3.0;
  const qint64 full = argc > 4 ? QByteArray(argv[4]).toLongLong() : -1;
  // Resets the high-water mark of the app's resident set to what it holds now.
  QFile clear("/proc/" + pid + "/clear_refs");
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  clear.close();

  QDBusConnection bus = QDBusConnection::sessionBus();
  QStringList uris;
  if (drop) {
    const QString folder = QDir(QString::fromLocal8Bit(dir)).absolutePath();
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    uris.reserve(names.size());
    for (const QString& name : names) {
      uris.append(QString::fromUtf8(QUrl::fromLocalFile(folder + u'/' + name).toEncoded()));
    }
  }
  WindowPing windowPing;
  const bool pinging = windowPing.attach(QByteArray(pid).toLongLong());
  QElapsedTimer clock;
  clock.start();
  if (pinging) windowPing.start(clock);
  if (drop) {
    QDBusMessage open = QDBusMessage::createMethodCall(
        QStringLiteral("org.emberpot.Emberpot"), QStringLiteral("/org/emberpot/Emberpot"),
        QStringLiteral("org.freedesktop.Application"), QStringLiteral("Open"));
    open << uris << QVariantMap();
    open.setDelayedReply(false);
    bus.send(open);
    uris.clear();
  }
  std::vector<double> trips;
  std::vector<qint64> asked;  // when each question was asked
  qint64 emptyAt = -1;
  qint64 lookedAt = -1000;
  qint64 peak = 0;
  qint64 peakAt = 0;
  // An action the app does not have: its main thread answers with an error and does nothing.
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.emberpot.Emberpot"), QStringLiteral("/org/emberpot/Emberpot"),
      QStringLiteral("org.freedesktop.Application"), QStringLiteral("ActivateAction"));
  call << QStringLiteral("bench-probe") << QVariantList() << QVariantMap();
  while (emptyAt < 0 || clock.elapsed() - emptyAt < qint64(settle * 1000)) {
    QElapsedTimer trip;
    trip.start();
    asked.push_back(clock.elapsed());
    bus.call(call, QDBus::Block, 60000);
    trips.push_back(trip.nsecsElapsed() / 1e6);
    const qint64 high = statusKb(pid, "VmHWM");
    if (high > peak) {
      peak = high;
      peakAt = clock.elapsed();
    }
    // A big folder takes a while to count: a full one is looked at every 100 ms.
    if (emptyAt < 0 && (full < 0 || clock.elapsed() - lookedAt >= 100)) {
      lookedAt = clock.elapsed();
      const bool done = full < 0 ? entries(dir, 1) == 0 : entries(dir, full) >= full;
      if (done) emptyAt = clock.elapsed();
    }
    QThread::msleep(2);
  }
  const std::vector<WindowPing::Trip> pings = windowPing.stop();
  double mainWorst = pinging ? 0 : -1;
  double mainEndWorst = pinging ? 0 : -1;
  qint64 mainWorstAt = 0;
  for (const WindowPing::Trip& t : pings) {
    if (t.ms > mainWorst) {
      mainWorst = t.ms;
      mainWorstAt = t.askedMs;
    }
    if (emptyAt >= 0 && t.askedMs >= emptyAt - 200) mainEndWorst = std::max(mainEndWorst, t.ms);
  }
  qint64 worstAt = 0;
  double worst = 0;
  double endWorst = 0;
  for (size_t i = 0; i < trips.size(); ++i) {
    if (trips[i] > worst) {
      worst = trips[i];
      worstAt = asked[i];
    }
    if (emptyAt >= 0 && asked[i] >= emptyAt - 200) endWorst = std::max(endWorst, trips[i]);
  }
  std::vector<double> sorted = trips;
  std::sort(sorted.begin(), sorted.end());
  const double p99 = sorted.empty() ? 0 : sorted[size_t(double(sorted.size() - 1) * 0.99)];
  std::printf(
      "empty_ms=%lld worst_ms=%.1f p99_ms=%.1f calls=%zu peak_rss_kb=%lld final_rss_kb=%lld "
      "worst_at_ms=%lld end_worst_ms=%.1f peak_at_ms=%lld main_worst_ms=%.1f "
      "main_end_worst_ms=%.1f "
      "main_worst_at_ms=%lld pings=%zu\n",
      static_cast<long long>(emptyAt), worst, p99, trips.size(), static_cast<long long>(peak),
      static_cast<long long>(statusKb(pid, "VmRSS")), static_cast<long long>(worstAt), endWorst,
      static_cast<long long>(peakAt), mainWorst, mainEndWorst, static_cast<long long>(mainWorstAt),
      pings.size());
  return 0;
}
