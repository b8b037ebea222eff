#include "window/HistoryRow.h"

#include <QCoreApplication>

#include "common/ByteFormat.h"
#include "common/FileUrl.h"
#include "common/RelativeTime.h"

namespace emberpot {

namespace {

QString symbolFor(const Sacrifice& record) {
  // Restored is tested before deleted, as in statusOf, so that symbol and status line agree.
  if (record.restored) return QStringLiteral("arrow.uturn.backward");
  if (record.deleted) return QStringLiteral("xmark.bin");
  return record.mode == DisposeMode::dissolve ? QStringLiteral("flame") : QStringLiteral("trash");
}

QString restoreTipFor(const Sacrifice& record) {
  const QByteArray original = record.original ? FileUrl::path(*record.original) : QByteArray();
  if (original.isEmpty())
    return QCoreApplication::translate("emberpot::HistoryRow", "Restore to where it came from");
  //: %1 is a folder's path.
  return QCoreApplication::translate("emberpot::HistoryRow", "Restore to %1")
      .arg(HistoryRow::oneLine(QString::fromUtf8(FileUrl::parentPath(original))));
}

// The row shortens a long name; its tip has all of it, and the folder it was fed from.
QString toolTipFor(const Sacrifice& record) {
  QString tip = HistoryRow::oneLine(record.name);
  const QByteArray original = record.original ? FileUrl::path(*record.original) : QByteArray();
  if (!original.isEmpty()) {
    //: %1 is the folder a history record's item was fed from.
    tip += QLatin1Char('\n') +
           QCoreApplication::translate("emberpot::HistoryRow", "From %1")
               .arg(HistoryRow::oneLine(QString::fromUtf8(FileUrl::parentPath(original))));
  }
  return tip;
}

}  // namespace

QString HistoryRow::statusOf(const Sacrifice& record, Date now, const QTimeZone& zone) {
  //: A history record's state: the item was put back where it came from.
  if (record.restored) return QCoreApplication::translate("emberpot::HistoryRow", "Put back");
  if (record.deleted)
    return QCoreApplication::translate("emberpot::HistoryRow", "Deleted immediately");
  if (record.lost == true)
    return QCoreApplication::translate("emberpot::HistoryRow", "No longer in the Bin");
  return relativeTime(record.date, now, zone);
}

QString HistoryRow::oneLine(QString text) {
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) c = QChar::ReplacementCharacter;
  return text;
}

HistoryRow HistoryRow::of(const Sacrifice& record, Date now, const QTimeZone& zone) {
  HistoryRow row;
  row.symbol = symbolFor(record);
  row.green = record.mode == DisposeMode::dissolve;
  row.name = oneLine(record.name);
  row.status = statusOf(record, now, zone);
  row.size = formattedBytes(record.bytes);
  row.dimmed = record.restored.has_value() || record.deleted.has_value();
  row.restorable = record.canRestore();
  if (row.restorable) row.restoreTip = restoreTipFor(record);
  row.toolTip = toolTipFor(record);
  return row;
}

}  // namespace emberpot
