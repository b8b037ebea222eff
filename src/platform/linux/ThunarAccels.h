#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <expected>

namespace emberpot {

// Thunar's keys (accels.scm, a GTK accelerator map): one `(gtk_accel_path "<path>" "<key>")`
// a line, Thunar's own defaults written after "; ". Only whole lines of ours are added or
// taken away; every other byte of the file stays as it was.
namespace ThunarAccels {

// The path Thunar gives the custom action with that unique-id.
QString actionPath(const QString& uniqueId);

struct Binding {
  QString path;
  QString key;  // empty: the path has no key
  bool operator==(const Binding&) const = default;
};

// The bindings in force (not Thunar's commented defaults). Fails, with a sentence saying why,
// when a line is neither blank, a comment nor a binding, or the file is not UTF-8.
std::expected<QList<Binding>, QString> bindings(const QByteArray& existing);

// The line that gives `binding` its key, without its newline.
QByteArray line(const Binding& binding);

// `existing` with `binding`'s line added at the end (a new file when empty). Fails as
// bindings() does.
std::expected<QByteArray, QString> withBinding(const QByteArray& existing, const Binding& binding);

// `existing` without the lines that are exactly `binding` (unchanged if there are none).
std::expected<QByteArray, QString> withoutBinding(const QByteArray& existing,
                                                  const Binding& binding);

}  // namespace ThunarAccels

}  // namespace emberpot
