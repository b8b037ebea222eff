// bigbatch-watch PID DIR [SETTLE_S [FULL]]: watches a running Emberpot (PID) while the files in
// DIR are fed to it (or, given FULL, while DIR fills up to FULL entries again: a Put Back). Until
// then, and SETTLE_S seconds (default 3) beyond, it keeps asking the app something over D-Bus
// that only its main thread answers, each question as soon as the last was answered, and
// samples the app's resident memory. Then prints one line:
//   empty_ms=… worst_ms=… p99_ms=… calls=… peak_rss_kb=… final_rss_kb=…
// empty_ms counts from the watcher's start to the end of the wait; peak_rss_kb is the
// high-water mark since the start.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <vector>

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
    if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    std::fputs("usage: bigbatch-watch PID DIR [SETTLE_S [FULL]]\n", stderr);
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
  QElapsedTimer clock;
  clock.start();
  std::vector<double> trips;
  qint64 emptyAt = -1;
  qint64 lookedAt = -1000;
  qint64 peak = 0;
  // An action the app does not have: its main thread answers with an error and does nothing.
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.emberpot.Emberpot"), QStringLiteral("/org/emberpot/Emberpot"),
      QStringLiteral("org.freedesktop.Application"), QStringLiteral("ActivateAction"));
  call << QStringLiteral("bench-probe") << QVariantList() << QVariantMap();
  while (emptyAt < 0 || clock.elapsed() - emptyAt < qint64(settle * 1000)) {
    QElapsedTimer trip;
    trip.start();
    bus.call(call, QDBus::Block, 60000);
    trips.push_back(trip.nsecsElapsed() / 1e6);
    peak = std::max(peak, statusKb(pid, "VmHWM"));
    // A big folder takes a while to count: a full one is looked at every 100 ms.
    if (emptyAt < 0 && (full < 0 || clock.elapsed() - lookedAt >= 100)) {
      lookedAt = clock.elapsed();
      const bool done = full < 0 ? entries(dir, 1) == 0 : entries(dir, full) >= full;
      if (done) emptyAt = clock.elapsed();
    }
    QThread::msleep(2);
  }
  std::vector<double> sorted = trips;
  std::sort(sorted.begin(), sorted.end());
  const double p99 = sorted.empty() ? 0 : sorted[size_t(double(sorted.size() - 1) * 0.99)];
  std::printf("empty_ms=%lld worst_ms=%.1f p99_ms=%.1f calls=%zu peak_rss_kb=%lld final_rss_kb=%lld\n",
              static_cast<long long>(emptyAt), sorted.empty() ? 0 : sorted.back(), p99, trips.size(),
              static_cast<long long>(peak), static_cast<long long>(statusKb(pid, "VmRSS")));
  return 0;
}
