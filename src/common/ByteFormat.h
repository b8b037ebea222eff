#pragma once

#include <QLocale>
#include <QString>

namespace emberpot {

// A size in bytes the way file managers show it: decimal units, one decimal ("12.4 MB").
QString formattedBytes(qint64 bytes, const QLocale& locale = QLocale());

}  // namespace emberpot
