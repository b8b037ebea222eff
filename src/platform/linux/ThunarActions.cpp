#include "platform/linux/ThunarActions.h"

#include <QCoreApplication>
#include <QList>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace emberpot::ThunarActions {

namespace {

// Where one <action> element stands in the text, and whose it is.
struct Span {
  qsizetype begin = 0;  // at its "<"
  qsizetype end = 0;    // just after its closing tag
  QString uniqueId;
};

struct Layout {
  QString text;
  QList<Span> actions;
  qsizetype rootEnd = -1;  // at the "<" of </actions>, or of <actions/>
  bool rootEmpty = false;  // written <actions/>
};

bool blank(const QByteArray& bytes) { return bytes.trimmed().isEmpty(); }

// Reads the whole file first, so that a file broken anywhere is refused before anything changes.
std::expected<Layout, QString> scan(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  Layout out;
  out.text = utf8(bytes);
  if (utf8.hasError())
    return std::unexpected(
        QCoreApplication::translate("emberpot::ThunarActions", "it is not UTF-8 text"));
  QXmlStreamReader reader(out.text);
  // After a tag the reader stands just past its ">"; a tag holds no "<", so the one before
  // that is where the tag begins.
  auto tagStart = [&] {
    return out.text.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
  };
  int depth = 0;
  Span action;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        ++depth;
        if (depth == 1 && reader.name() != u"actions") {
          return std::unexpected(
              QCoreApplication::translate("emberpot::ThunarActions",
                                          "its outermost element is <%1>, not <actions>")
                  .arg(reader.qualifiedName()));
        }
        if (depth == 2 && reader.name() == u"action") action = Span{tagStart(), 0, {}};
        if (depth == 3 && reader.name() == u"unique-id") {
          action.uniqueId =
              reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
          --depth;  // readElementText consumed the end tag
        }
        break;
      case QXmlStreamReader::EndElement:
        if (depth == 2 && reader.name() == u"action") {
          action.end = reader.characterOffset();
          out.actions.append(action);
        }
        if (depth == 1) {
          out.rootEnd = tagStart();
          out.rootEmpty = out.text.mid(out.rootEnd, 2) != QLatin1String("</");
        }
        --depth;
        break;
      default:
        break;
    }
  }
  if (reader.hasError()) {
    return std::unexpected(
        QCoreApplication::translate("emberpot::ThunarActions",
                                    "it is not well-formed XML (line %1, column %2: %3)")
            .arg(reader.lineNumber())
            .arg(reader.columnNumber())
            .arg(reader.errorString()));
  }
  if (out.rootEnd < 0)
    return std::unexpected(
        QCoreApplication::translate("emberpot::ThunarActions", "it has no <actions> element"));
  return out;
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Laid out as Thunar writes its own: one tab in, one element a line.
QString element(const Action& a) {
  QString xml = QStringLiteral("<action>\n");
  auto line = [&xml](const char* tag, const QString& value) {
    xml += QStringLiteral("\t<%1>%2</%1>\n").arg(QLatin1String(tag), escaped(value));
  };
  line("icon", a.icon);
  line("name", a.name);
  line("submenu", {});
  line("unique-id", a.uniqueId);
  line("command", a.command);
  line("description", a.description);
  line("range", {});
  line("patterns", QStringLiteral("*"));
  // Offered for folders and for every kind of file.
  for (const char* kind :
       {"directories", "audio-files", "image-files", "other-files", "text-files", "video-files"}) {
    xml += QStringLiteral("\t<%1/>\n").arg(QLatin1String(kind));
  }
  xml += QStringLiteral("</action>");
  return xml;
}

// Widens [begin, end) over the blank run before it, back to the end of the previous line, so
// that taking an element away leaves no empty line behind.
qsizetype lineStart(const QString& text, qsizetype begin) {
  qsizetype at = begin;
  while (at > 0 && (text[at - 1] == u' ' || text[at - 1] == u'\t')) --at;
  if (at > 0 && text[at - 1] == u'\n') return at - 1;
  return begin;
}

}  // namespace

std::expected<QByteArray, QString> withAction(const QByteArray& existing, const Action& action) {
  if (blank(existing)) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n") +
            element(action) + QStringLiteral("\n</actions>\n"))
        .toUtf8();
  }
  std::expected<Layout, QString> layout = scan(existing);
  if (!layout) return std::unexpected(layout.error());
  QString text = layout->text;
  // Later spans first, so that earlier offsets stay right.
  bool placed = false;
  for (qsizetype i = layout->actions.size() - 1; i >= 0; --i) {
    const Span& span = layout->actions[i];
    if (span.uniqueId != action.uniqueId) continue;
    if (!placed) {
      text.replace(span.begin, span.end - span.begin, element(action));
      placed = true;
    } else {
      const qsizetype from = lineStart(text, span.begin);
      text.remove(from, span.end - from);
    }
  }
  if (!placed && layout->rootEmpty) {
    text.replace(layout->rootEnd,
                 text.indexOf(QLatin1Char('>'), layout->rootEnd) + 1 - layout->rootEnd,
                 QStringLiteral("<actions>\n") + element(action) + QStringLiteral("\n</actions>"));
  } else if (!placed) {
    // Placed last, before </actions>, on a line of its own.
    qsizetype at = layout->rootEnd;
    QString insert = element(action) + QLatin1Char('\n');
    if (at > 0 && text[at - 1] != u'\n') insert.prepend(QLatin1Char('\n'));
    text.insert(at, insert);
  }
  return text.toUtf8();
}

std::expected<QByteArray, QString> withoutAction(const QByteArray& existing,
                                                 const QString& uniqueId) {
  if (blank(existing)) return existing;
  std::expected<Layout, QString> layout = scan(existing);
  if (!layout) return std::unexpected(layout.error());
  QString text = layout->text;
  bool changed = false;
  for (qsizetype i = layout->actions.size() - 1; i >= 0; --i) {
    const Span& span = layout->actions[i];
    if (span.uniqueId != uniqueId) continue;
    const qsizetype from = lineStart(text, span.begin);
    text.remove(from, span.end - from);
    changed = true;
  }
  return changed ? text.toUtf8() : existing;
}

bool wellFormed(const QByteArray& existing) { return scan(existing).has_value(); }

bool contains(const QByteArray& existing, const QString& uniqueId) {
  const std::expected<Layout, QString> layout = scan(existing);
  if (!layout) return false;
  for (const Span& span : layout->actions) {
    if (span.uniqueId == uniqueId) return true;
  }
  return false;
}

}  // namespace emberpot::ThunarActions
