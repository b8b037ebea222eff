#pragma once

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <utility>

namespace emberpot {

// Mime data that hands out the very bytes it was given, as the clipboard's and a drop's data
// from another program do. QMimeData::setData reads a "text/uri-list" into QUrls at once, which
// loses bytes that are not UTF-8 and mends malformed escapes: a list read back from it could
// name another file than the one that was copied.
class RawMimeData : public QMimeData {
 public:
  explicit RawMimeData(QList<std::pair<QString, QByteArray>> formats)
      : m_formats(std::move(formats)) {}
  RawMimeData(const QString& format, const QByteArray& bytes) : m_formats{{format, bytes}} {}

  QStringList formats() const override {
    QStringList names;
    for (const auto& [name, bytes] : m_formats) names.append(name);
    return names;
  }
  bool hasFormat(const QString& format) const override { return find(format) != nullptr; }

 protected:
  QVariant retrieveData(const QString& format, QMetaType type) const override {
    const QByteArray* bytes = find(format);
    if (!bytes) return {};
    if (type.id() == QMetaType::QString) return QString::fromUtf8(*bytes);
    return *bytes;
  }

 private:
  const QByteArray* find(const QString& format) const {
    for (const auto& [name, bytes] : m_formats)
      if (name == format) return &bytes;
    return nullptr;
  }

  QList<std::pair<QString, QByteArray>> m_formats;
};

}  // namespace emberpot
