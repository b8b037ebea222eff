/*
 * Reads and edits an accelerator map as raw bytes, keeping no state between calls. Both editing
 * functions first run bindings() over the whole input, so one unreadable line refuses the edit
 * before anything changes. They then work on the original lines, not on the parsed list, which
 * keeps comments and spacing. What line() writes, parse() reads back to an equal Binding, and
 * removal relies on that.
 */
#include "platform/linux/ThunarAccels.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <optional>

namespace emberpot::ThunarAccels {

namespace {

const QByteArray kStatement = "(gtk_accel_path";

// A GTK scanner string at `at` ("…" with \" and \\ escapes), moving `at` past it.
std::optional<QByteArray> quoted(const QByteArray& text, qsizetype& at) {
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  QByteArray out;
  for (++at; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      ++at;
      return out;
    }
    if (c == '\\') {
      // The byte after a backslash is taken literally; a backslash that ends the text is an error.
      if (++at >= text.size()) return std::nullopt;
      out += text[at];
      continue;
    }
    out += c;
  }
  return std::nullopt;
}

void skipSpace(const QByteArray& text, qsizetype& at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
}

std::optional<Binding> parse(const QByteArray& trimmed) {
  if (!trimmed.startsWith(kStatement)) return std::nullopt;
  qsizetype at = kStatement.size();
  skipSpace(trimmed, at);
  const std::optional<QByteArray> path = quoted(trimmed, at);
  skipSpace(trimmed, at);
  const std::optional<QByteArray> key = quoted(trimmed, at);
  skipSpace(trimmed, at);
  // The size test comes before trimmed[at], which could otherwise read past the end. It also
  // refuses anything after the bracket.
  if (!path || !key || at + 1 != trimmed.size() || trimmed[at] != ')') return std::nullopt;
  return Binding{QString::fromUtf8(*path), QString::fromUtf8(*key)};
}

QByteArray escaped(const QString& text) {
  QByteArray out;
  // Going byte by byte is fine in UTF-8, where no byte of a multi-byte character equals a quote or
  // backslash.
  for (const char c : text.toUtf8()) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

QString actionPath(const QString& uniqueId) {
  return QStringLiteral("<Actions>/ThunarActions/uca-action-") + uniqueId;
}

std::expected<QList<Binding>, QString> bindings(const QByteArray& existing) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  // The decoder works lazily: converting to QString does the decoding, so hasError() means nothing
  // without this line.
  const QString decoded = utf8(existing);
  if (utf8.hasError())
    return std::unexpected(
        QCoreApplication::translate("emberpot::ThunarAccels", "it is not UTF-8 text"));
  QList<Binding> out;
  int number = 0;
  for (const QByteArray& raw : existing.split('\n')) {
    // Counts blank and comment lines too, so the number matches what an editor shows.
    ++number;
    const QByteArray trimmed = raw.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(';')) continue;
    const std::optional<Binding> binding = parse(trimmed);
    if (!binding)
      return std::unexpected(
          QCoreApplication::translate("emberpot::ThunarAccels", "line %1 is not a key binding")
              .arg(number));
    out.append(*binding);
  }
  return out;
}

QByteArray line(const Binding& binding) {
  return kStatement + " \"" + escaped(binding.path) + "\" \"" + escaped(binding.key) + "\")";
}

std::expected<QByteArray, QString> withBinding(const QByteArray& existing, const Binding& binding) {
  if (const auto parsed = bindings(existing); !parsed) return std::unexpected(parsed.error());
  QByteArray out = existing;
  if (!out.isEmpty() && !out.endsWith('\n')) out += '\n';
  return out + line(binding) + '\n';
}

std::expected<QByteArray, QString> withoutBinding(const QByteArray& existing,
                                                  const Binding& binding) {
  if (const auto parsed = bindings(existing); !parsed) return std::unexpected(parsed.error());
  QList<QByteArray> lines = existing.split('\n');
  const qsizetype before = lines.size();
  // Compares parsed values, so different spacing still matches. Blank lines and comments parse to
  // nullopt, which equals no binding, and stay.
  lines.removeIf([&](const QByteArray& raw) { return parse(raw.trimmed()) == binding; });
  if (lines.size() == before) return existing;
  // A final newline survives, since split() left an empty last piece for it.
  return lines.join('\n');
}

}  // namespace emberpot::ThunarAccels
