/*
 * Parses a picture command's options into a map and turns them into checked values, and writes the
 * finished picture to disk. The constructor only sorts names and values; conversion and range
 * checks happen when a command asks for an option. Problems do not throw: fail() records them, the
 * reader returns a placeholder, and the command must check ok() before using anything it read.
 * Disk and encoding errors come later and are printed to standard error instead.
 */
#include "RenderArguments.h"

#include <QImageReader>
#include <QSaveFile>
#include <QTextStream>
#include <cmath>

namespace emberpot::render {

// Stops at the first bad argument and leaves the rest unparsed.
RenderArguments::RenderArguments(const QStringList& args, const QStringList& valued,
                                 const QStringList& flags, const QStringList& repeatable) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& name = args[i];
    if (flags.contains(name)) {
      if (m_values.contains(name)) {
        fail(name + " given twice");
        return;
      }
      // A flag is stored with an empty list, so has() finds it although it has no text.
      m_values.insert(name, {});
    } else if (valued.contains(name)) {
      if (i + 1 >= args.size()) {
        fail(name + " needs a value");
        return;
      }
      if (m_values.contains(name) && !repeatable.contains(name)) {
        {
          fail(name + " given twice");
          return;
        }
      }
      // The next argument is taken as the value whatever it looks like, which is what lets "--lift
      // -3" work.
      m_values[name].append(args[++i]);
    } else {
      {
        fail("unexpected argument " + name);
        return;
      }
    }
  }
}

void RenderArguments::fail(const QString& problem) {
  // Keeping the first problem matters because parsing stops early: later "is required" complaints
  // may only be consequences of it.
  if (m_problem.isEmpty()) m_problem = problem;
}

QString RenderArguments::text(const QString& name, bool required) {
  const QStringList values = m_values.value(name);
  if (values.isEmpty()) {
    if (required) fail(name + " is required");
    return {};
  }
  return values.first();
}

// Without a fallback the option is required. Both limits are inclusive, and on any problem the
// result is the fallback or 0.
double RenderArguments::real(const QString& name, std::optional<double> fallback, double min,
                             double max) {
  const QString value = text(name, !fallback.has_value());
  if (value.isEmpty()) return fallback.value_or(0);
  bool parsed = false;
  const double number = value.toDouble(&parsed);
  if (!parsed || !std::isfinite(number) || number < min || number > max) {
    // The user's value is substituted last, so a "%1" typed in it is not replaced by a later
    // argument.
    fail(QStringLiteral("%1 wants a number from %2 to %3, not %4")
             .arg(name)
             .arg(min)
             .arg(max)
             .arg(value));
    return fallback.value_or(0);
  }
  return number;
}

qint64 RenderArguments::integer(const QString& name, std::optional<qint64> fallback, qint64 min,
                                qint64 max) {
  const QString value = text(name, !fallback.has_value());
  if (value.isEmpty()) return fallback.value_or(0);
  bool parsed = false;
  const qint64 number = value.toLongLong(&parsed);
  if (!parsed || number < min || number > max) {
    fail(QStringLiteral("%1 wants a whole number from %2 to %3, not %4")
             .arg(name)
             .arg(min)
             .arg(max)
             .arg(value));
    return fallback.value_or(0);
  }
  return number;
}

quint64 RenderArguments::seed(const QString& name) {
  const QString value = text(name);
  if (value.isEmpty()) return 0;
  bool parsed = false;
  // Base 0 follows C prefixes: "0x10" is 16 and "010" is 8.
  const quint64 number = value.toULongLong(&parsed, 0);
  if (!parsed || value.startsWith('-')) {
    fail(name + " wants a whole number from 0 to 18446744073709551615, not " + value);
  }
  return number;
}

Skin RenderArguments::skin() {
  const QString id = text("--skin");
  if (id.isEmpty()) return Skin::iron();
  if (std::optional<Skin> skin = Skin::named(id)) return *skin;
  QStringList ids;
  for (const Skin& skin : Skin::all()) ids.append(skin.id);
  // Lists the valid ids in the message, then falls back to iron, so the caller still holds a
  // usable Skin until it checks ok().
  fail("unknown skin " + id + " (one of " + ids.join(", ") + ")");
  return Skin::iron();
}

QString RenderArguments::output() {
  const QString path = text("-o");
  if (!path.isEmpty() && !path.endsWith(".png") && !path.endsWith(".rgba")) {
    fail("-o wants a file name ending in .png or .rgba, not " + path);
  }
  return path;
}

int RenderArguments::scale() { return int(integer("--scale", 1, 1, 64)); }

QImage RenderArguments::image(const QString& path) {
  QImageReader reader(path);
  const QImage image = reader.read();
  if (image.isNull()) fail("cannot read the image " + path + ": " + reader.errorString());
  return image;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target only in commit(). Returning
  // before that, for instance after a short write, leaves an existing file as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    QTextStream(stderr) << "emberpot-render: cannot write " << path << ": " << file.errorString()
                        << "\n";
    return false;
  }
  return true;
}

int writeCanvas(const PixelCanvas& canvas, const QString& path, int scale) {
  // Raw output ignores `scale` and writes the canvas pixels as they are. The bytes carry no
  // header, so the size is printed for whoever reads them, and only after the write succeeded.
  if (path.endsWith(".rgba")) {
    const auto* bytes = reinterpret_cast<const char*>(canvas.pixels().data());
    if (!writeFile(path, QByteArray(bytes, qsizetype(canvas.pixels().size() * sizeof(Pixel))))) {
      return 1;
    }
    QTextStream(stdout) << canvas.width() << "x" << canvas.height() << "\n";
    return 0;
  }
  const std::optional<QByteArray> png = canvas.pngData(scale);
  if (!png) {
    QTextStream(stderr) << "emberpot-render: cannot make the picture for " << path << "\n";
    return 1;
  }
  return writeFile(path, *png) ? 0 : 1;
}

}  // namespace emberpot::render
