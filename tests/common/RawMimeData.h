#pragma once

#include <QMap>
#include <QMimeData>
#include <QStringList>

namespace emberpot::test {

// Mime data that hands out the very bytes it holds, as the clipboard's and a drop's data from
// another program do. (QMimeData::setData reads a "text/uri-list" into QUrls at once, and Qt's
// reading loses bytes that are not UTF-8 and mends malformed escapes.)
class RawMimeData : public QMimeData {
 public:
  RawMimeData(const QString& format, const QByteArray& bytes) { m_data.insert(format, bytes); }

  QStringList formats() const override { return m_data.keys(); }
  bool hasFormat(const QString& format) const override { return m_data.contains(format); }

 protected:
  QVariant retrieveData(const QString& format, QMetaType type) const override {
    const auto it = m_data.find(format);
    if (it == m_data.end()) return {};
    if (type.id() == QMetaType::QString) return QString::fromUtf8(*it);
    return *it;
  }

 private:
  QMap<QString, QByteArray> m_data;
};

}  // namespace emberpot::test
