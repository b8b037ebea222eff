/*
 * Shortens text around a central ellipsis, counting in UTF-16 units.
 */
#include "common/Elide.h"

namespace emberpot {

QString elidedMiddle(const QString& text, qsizetype budget) {
  if (text.size() <= budget) return text;
  if (budget <= 1) return QStringLiteral("…");
  // The ellipsis takes one unit and an odd remainder favours the tail: budget 8 gives head 3, tail
  // 4.
  qsizetype head = (budget - 1) / 2;
  qsizetype tail = budget - 1 - head;
  if (head > 0 && text.at(head - 1).isHighSurrogate()) --head;
  qsizetype tailStart = text.size() - tail;
  if (tailStart < text.size() && text.at(tailStart).isLowSurrogate()) ++tailStart;
  return text.left(head) + QStringLiteral("…") + text.mid(tailStart);
}

}  // namespace emberpot
