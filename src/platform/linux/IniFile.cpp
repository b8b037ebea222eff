/*
 * Reads and writes INI text the way QSettings does, holding each value in its raw, escaped form so
 * that entries nobody sets keep their text. parse() cuts the data into logical lines and put()
 * files each entry in its section's list and in an index by full key; value() decodes on demand
 * and setValue() encodes. The sections hold order and text, while the index holds a section number
 * and a list iterator for each key. The two must change together, or a lookup would follow an
 * iterator to an erased entry.
 */
#include "platform/linux/IniFile.h"

#include <QDataStream>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringEncoder>

namespace emberpot {

namespace {

bool isLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isLineSpecial(char c) {
  return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}
bool isHexDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
int octValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// One logical line, split the way QSettings splits the file: it ends at a line break or a ';'
// (a comment follows) outside quotes; quotes and backslashes carry it across line breaks.
// Comment lines and blank lines before it are skipped.
struct Line {
  qsizetype start = 0;
  qsizetype length = 0;
  // Like start, an offset into the whole data, not into the line.
  qsizetype equals = -1;  // the first '=' outside quotes, -1 when there is none
  bool openQuote = false;
};

// False means no line is left. `pos` ends on the terminator, not past it, so the next call skips a
// line break as leading space and a ';' as the start of a comment. In "a=1;note\nb=2" the first
// call gives "a=1" with pos 3; the second skips ";note\n" and gives "b=2".
bool nextLine(QByteArrayView data, qsizetype& pos, Line& line) {
  const qsizetype n = data.size();
  bool inQuotes = false;
  line.equals = -1;
  qsizetype start = pos;
  while (start < n && isLineSpace(data[start])) ++start;
  qsizetype i = start;
  while (i < n) {
    const char ch = data[i];
    if (!isLineSpecial(ch)) {
      ++i;
      continue;
    }
    ++i;
    if (ch == '=') {
      if (!inQuotes && line.equals == -1) line.equals = i - 1;
    } else if (ch == '\n' || ch == '\r') {
      if (i == start + 1) {
        ++start;
      } else if (!inQuotes) {
        --i;
        break;
      }
    } else if (ch == '\\') {
      if (i < n) {
        // Taking the escaped character here keeps an escaped quote from toggling inQuotes and an
        // escaped line break from ending the line.
        const char escaped = data[i++];
        // \n\r and \r\n are one line break.
        if (i < n && ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
          ++i;
      }
    } else if (ch == '"') {
      inQuotes = !inQuotes;
    } else {  // ';'
      if (i == start + 1) {
        while (i < n && data[i] != '\n' && data[i] != '\r') ++i;
        while (i < n && isLineSpace(data[i])) ++i;
        start = i;
      } else if (!inQuotes) {
        --i;
        break;
      }
    }
  }
  pos = i;
  line.start = start;
  line.length = i - start;
  line.openQuote = inQuotes;
  return line.length > 0;
}

// Whether "key=value\n" reads back as exactly this one entry.
bool standsAlone(const QByteArray& rawKey, const QByteArray& rawValue) {
  const QByteArray text = rawKey + '=' + rawValue + '\n';
  qsizetype pos = 0;
  Line line;
  if (!nextLine(text, pos, line)) return false;
  // With key "a" and value "b;c" the line ends at the ';' with length 3 instead of 5, so the pair
  // is rejected.
  return !line.openQuote && line.start == 0 && line.equals == rawKey.size() &&
         line.length == text.size() - 1;
}

// The last line of a file may stop inside quotes or in an escape (a lone backslash, or one
// before the final line break); written back with a line break after it, it would swallow what
// follows. Close it without changing its value: "\ " reads as nothing, as those escapes do.
QByteArray closedAtEnd(QByteArray raw) {
  const qsizetype n = raw.size();
  bool inQuotes = false;
  qsizetype lastEscape = -1;
  qsizetype lastEscapeEnd = -1;
  for (qsizetype i = 0; i < n;) {
    if (raw[i] == '\\') {
      lastEscape = i++;
      if (i < n) {
        const char escaped = raw[i++];
        if (i < n && ((escaped == '\n' && raw[i] == '\r') || (escaped == '\r' && raw[i] == '\n')))
          ++i;
      }
      lastEscapeEnd = i;
      continue;
    }
    if (raw[i] == '"') inQuotes = !inQuotes;
    ++i;
  }
  if (lastEscapeEnd == n &&
      (lastEscape == n - 1 || raw[lastEscape + 1] == '\n' || raw[lastEscape + 1] == '\r')) {
    raw.truncate(lastEscape + 1);
    raw += ' ';
  }
  // The quote goes on last: straight after a lone backslash it would be escaped and close nothing.
  if (inQuotes) raw += '"';
  return raw;
}

// Escapes one QSettings value string. `utf8` is false for @ByteArray/@Variant/@DateTime text,
// whose characters above 0x7e are written as \x escapes rather than UTF-8.
template <typename Unit>
void escapeInto(const Unit* units, qsizetype count, bool utf8, QByteArray& out) {
  // Output is appended, so the quoting below must look only at what this call added.
  const qsizetype startPos = out.size();
  bool needsQuotes = false;
  bool escapeNextIfDigit = false;
  // Kept across the loop because it is stateful: a surrogate pair arrives one unit at a time, and
  // the first half is held until the second comes.
  QStringEncoder toUtf8(QStringEncoder::Utf8);
  out.reserve(startPos + count + count / 2 + 2);
  for (qsizetype i = 0; i < count; ++i) {
    const char32_t ch = char32_t(units[i]);
    // Outside quotes a ';' would end the line and a ',' would turn the value into a list.
    if (ch == ';' || ch == ',' || ch == '=') needsQuotes = true;
    // A digit right after \x.. or \0 would read as part of that escape.
    if (escapeNextIfDigit && isHexDigit(ch)) {
      // The flag stays set, as this escape can swallow a digit too. U+0001 followed by "b" gives
      // "\x1\x62", where "\x1b" would read back as one character.
      out += "\\x" + QByteArray::number(uint(ch), 16);
      continue;
    }
    escapeNextIfDigit = false;
    switch (ch) {
      case '\0':
        out += "\\0";
        escapeNextIfDigit = true;
        break;
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      case '"':
      case '\\':
        out += '\\';
        out += char(ch);
        break;
      default:
        if (ch <= 0x1f || (ch >= 0x7f && !utf8)) {
          out += "\\x" + QByteArray::number(uint(ch), 16);
          escapeNextIfDigit = true;
        } else if (ch < 0x80) {
          out += char(ch);
        } else {
          const QChar qch{char16_t(ch)};
          out += toUtf8(QStringView(&qch, 1));
        }
    }
  }
  // Unquoted spaces at either end are trimmed on reading, so they need quotes as well.
  if (needsQuotes ||
      (out.size() > startPos && (out[startPos] == ' ' || out[out.size() - 1] == ' '))) {
    out.insert(startPos, '"');
    out += '"';
  }
}

// Characters before `limit` came from escapes or an earlier state and are kept even when they are
// spaces.
void chopTrailingSpaces(QString& s, qsizetype limit) {
  qsizetype n = s.size();
  while (n > limit && (s[n - 1] == u' ' || s[n - 1] == u'\t')) --n;
  s.truncate(n);
}

// Reads one raw value as QSettings does: into `text`, or into `list` (returning true) when it
// holds unquoted commas.
bool unescapeValue(QByteArrayView s, QString& text, QStringList& list) {
  static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                         {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                         {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
  enum class State { skipSpaces, normal, hex, oct, end };
  bool isList = false;
  bool inQuotes = false;
  bool quoted = false;
  char16_t escapeValue = 0;
  qsizetype i = 0;
  qsizetype chopLimit = 0;
  const qsizetype n = s.size();
  QStringDecoder fromUtf8(QStringDecoder::Utf8);
  State state = State::skipSpaces;

  while (state != State::end) {
    switch (state) {
      case State::skipSpaces:
        while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
        state = State::normal;
        break;
      case State::normal: {
        // Text from earlier states is out of reach of the chopping: in "\x20 " the escaped space
        // stays and the plain one after it goes.
        chopLimit = text.size();
        // State::end also means "stay in this loop". Running out of input leaves it unchanged, and
        // the machine then stops.
        State next = State::end;
        bool chop = true;
        while (i < n && next == State::end) {
          const char c = s[i];
          if (c == '\\') {
            ++i;
            if (i >= n) {
              chop = false;
              break;
            }
            const char e = s[i++];
            bool named = false;
            for (const auto& pair : kEscapes) {
              if (e == pair[0]) {
                text += QLatin1Char(pair[1]);
                named = true;
                break;
              }
            }
            if (named) {
              chopLimit = text.size();
              continue;
            }
            if (e == 'x') {
              escapeValue = 0;
              if (i >= n) {
                chop = false;
                break;
              }
              if (isHexDigit(uchar(s[i]))) {
                next = State::hex;
                continue;
              }
            } else if (const int o = octValue(e); o != -1) {
              escapeValue = char16_t(o);
              next = State::oct;
              continue;
            } else if (e == '\n' || e == '\r') {
              // An escaped line break joins two lines and adds nothing to the text; \r\n or \n\r
              // counts as one break.
              if (i < n && (s[i] == '\n' || s[i] == '\r') && s[i] != e) ++i;
            }
            // Any other escaped character is skipped.
            chopLimit = text.size();
          } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) next = State::skipSpaces;
          } else if (c == ',' && !inQuotes) {
            if (!quoted) chopTrailingSpaces(text, chopLimit);
            if (!isList) {
              isList = true;
              list.clear();
            }
            list.append(text);
            text.clear();
            // Quoting is tracked per list item, so a quoted item does not protect trailing spaces
            // in the next one.
            quoted = false;
            ++i;
            next = State::skipSpaces;
          } else {
            // The scan starts after s[i] so that a comma inside quotes, which would stop it at
            // once, is taken as text and the loop advances.
            qsizetype j = i + 1;
            while (j < n && s[j] != '\\' && s[j] != '"' && s[j] != ',') ++j;
            text += fromUtf8(s.sliced(i, j - i));
            i = j;
          }
        }
        if (next == State::end && chop && !quoted) chopTrailingSpaces(text, chopLimit);
        state = next;
        break;
      }
      case State::hex:
      case State::oct: {
        const bool hex = state == State::hex;
        while (true) {
          if (i >= n) {
            text += QChar(escapeValue);
            state = State::end;
            break;
          }
          const int digit = hex ? hexValue(s[i]) : octValue(s[i]);
          if (digit == -1) {
            text += QChar(escapeValue);
            state = State::normal;
            break;
          }
          // There is no limit on digits; only the low 16 bits survive, so "\x12345" gives 0x2345.
          // An octal escape enters with its first digit already in escapeValue: "\101" runs 1, 8,
          // 65 and gives "A".
          escapeValue = char16_t((escapeValue << (hex ? 4 : 3)) + digit);
          ++i;
        }
        break;
      }
      case State::end:
        break;
    }
  }
  // No comma follows the last item, so it is added here; "a," therefore gives "a" and an empty
  // string.
  if (isList) list.append(text);
  return isList;
}

// `open` is the index of the opening parenthesis. Each space ends an item, so a doubled space
// yields an empty one. Callers check the count, and a wrong one leaves the value as plain text.
QStringList splitArgs(const QString& s, qsizetype open) {
  QStringList result;
  QString item;
  for (qsizetype i = open + 1; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u')') {
      result.append(item);
    } else if (c == u' ') {
      result.append(item);
      item.clear();
    } else {
      item.append(c);
    }
  }
  return result;
}

// Undoes the '@' tags. A doubled '@' stands for a literal one, so "@@home" gives "@home"; a tag
// that is not recognised is returned as the string it is.
QVariant textToVariant(const QString& s) {
  if (!s.startsWith(u'@')) return s;
  if (s.endsWith(u')')) {
    if (s.startsWith(QLatin1String("@ByteArray("))) {
      // Each character stands for one byte, matching how encodeValue() writes byte arrays.
      return QStringView(s).sliced(11).chopped(1).toLatin1();
    } else if (s.startsWith(QLatin1String("@String("))) {
      return QStringView(s).sliced(8).chopped(1).toString();
    } else if (s.startsWith(QLatin1String("@Variant(")) ||
               s.startsWith(QLatin1String("@DateTime("))) {
      const bool dateTime = s[1] == u'D';
      // The closing parenthesis stays in the bytes; the stream reads one variant and leaves the
      // rest.
      QByteArray bytes = QStringView(s).sliced(dateTime ? 10 : 9).toLatin1();
      QDataStream stream(&bytes, QIODevice::ReadOnly);
      stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
      QVariant result;
      stream >> result;
      return result;
    } else if (s.startsWith(QLatin1String("@Rect("))) {
      const QStringList a = splitArgs(s, 5);
      if (a.size() == 4) return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
    } else if (s.startsWith(QLatin1String("@Size("))) {
      const QStringList a = splitArgs(s, 5);
      if (a.size() == 2) return QSize(a[0].toInt(), a[1].toInt());
    } else if (s.startsWith(QLatin1String("@Point("))) {
      const QStringList a = splitArgs(s, 6);
      if (a.size() == 2) return QPoint(a[0].toInt(), a[1].toInt());
    } else if (s == QLatin1String("@Invalid()")) {
      return QVariant();
    }
  }
  if (s.startsWith(QLatin1String("@@"))) return s.sliced(1);
  return s;
}

QVariant listToVariant(const QStringList& items) {
  QStringList out = items;
  for (QString& item : out) {
    if (!item.startsWith(u'@')) continue;
    if (item.size() < 2 || item[1] != u'@') {
      QVariantList variants;
      // Starts again from `items`, since earlier strings in `out` may have lost an '@' already and
      // would be unescaped twice. One tagged item makes the whole list a QVariantList.
      for (const QString& s : items) variants.append(textToVariant(s));
      return variants;
    }
    item.remove(0, 1);
  }
  return out;
}

bool isAsciiLetterOrDigit(char16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

// "/a//b/" becomes "a/b", so different spellings of a key reach the same index entry. A key
// already in that form is returned without being split.
QString IniFile::normalizedKey(const QString& key) {
  if (!key.startsWith(u'/') && !key.endsWith(u'/') && !key.contains(QLatin1String("//")))
    return key;
  return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

// The result is pure ASCII: "a b/é" becomes "a%20b\%E9", and U+20AC becomes "%U20AC". A character
// beyond 16 bits is written as two %U groups, one for each surrogate.
QByteArray IniFile::encodeKey(QStringView key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  QByteArray out;
  out.reserve(key.size());
  for (const QChar qc : key) {
    const char16_t c = qc.unicode();
    if (c == u'/') {
      out += '\\';
    } else if (isAsciiLetterOrDigit(c) || c == u'_' || c == u'-' || c == u'.') {
      out += char(c);
    } else if (c <= 0xff) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += "%U";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xf];
    }
  }
  return out;
}

QString IniFile::decodeKey(QByteArrayView raw) {
  const QString decoded = QString::fromUtf8(raw);
  const qsizetype size = decoded.size();
  QString out;
  out.reserve(size);
  qsizetype i = 0;
  while (i < size) {
    const QChar c = decoded[i];
    if (c == u'\\') {
      out += u'/';
      ++i;
      continue;
    }
    if (c != u'%' || i == size - 1) {
      out += c;
      ++i;
      continue;
    }
    qsizetype first = i + 1;
    qsizetype digits = 2;
    if (decoded[first] == u'U') {
      ++first;
      digits = 4;
    }
    // Stays false when too few characters are left or they are not hexadecimal. The '%' is then
    // kept as text and decoding goes on right after it, so "100%zz" comes through unchanged.
    bool ok = false;
    const ushort code =
        first + digits <= size ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
    if (!ok) {
      out += u'%';
      ++i;
      continue;
    }
    out += QChar(code);
    i = first + digits;
  }
  return out;
}

QByteArray IniFile::encodeValue(const QVariant& value) {
  QByteArray out;
  switch (value.typeId()) {
    case QMetaType::QByteArray: {
      const QByteArray bytes = "@ByteArray(" + value.toByteArray() + ')';
      // Read as unsigned so that bytes from 0x80 up widen to 0x80-0xff instead of being
      // sign-extended.
      escapeInto(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), false, out);
      break;
    }
    case QMetaType::QString: {
      // A string with a null character is wrapped in @String(...), whose contents are read back
      // untouched, so a leading '@' needs doubling only in the other case.
      QString s = value.toString();
      if (s.contains(QChar::Null))
        s = QLatin1String("@String(") + s + u')';
      else if (s.startsWith(u'@'))
        s.prepend(u'@');
      escapeInto(s.utf16(), s.size(), true, out);
      break;
    }
    case QMetaType::Bool:
      out = value.toBool() ? "true" : "false";
      break;
    default:
      // Integers; their text needs no escapes.
      out = QByteArray::number(value.toLongLong());
      break;
  }
  return out;
}

// Types are not restored for plain text: a stored number or bool comes back as a QString, which
// QVariant's toInt() or toBool() converts.
QVariant IniFile::decodeValue(QByteArrayView raw) {
  QString text;
  QStringList list;
  if (unescapeValue(raw, text, list)) return listToVariant(list);
  return textToVariant(text);
}

// Lines without an '=' are dropped. When a key occurs twice, the last value wins but keeps the
// first one's place.
IniFile IniFile::parse(QByteArrayView data) {
  IniFile ini;
  if (data.startsWith("\xef\xbb\xbf")) data = data.sliced(3);
  // Prefix for the keys that follow, with its trailing '/'; empty under [General].
  QString group;
  qsizetype pos = 0;
  Line line;
  while (nextLine(data, pos, line)) {
    const QByteArrayView text = data.sliced(line.start, line.length);
    if (text.startsWith('[')) {
      qsizetype close = text.indexOf(']');
      // A header with no ']' is taken to run to the end of its line.
      if (close < 0) close = text.size();
      const QByteArrayView name = text.sliced(1, close - 1).trimmed();
      if (name.compare("general", Qt::CaseInsensitive) == 0) {
        group.clear();
      } else if (name.compare("%general", Qt::CaseInsensitive) == 0) {
        // The '%' marks a group really named General, as opposed to no group; its letter case is
        // kept.
        group = QString::fromLatin1(name.sliced(1)) + u'/';
      } else {
        group = decodeKey(name) + u'/';
      }
      continue;
    }
    if (line.equals < 0) continue;
    const qsizetype keyLength = line.equals - line.start;
    QByteArray rawKey = text.first(keyLength).trimmed().toByteArray();
    QString key = group + decodeKey(rawKey);
    // "k\ =v": the space the backslash escapes was trimmed; put one back, or the backslash
    // would escape the '=' when written.
    qsizetype backslashes = 0;
    while (backslashes < rawKey.size() && rawKey[rawKey.size() - 1 - backslashes] == '\\')
      ++backslashes;
    if (backslashes % 2) rawKey += ' ';
    QByteArray rawValue = text.sliced(keyLength + 1).toByteArray();
    // Only the last line can be unfinished, since the others stopped at a line break or ';'. If it
    // still would not read back alone once closed, it is dropped so that it cannot damage an entry
    // written after it.
    const bool atEnd = pos == data.size();
    if (atEnd) rawValue = closedAtEnd(std::move(rawValue));
    if (atEnd && !standsAlone(rawKey, rawValue)) continue;
    ini.put(group, key, std::move(rawKey), std::move(rawValue));
  }
  return ini;
}

QByteArray IniFile::serialize() const {
  // Only an estimate, to spare reallocations; escaped group names can be longer.
  qsizetype total = 0;
  for (const Section& section : m_sections) {
    total += section.group.size() + 16;
    for (const Entry& e : section.entries) total += e.rawKey.size() + e.rawValue.size() + 2;
  }
  QByteArray out;
  out.reserve(total);
  for (const Section& section : m_sections) {
    // Removing entries leaves their section behind, so an empty one is passed over here.
    if (section.entries.empty()) continue;
    if (!out.isEmpty()) out += '\n';
    const QStringView group = section.group;
    // The trailing '/' is no part of the header: group "ui/colors/" is written as [ui\colors].
    const QByteArray name = encodeKey(group.isEmpty() ? group : group.chopped(1));
    if (name.isEmpty())
      out += "[General]";
    else if (name.compare("general", Qt::CaseInsensitive) == 0)
      out += "[%" + name + ']';  // [General] itself means no group
    else
      out += '[' + name + ']';
    out += '\n';
    for (const Entry& e : section.entries) {
      out += e.rawKey;
      out += '=';
      out += e.rawValue;
      out += '\n';
    }
  }
  return out;
}

bool IniFile::contains(const QString& key) const { return m_index.contains(normalizedKey(key)); }

QVariant IniFile::value(const QString& key) const {
  const auto it = m_index.constFind(normalizedKey(key));
  // An entry holding @Invalid() also gives an invalid QVariant; contains() tells the two apart.
  if (it == m_index.cend()) return QVariant();
  return decodeValue(it->entry->rawValue);
}

void IniFile::setValue(const QString& key, const QVariant& value) {
  const QString k = normalizedKey(key);
  QByteArray raw = encodeValue(value);
  // A known key keeps its section, its position and its spelling; only the value changes.
  if (const auto it = m_index.find(k); it != m_index.end()) {
    it->entry->rawValue = std::move(raw);
    return;
  }
  // A new key is grouped by its first component alone: "ui/window/size" goes to group "ui/" under
  // the raw key "window\size". Without a slash it has no group, and slash + 1 is 0, so the whole
  // key is encoded.
  const qsizetype slash = k.indexOf(u'/');
  const QString group = slash < 0 ? QString() : k.left(slash + 1);
  put(group, k, encodeKey(QStringView(k).sliced(slash + 1)), std::move(raw));
}

// Removes the key and everything below it, and tells whether anything went.
bool IniFile::remove(const QString& key) {
  const QString k = normalizedKey(key);
  bool removed = false;
  if (const auto it = m_index.find(k); it != m_index.end()) {
    erase(it);
    removed = true;
  }
  // With the slash, removing "ui" takes "ui/size" but leaves "uix".
  const QString below = k + u'/';
  // Collected first, because erasing during the walk would invalidate its iterator.
  QStringList children;
  for (auto it = m_index.cbegin(); it != m_index.cend(); ++it)
    if (it.key().startsWith(below)) children.append(it.key());
  for (const QString& child : children) erase(m_index.find(child));
  return removed || !children.isEmpty();
}

bool IniFile::removeOne(const QString& key) {
  const auto it = m_index.find(normalizedKey(key));
  if (it == m_index.end()) return false;
  erase(it);
  return true;
}

// Merges by owner: our keys take their state from this object, absence included, and the rest come
// from `newer`. With a=1, c=3 here, a=0, b=2, x=9 in `newer`, and a, b, c ours, b is dropped, a
// becomes 1, c is added and x=9 stays.
void IniFile::adoptOthers(IniFile newer, const std::function<bool(const QString&)>& ours) {
  for (auto it = newer.m_index.begin(); it != newer.m_index.end();) {
    if (ours(it.key()) && !m_index.contains(it.key())) {
      // The list entry goes first, while the index item that points to it still exists.
      newer.m_sections[size_t(it->section)].entries.erase(it->entry);
      it = newer.m_index.erase(it);
    } else {
      ++it;
    }
  }
  for (const Section& section : m_sections)
    for (const Entry& e : section.entries)
      if (ours(e.key)) newer.put(section.group, e.key, e.rawKey, e.rawValue);
  *this = std::move(newer);
}

// Walks the sections rather than the index, so keys come in the order serialize() writes them, not
// in hash order.
QStringList IniFile::keys() const {
  QStringList out;
  out.reserve(m_index.size());
  for (const Section& section : m_sections)
    for (const Entry& e : section.entries) out.append(e.key);
  return out;
}

// Earlier entries have first claim on the budget, but a later one that fits is still kept: with a
// budget of 10 and costs 6, 5 and 4, only the second is dropped. Exempt entries cost nothing.
qsizetype IniFile::limitOthers(const std::function<bool(const QString&)>& exempt,
                               qsizetype budget) {
  qsizetype used = 0;
  qsizetype dropped = 0;
  for (Section& section : m_sections) {
    for (auto it = section.entries.begin(); it != section.entries.end();) {
      // The same size serialize() gives an entry, with '=' and the line break; section headers are
      // not counted.
      const qsizetype cost = it->rawKey.size() + it->rawValue.size() + 2;
      if (exempt(it->key)) {
        ++it;
        continue;
      }
      if (used + cost <= budget) {
        used += cost;
        ++it;
        continue;
      }
      // Must come before the list erase, which destroys the key being looked up.
      m_index.remove(it->key);
      it = section.entries.erase(it);
      ++dropped;
    }
  }
  return dropped;
}

// Finds the group's section or appends one. Sections must not be removed or reordered afterwards,
// as both hashes refer to them by position.
qsizetype IniFile::sectionFor(const QString& group) {
  if (const auto it = m_sectionByGroup.constFind(group); it != m_sectionByGroup.cend()) return *it;
  m_sections.push_back({group, {}});
  const qsizetype index = qsizetype(m_sections.size()) - 1;
  m_sectionByGroup.insert(group, index);
  return index;
}

// `key` is the full decoded key, group included. If it exists, `group` and `rawKey` are ignored
// and the entry stays where it is.
void IniFile::put(const QString& group, const QString& key, QByteArray rawKey,
                  QByteArray rawValue) {
  if (const auto it = m_index.find(key); it != m_index.end()) {
    it->entry->rawValue = std::move(rawValue);
    return;
  }
  const qsizetype s = sectionFor(group);
  std::list<Entry>& entries = m_sections[size_t(s)].entries;
  entries.push_back({key, std::move(rawKey), std::move(rawValue)});
  // Holding a list iterator works because std::list keeps it valid while other entries come and
  // go.
  m_index.insert(key, {s, std::prev(entries.end())});
}

// `at` must point to an item, not the end. It is used to reach the list entry before its own
// removal invalidates it.
void IniFile::erase(QHash<QString, Place>::iterator at) {
  m_sections[size_t(at->section)].entries.erase(at->entry);
  m_index.erase(at);
}

}  // namespace emberpot
