#pragma once

#include <QByteArray>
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

}  // namespace emberpot::FileUrl
