#pragma once

#include <QString>
#include <QTimeZone>

#include "common/Date.h"
#include "records/Sacrifice.h"

namespace emberpot {

// What one history row shows for a record: the symbol for its state, its name on one line, the
// status line, the size, whether it is dimmed and whether it offers its own restore button.
struct HistoryRow {
  QString symbol;      // "arrow.uturn.backward", "xmark.bin", "flame" or "trash"
  bool green = false;  // dissolved items wear the symbol in green, the rest in the secondary tone
  QString name;
  QString status;
  QString size;
  bool dimmed = false;      // put back or deleted for good
  bool restorable = false;  // the row's restore button is shown
  QString restoreTip;       // "Restore to /home/me/Documents"
  QString toolTip;          // the whole name, and "From /home/me/Documents" when known

  static HistoryRow of(const Sacrifice& record, Date now, const QTimeZone& zone);

  // The status line: the outcome once there is one, else how long ago the item was fed.
  static QString statusOf(const Sacrifice& record, Date now, const QTimeZone& zone);

  // `text` fit for a single line: control characters (a newline in a file name) are shown as
  // U+FFFD, as bytes that are not UTF-8 already are.
  static QString oneLine(QString text);

  bool operator==(const HistoryRow&) const = default;
};

}  // namespace emberpot
