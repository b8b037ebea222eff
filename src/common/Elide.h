#pragma once

#include <QString>

namespace emberpot {

// `text` cut to at most `budget` characters by replacing its middle with "…", so that both the
// start and the end (a name's extension, an error's reason) stay readable. Never splits a
// surrogate pair; shorter texts come back unchanged.
QString elidedMiddle(const QString& text, qsizetype budget);

}  // namespace emberpot
