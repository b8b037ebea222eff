/*
 * Formats a byte count through the locale in decimal units.
 */
#include "common/ByteFormat.h"

namespace emberpot {

QString formattedBytes(qint64 bytes, const QLocale& locale) {
  return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

}  // namespace emberpot
