#pragma once

#include <QByteArray>
#include <QString>

namespace emberpot::test {

// The temporary HOME every test process runs in (created by the test main).
QString tempHome();

// Writes `contents` to `path`, creating parent folders; returns false on failure.
bool writeFile(const QString& path, const QByteArray& contents = "x");

}  // namespace emberpot::test

#include <QList>
#include <functional>

namespace emberpot::test {

// Runs `body` in a forked child under an unprivileged user (when the tests run as root, so that
// permission checks apply) and returns whether it returned true. Paths the child must write to
// are handed over with chown first. Without root, runs `body` directly.
bool runUnprivileged(const std::function<bool()>& body, const QList<QByteArray>& chownPaths = {});

// Mounts a small tmpfs at `dir`; false where the machine does not allow it.
bool mountScratchVolume(const QByteArray& dir);
void unmountScratchVolume(const QByteArray& dir);

// Reads a whole file; empty when it cannot be read.
QByteArray readFile(const QByteArray& path);

}  // namespace emberpot::test

namespace emberpot::test {

QByteArray home();

// Creates (or truncates) a file by its raw-byte path, and any missing parent folders; false
// when that fails.
bool makeFile(const QByteArray& path, const QByteArray& contents = "x");

// Whether any entry, a dangling link included, exists at `path`.
bool lexists(const QByteArray& path);

}  // namespace emberpot::test
