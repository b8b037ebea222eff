#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <list>
#include <vector>

namespace emberpot {

// The text of an INI file in the dialect QSettings (IniFormat, Qt 6) writes and reads. Sections
// and entries keep their file order and each entry its key and value as raw text, so entries we
// do not touch are written back byte for byte. A value is decoded only when read, the way
// QSettings decodes it; a value set here is encoded the way QSettings encodes it. Keys are full
// QSettings keys: "name" in [General], "group/name" in [group].
class IniFile {
 public:
  IniFile() = default;
  IniFile(IniFile&&) = default;
  IniFile& operator=(IniFile&&) = default;
  // The index points into the entry lists, so copies would share them.
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // Never fails: lines QSettings would skip are skipped; of keys given twice the last one wins.
  static IniFile parse(QByteArrayView text);
  QByteArray serialize() const;

  bool contains(const QString& key) const;
  // As QSettings reads it: QString, QByteArray, QStringList or QVariantList for a comma list,
  // whatever an @Variant(...), @Rect(...) and the like hold; invalid when absent or @Invalid().
  QVariant value(const QString& key) const;
  // Takes QString, QByteArray, bool and integer values. A new key goes after the others of its
  // section, a new section after the others, as QSettings places them.
  void setValue(const QString& key, const QVariant& value);
  // Removes the key and, as QSettings does, every key below it ("key/...").
  bool remove(const QString& key);
  // Removes the key alone.
  bool removeOne(const QString& key);

  // In file order.
  QStringList keys() const;
  qsizetype size() const { return m_index.size(); }

  // Keeps every entry `exempt` accepts and, in file order, the others as long as their text
  // ("key=value\n") fits in `budget` bytes in all; drops the rest. Returns how many it dropped.
  qsizetype limitOthers(const std::function<bool(const QString& key)>& exempt, qsizetype budget);

  // Becomes `newer`, the file as it is now on disk, with what is ours in it: the entries `ours`
  // accepts are this file's (in the place `newer` has them, else after the others of their
  // section) and only this file's; every other entry is newer's, byte for byte.
  void adoptOthers(IniFile newer, const std::function<bool(const QString& key)>& ours);

  // A key as QSettings reads it: "/a//b/" is "a/b".
  static QString normalizedKey(const QString& key);
  // The raw text for one value or key, and back.
  static QByteArray encodeValue(const QVariant& value);
  static QVariant decodeValue(QByteArrayView raw);
  static QByteArray encodeKey(QStringView key);
  static QString decodeKey(QByteArrayView raw);

 private:
  struct Entry {
    QString key;
    QByteArray rawKey;
    QByteArray rawValue;
  };
  struct Section {
    QString group;  // "" for [General], else "name/"
    std::list<Entry> entries;
  };
  struct Place {
    qsizetype section;
    std::list<Entry>::iterator entry;
  };

  qsizetype sectionFor(const QString& group);
  void put(const QString& group, const QString& key, QByteArray rawKey, QByteArray rawValue);
  void erase(QHash<QString, Place>::iterator at);

  std::vector<Section> m_sections;
  QHash<QString, qsizetype> m_sectionByGroup;
  QHash<QString, Place> m_index;
};

}  // namespace emberpot
