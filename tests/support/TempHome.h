#pragma once

#include <QByteArray>
#include <QString>

namespace emberpot::test {

// The temporary HOME every test process runs in (created by the test main).
QString tempHome();

// Writes `contents` to `path`, creating parent folders; returns false on failure.
bool writeFile(const QString& path, const QByteArray& contents = "x");

}  // namespace emberpot::test
