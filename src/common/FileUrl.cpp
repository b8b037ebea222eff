#include "common/FileUrl.h"

#include <QCoreApplication>
#include <algorithm>

namespace emberpot::FileUrl {

namespace {

UriRefusal notLocal(const QString& reason) { return {UriRefusal::Kind::notLocal, reason}; }
UriRefusal unusable(const QString& reason) { return {UriRefusal::Kind::unusable, reason}; }

QString onlyLocal() {
  return QCoreApplication::translate("emberpot::FileUrl",
                                     "Only local files and folders can be fed.");
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool equalNoCase(QByteArrayView a, QByteArrayView b) {
  return a.size() == b.size() && qstrnicmp(a.data(), a.size(), b.data(), b.size()) == 0;
}

}  // namespace

QUrl fromPath(const QByteArray& path) {
  // A literal percent sign is encoded too, so a name such as "a%20b" becomes "a%2520b" and decodes
  // back to itself.
  return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"), QUrl::StrictMode);
}

std::expected<QByteArray, UriRefusal> pathOfUri(QByteArrayView uri) {
  constexpr QByteArrayView kScheme("file:");
  if (!equalNoCase(uri.first(std::min(uri.size(), kScheme.size())), kScheme)) {
    return std::unexpected(notLocal(onlyLocal()));
  }
  QByteArrayView rest = uri.sliced(kScheme.size());
  if (rest.startsWith("//")) {
    rest = rest.sliced(2);
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != '/' && rest[end] != '?' && rest[end] != '#') ++end;
    const QByteArrayView authority = rest.first(end);
    // The host as Qt and GIO read it: escapes decoded, case ignored.
    const QByteArray host = QByteArray::fromPercentEncoding(authority.toByteArray());
    if (!host.isEmpty() && !equalNoCase(host, "localhost")) {
      return std::unexpected(
          notLocal(QCoreApplication::translate(
                       "emberpot::FileUrl",
                       "It is on another computer, “%1”; only local files and folders can be fed.")
                       .arg(QString::fromUtf8(authority))));
    }
    rest = rest.sliced(end);
  }
  for (const char c : rest) {
    // GIO takes "?" as part of the name, Qt as the start of a query: either could be another
    // file than the one meant. A name holding "?" or "#" has it percent-encoded.
    if (c == '?') {
      return std::unexpected(unusable(QCoreApplication::translate(
          "emberpot::FileUrl", "Its URI has a query (“?…”), which names no file.")));
    }
    if (c == '#') {
      return std::unexpected(unusable(QCoreApplication::translate(
          "emberpot::FileUrl", "Its URI has a fragment (“#…”), which names no file.")));
    }
    if (uchar(c) < 0x20 || uchar(c) == 0x7f) {
      return std::unexpected(unusable(QCoreApplication::translate(
          "emberpot::FileUrl", "Its URI holds a control character that is not percent-encoded.")));
    }
  }
  QByteArray path;
  path.reserve(rest.size());
  for (qsizetype i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    const int high = i + 2 < rest.size() ? hexValue(rest[i + 1]) : -1;
    const int low = i + 2 < rest.size() ? hexValue(rest[i + 2]) : -1;
    if (high < 0 || low < 0) {
      return std::unexpected(unusable(QCoreApplication::translate(
          "emberpot::FileUrl",
          "Its URI has a “%” that is not followed by two hexadecimal digits.")));
    }
    const char byte = char(high * 16 + low);
    // The kernel would read a name only up to a NUL, and a slash would split it in two: either
    // way another file than the one named.
    if (byte == '\0') {
      return std::unexpected(unusable(QCoreApplication::translate(
          "emberpot::FileUrl", "Its URI encodes a NUL byte (%00), which no file name can hold.")));
    }
    if (byte == '/') {
      return std::unexpected(unusable(QCoreApplication::translate(
          "emberpot::FileUrl",
          "Its URI encodes a slash (%2F) inside a name, which no file name can hold.")));
    }
    path += byte;
    i += 2;
  }
  if (!path.startsWith('/')) {
    return std::unexpected(unusable(
        QCoreApplication::translate("emberpot::FileUrl", "Its URI names no absolute path.")));
  }
  return path;
}

std::expected<QByteArray, UriRefusal> pathOfUrl(const QUrl& url) {
  if (url.scheme() != QLatin1String("file")) return std::unexpected(notLocal(onlyLocal()));
  if (!url.isValid())
    return std::unexpected(
        unusable(QCoreApplication::translate("emberpot::FileUrl", "Its URI is not well formed.")));
  return pathOfUri(url.toEncoded());
}

QUrl fromUri(QByteArrayView uri) {
  const std::expected<QByteArray, UriRefusal> exact = pathOfUri(uri);
  if (exact) return fromPath(*exact);
  QUrl given;
  if (exact.error().kind == UriRefusal::Kind::unusable) {
    // What makes it unusable (an escape, a control character, "?", "#", no leading slash) is
    // kept; the bytes that pathOfUri takes as they are, but Qt as text or not at all, are
    // percent-encoded, so that the QUrl is refused for the same reason.
    QByteArray encoded;
    encoded.reserve(uri.size());
    for (const char c : uri) {
      if (uchar(c) >= 0x80 || c == ' ' || QByteArrayView("\"<>[\\]^`{|}").contains(c)) {
        encoded += '%';
        encoded += "0123456789ABCDEF"[uchar(c) >> 4];
        encoded += "0123456789ABCDEF"[uchar(c) & 0xf];
      } else {
        encoded += c;
      }
    }
    given = QUrl::fromEncoded(encoded, QUrl::StrictMode);
  } else {
    given = QUrl::fromEncoded(uri.toByteArray());
  }
  // Qt reads hosts more loosely (international forms of "localhost"); whatever it made of
  // them, the URL must not name a file the bytes did not.
  if (pathOfUrl(given)) return QUrl();
  return given;
}

QByteArray path(const QUrl& url) { return pathOfUrl(url).value_or(QByteArray()); }

QByteArray absolutePath(const QByteArray& argument, const QByteArray& cwd) {
  if (argument.startsWith('/')) return argument;
  QByteArray base = cwd;
  if (!base.endsWith('/')) base += '/';
  return base + argument;
}

QByteArray lastComponent(const QByteArray& path) {
  QByteArray p = path;
  while (p.size() > 1 && p.endsWith('/')) p.chop(1);
  const qsizetype slash = p.lastIndexOf('/');
  return slash < 0 ? p : p.mid(slash + 1);
}

QByteArray parentPath(const QByteArray& path) {
  QByteArray p = path;
  while (p.size() > 1 && p.endsWith('/')) p.chop(1);
  const qsizetype slash = p.lastIndexOf('/');
  // A bare name has no slash, so its parent is the current folder.
  if (slash < 0) return ".";
  if (slash == 0) return "/";
  return p.left(slash);
}

QByteArray joinPath(const QByteArray& dir, const QByteArray& name) {
  return dir.endsWith('/') ? dir + name : dir + '/' + name;
}

QByteArray truncatedName(const QByteArray& name, qsizetype limit) {
  if (name.size() <= limit) return name;
  qsizetype end = std::max<qsizetype>(limit, 0);
  while (end > 0 && (uchar(name[end]) & 0xC0) == 0x80) --end;
  return name.left(end);
}

QString displayName(const QByteArray& path) {
  const QByteArray last = lastComponent(path);
  // The root folder has no last component; people call it "/".
  if (last.isEmpty() && path.startsWith('/')) return QStringLiteral("/");
  QString name = QString::fromUtf8(last);
  // A NUL cannot be part of a real name; show where it was instead of hiding it.
  name.replace(QChar(0), QChar(0x2400));
  return name;
}

QString displayName(const QUrl& url) {
  if (const std::expected<QByteArray, UriRefusal> exact = pathOfUrl(url))
    return displayName(*exact);
  if (url.scheme() != QLatin1String("file")) return url.fileName();
  // As the URL writes it: decoded, "%2F" or "%00" would show another name than it holds.
  QString name =
      url.isValid() ? url.fileName(QUrl::PrettyDecoded) : url.fileName(QUrl::FullyDecoded);
  if (name.isEmpty()) name = url.isValid() ? url.toDisplayString() : url.path(QUrl::FullyDecoded);
  return name;
}

}  // namespace emberpot::FileUrl
