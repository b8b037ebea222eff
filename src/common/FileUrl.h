#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>
#include <expected>

namespace emberpot::FileUrl {

// File names on Linux are bytes, not text. A QUrl keeps bytes that are not valid UTF-8 in
// percent-encoded form, so converting through the encoded path round-trips every name exactly,
// where QString-based paths would replace such bytes with U+FFFD.

// The file URL of an absolute path given as raw bytes.
QUrl fromPath(const QByteArray& path);

// Why a URI names no file of this machine exactly.
struct UriRefusal {
  enum class Kind {
    notLocal,  // another scheme, or a file on another computer: it never meant a file here
    unusable,  // a file URI of this machine that names no file exactly: malformed, relative,
               // an encoded slash or NUL inside a name, a query or a fragment
  };
  Kind kind;
  QString reason;  // a sentence for people
};

// The exact bytes of the path a file URI encodes: escapes decoded to bytes, never through text,
// raw bytes that are not ASCII taken as the bytes they are (as GIO takes them). Refused rather
// than guessed at whenever the URI could be read as another file: "%2F" inside a name (a slash
// there would name another file), "%00", a malformed escape, a raw control character, a query
// or fragment (GIO and Qt read those differently), a host but "localhost", a relative path.
std::expected<QByteArray, UriRefusal> pathOfUri(QByteArrayView uri);
// The same for a QUrl, read from its fully encoded form (its decoded text has lost bytes that
// are not UTF-8, and turned "%2F" into "/").
std::expected<QByteArray, UriRefusal> pathOfUrl(const QUrl& url);

// A URI read from bytes as a QUrl that says just what the bytes say: a local file's URL rebuilt
// from its exact path bytes; any other URI as given (with the bytes Qt would take as text, or
// refuse, percent-encoded), so that pathOfUrl refuses it as pathOfUri refuses the bytes and
// the intake can say why.
QUrl fromUri(QByteArrayView uri);

// The raw bytes of a file URL's path; empty when pathOfUrl refuses the URL.
QByteArray path(const QUrl& url);

// An absolute path for a command-line argument: a relative one is resolved against `cwd`.
QByteArray absolutePath(const QByteArray& argument, const QByteArray& cwd);

// The last path component as people read it (invalid UTF-8 shown as U+FFFD); for a URL that
// names no file exactly, its last segment as the URL writes it.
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
