#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

namespace emberpot::FileUrl {

// File names on Linux are bytes, not text. A QUrl keeps bytes that are not valid UTF-8 in
// percent-encoded form, so converting through the encoded path round-trips every name exactly,
// where QString-based paths would replace such bytes with U+FFFD.

// The file URL of an absolute path given as raw bytes.
QUrl fromPath(const QByteArray& path);

// The raw bytes of a file URL's path; empty when the URL is not a local file URL.
QByteArray path(const QUrl& url);

// An absolute path for a command-line argument: a relative one is resolved against `cwd`.
QByteArray absolutePath(const QByteArray& argument, const QByteArray& cwd);

// The last path component as people read it (invalid UTF-8 shown as U+FFFD).
QString displayName(const QUrl& url);
QString displayName(const QByteArray& path);

// At most `limit` bytes of `name`, cut before a UTF-8 sequence rather than inside one.
QByteArray truncatedName(const QByteArray& name, qsizetype limit);

// `name` inside the folder `dir`.
QByteArray joinPath(const QByteArray& dir, const QByteArray& name);

// The last path component and the parent folder, as bytes.
QByteArray lastComponent(const QByteArray& path);
QByteArray parentPath(const QByteArray& path);

// Whether `test` holds for any of the '/'-separated components of `path` (empty ones
// included), looked at in place.
template <typename Test>
bool anyComponent(QByteArrayView path, Test test) {
  for (qsizetype start = 0;;) {
    const qsizetype slash = path.indexOf('/', start);
    const qsizetype end = slash < 0 ? path.size() : slash;
    if (test(path.sliced(start, end - start))) return true;
    if (slash < 0) return false;
    start = slash + 1;
  }
}

}  // namespace emberpot::FileUrl
