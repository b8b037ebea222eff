#pragma once

#include <QImage>
#include <QMap>
#include <QStringList>
#include <optional>

#include "Command.h"
#include "pixelart/PixelCanvas.h"
#include "pixelart/Skin.h"

namespace emberpot::render {

// The "--name value" and "--flag" options of one picture command. The first problem met (an
// unknown option, a missing or malformed value) is kept; the command then answers with its
// usage and status 2.
class RenderArguments {
 public:
  RenderArguments(const QStringList& args, const QStringList& valued, const QStringList& flags,
                  const QStringList& repeatable = {});

  bool ok() const { return m_problem.isEmpty(); }
  const QString& problem() const { return m_problem; }
  void fail(const QString& problem);

  bool has(const QString& name) const { return m_values.contains(name); }
  QString text(const QString& name, bool required = true);
  QStringList texts(const QString& name) const { return m_values.value(name); }
  double real(const QString& name, std::optional<double> fallback, double min, double max);
  qint64 integer(const QString& name, std::optional<qint64> fallback, qint64 min, qint64 max);
  quint64 seed(const QString& name);
  // --skin ID, required.
  Skin skin();
  // -o OUT, ending in .png or .rgba.
  QString output();
  // --scale N, default 1.
  int scale();
  // An image file given on the command line.
  QImage image(const QString& path);

 private:
  QMap<QString, QStringList> m_values;
  QString m_problem;
};

// Writes the canvas to `path`: a .png of its image at `scale` (overlays drawn), or its own
// pixels as raw straight-alpha RGBA bytes, top row first, printing "WIDTHxHEIGHT". Returns
// the exit status (1 when the file cannot be written).
int writeCanvas(const PixelCanvas& canvas, const QString& path, int scale);

// Writes bytes to `path` atomically; prints the reason and answers false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);

}  // namespace emberpot::render
