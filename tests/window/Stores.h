#pragma once

#include <QList>
#include <QTimeZone>

#include "common/FileUrl.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/ManualTimers.h"
#include "platform/fakes/MemoryDefaults.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "records/Settings.h"

namespace emberpot::testing {

// Sunday 9 June 2024, noon UTC: the week shown runs from Monday 3 June.
inline Date at(int y, int m, int d, int h = 0, int min = 0) {
  return Dates::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc()));
}
inline const Date kNow = at(2024, 6, 9, 12);

// The real stores over in-memory defaults, a clock that stands still and timers that tick
// when told.
struct Stores {
  MemoryDefaults defaults;
  FakeClock clock{kNow, QTimeZone::utc()};
  Ledger ledger{defaults, clock};
  Settings settings{defaults};
  Progression progression{defaults, clock, nullptr, &ledger};
  ManualTimers timers;

  // Feeds `count` files of `bytes` each to the ledger and the progression, as a batch does.
  void feed(int count, qint64 bytes = 1000) {
    QList<Sacrifice> batch;
    QList<Progression::Offering> offerings;
    for (int i = 0; i < count; ++i) {
      const QUrl url = FileUrl::fromPath("/home/u/file" + QByteArray::number(i) + ".txt");
      batch.append(Sacrifice::make(url, bytes, DisposeMode::bin, clock.now(), std::nullopt));
      offerings.append({url, bytes, false});
    }
    ledger.record(batch);
    progression.record(offerings, DisposeMode::bin);
  }
};

}  // namespace emberpot::testing
