// Writes a full history (Ledger::maxRecent records in every state, over the last days) and a
// finished onboarding into the settings file given, for startup.sh's "history" runs:
//   full-history FILE
#include <QCoreApplication>
#include <QSet>
#include <cstdio>

#include "common/FileUrl.h"
#include "platform/Clock.h"
#include "platform/linux/SettingsDefaults.h"
#include "records/Ledger.h"

using namespace emberpot;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: full-history FILE\n");
    return 2;
  }
  SettingsDefaults defaults(QString::fromLocal8Bit(argv[1]));
  SystemClock clock;
  Ledger ledger(defaults, clock);
  const Date now = clock.now();
  QSet<QUuid> restored, lost, deleted;
  for (int i = 0; i < Ledger::maxRecent; ++i) {
    const QByteArray name = "Holiday photo " + QByteArray::number(i) + ".jpeg";
    const DisposeMode mode = i % 5 == 4 ? DisposeMode::dissolve : DisposeMode::bin;
    const Sacrifice s = Sacrifice::make(
        FileUrl::fromPath("/home/someone/Pictures/2024/" + name), 2'500'000 + i * 1000, mode,
        now - (Ledger::maxRecent - i) * 9000,
        mode == DisposeMode::bin
            ? std::optional(FileUrl::fromPath("/home/someone/.local/share/Trash/files/" + name))
            : std::nullopt);
    ledger.record({s});
    if (i % 5 == 1) restored.insert(s.id);
    if (i % 5 == 2) deleted.insert(s.id);
    if (i % 10 == 3) lost.insert(s.id);
  }
  ledger.mark(restored, lost, deleted);
  defaults.setBoolean(QStringLiteral("onboarded"), true);
  return 0;
}
