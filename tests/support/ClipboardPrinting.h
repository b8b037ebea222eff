#pragma once

// How GoogleTest prints what the clipboard tests compare.
#include <QByteArray>
#include <QString>
#include <ostream>

#include "platform/ClipboardReader.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace emberpot {
inline void PrintTo(ClipboardContents::Outcome outcome, std::ostream* os) { *os << int(outcome); }
}  // namespace emberpot
