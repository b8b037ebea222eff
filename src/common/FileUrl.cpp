/*
 * Converts between raw path bytes and file URLs, and takes paths apart or joins them as bytes.
 * Text appears only in the display names, so the byte functions never lose an undecodable name.
 */
#include "common/FileUrl.h"


namespace emberpot::FileUrl {

QUrl fromPath(const QByteArray& path) {
  // A literal percent sign is encoded too, so a name such as "a%20b" becomes "a%2520b" and decodes
  // back to itself.
  return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"), QUrl::StrictMode);
}

QByteArray path(const QUrl& url) {
  if (!url.isLocalFile()) return {};
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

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
  return url.isLocalFile() ? displayName(path(url)) : url.fileName();
}

}  // namespace emberpot::FileUrl
