#include "common/ByteFormat.h"

#include <QCoreApplication>
#include <array>

namespace emberpot {

namespace {

// The decimal units, as the translation writes them (“kB”; French “ko”).
constexpr std::array<const char*, 6> kUnits = {QT_TRANSLATE_NOOP("emberpot::ByteFormat", "kB"),
                                               QT_TRANSLATE_NOOP("emberpot::ByteFormat", "MB"),
                                               QT_TRANSLATE_NOOP("emberpot::ByteFormat", "GB"),
                                               QT_TRANSLATE_NOOP("emberpot::ByteFormat", "TB"),
                                               QT_TRANSLATE_NOOP("emberpot::ByteFormat", "PB"),
                                               QT_TRANSLATE_NOOP("emberpot::ByteFormat", "EB")};

constexpr quint64 kStep = 1000;

// 1000^(index + 1): the size of one kUnits[index].
quint64 unitSize(std::size_t index) {
  quint64 size = kStep;
  for (std::size_t i = 0; i < index; ++i) size *= kStep;
  return size;
}

// The size in tenths of the unit, rounded half up, in whole numbers so no value is off by
// floating-point error at a unit's edge.
quint64 tenths(quint64 bytes, std::size_t index) {
  const quint64 tenth = unitSize(index) / 10;
  return bytes / tenth + (bytes % tenth >= tenth - tenth / 2 ? 1 : 0);
}

QString magnitude(quint64 bytes, const QLocale& locale) {
  if (bytes < kStep) {
    //: A size under a kilobyte: “0 bytes”, “1 byte”, “999 bytes”.
    return QCoreApplication::translate("emberpot::ByteFormat", "%n byte(s)", nullptr, int(bytes))
        .replace(QString::number(bytes), locale.toString(bytes));
  }
  std::size_t index = 0;
  while (index + 1 < kUnits.size() && bytes >= unitSize(index + 1)) ++index;
  quint64 shown = tenths(bytes, index);
  // What rounds up to 1,000 of a unit reads as 1.0 of the next one.
  if (shown >= kStep * 10 && index + 1 < kUnits.size()) shown = tenths(bytes, ++index);
  return locale.toString(double(shown) / 10.0, 'f', 1) + QLatin1Char(' ') +
         QCoreApplication::translate("emberpot::ByteFormat", kUnits[index]);
}

}  // namespace

QString formattedBytes(qint64 bytes, const QLocale& locale) {
  if (bytes < 0) {
    return locale.negativeSign() + magnitude(quint64(0) - quint64(bytes), locale);
  }
  return magnitude(quint64(bytes), locale);
}

}  // namespace emberpot
