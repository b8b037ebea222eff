#include "pixelart/PixelCanvas.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace emberpot {

namespace {

// QImage cannot be larger than this on a side; keeps the size arithmetic far from overflow.
constexpr qint64 kMaxImageSide = 32767;

// c × a / 255 rounded half away from zero. The exact quotient never ends in one half, so
// adding half the divisor before the integer division rounds it correctly.
constexpr quint32 premultiply(quint32 c, quint32 a) { return (2 * c * a + 255) / 510; }

constexpr quint32 premultipliedArgb(Pixel p) {
  return (quint32(p.a) << 24) | (premultiply(p.r, p.a) << 16) | (premultiply(p.g, p.a) << 8) |
         premultiply(p.b, p.a);
}

// Source-over of one premultiplied ARGB value onto another.
inline quint32 overPremultiplied(quint32 s, quint32 d) {
  const quint32 inverse = 255 - (s >> 24);
  // Two channels at a time: 0x00AA00GG and 0x00RR00BB, each multiplied by inverse / 255.
  auto scale = [inverse](quint32 pair) {
    quint32 t = pair * inverse + 0x00800080;
    return ((t + ((t >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
  };
  return s + ((scale((d >> 8) & 0x00FF00FF) << 8) | scale(d & 0x00FF00FF));
}

// A premultiplied ARGB value faded by opacity / 255.
inline quint32 fadePremultiplied(quint32 s, quint32 opacity) {
  auto scale = [opacity](quint32 pair) {
    quint32 t = pair * opacity + 0x00800080;
    return ((t + ((t >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
  };
  return (scale((s >> 8) & 0x00FF00FF) << 8) | scale(s & 0x00FF00FF);
}

// Along one axis, source pixel i covers the output pixels [edges[i], edges[i + 1]): those whose
// centres fall into its share of the box (nearest-neighbour sampling), clipped to [0, limit).
void pixelEdges(std::vector<qint64>& edges, double start, double length, int count, qint64 limit) {
  edges.resize(std::size_t(count) + 1);
  for (int i = 0; i <= count; ++i) {
    const double edge = std::ceil(start + length * i / count - 0.5);
    edges[std::size_t(i)] = qint64(std::clamp(edge, 0.0, double(limit)));
  }
}

// Draws `source` stretched to `box` (output pixels, fractional allowed) with nearest-neighbour
// sampling, source-over, at opacity / 255. Each source pixel fills its whole run of output
// pixels at once, so mostly transparent layers cost little. Qt's own scaled blits would hand
// large areas to its thread pool, which on a busy or single core costs more than it saves.
void blitNearest(QImage& target, const QImage& image, const QRectF& box, int opacity) {
  if (image.isNull() || opacity <= 0 || !(box.width() > 0) || !(box.height() > 0)) return;
  if (!std::isfinite(box.left()) || !std::isfinite(box.top()) || !std::isfinite(box.width()) ||
      !std::isfinite(box.height())) {
    return;
  }
  if (box.left() >= target.width() || box.top() >= target.height() || box.right() <= 0 ||
      box.bottom() <= 0) {
    return;
  }
  QImage source = image;
  const bool rgbaBytes = source.format() == QImage::Format_RGBA8888_Premultiplied;
  if (!rgbaBytes && source.format() != QImage::Format_ARGB32_Premultiplied) {
    source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  thread_local std::vector<qint64> columns;
  thread_local std::vector<qint64> rows;
  pixelEdges(columns, box.left(), box.width(), source.width(), target.width());
  pixelEdges(rows, box.top(), box.height(), source.height(), target.height());
  // One detach up front; QImage::scanLine() would check for sharing on every call.
  uchar* const bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  const int sourceWidth = source.width();
  for (int j = 0; j < source.height(); ++j) {
    const qint64 yBegin = rows[std::size_t(j)];
    const qint64 yEnd = rows[std::size_t(j) + 1];
    if (yBegin >= yEnd) continue;
    const uchar* line = source.constScanLine(j);
    for (int i = 0; i < sourceWidth; ++i) {
      const qint64 xBegin = columns[std::size_t(i)];
      const qint64 xEnd = columns[std::size_t(i) + 1];
      if (xBegin >= xEnd) continue;
      quint32 s;
      if (rgbaBytes) {
        const uchar* p = line + 4 * i;
        s = (quint32(p[3]) << 24) | (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2];
      } else {
        s = reinterpret_cast<const quint32*>(line)[i];
      }
      if (opacity < 255) s = fadePremultiplied(s, quint32(opacity));
      const quint32 alpha = s >> 24;
      if (alpha == 0) continue;
      for (qint64 y = yBegin; y < yEnd; ++y) {
        quint32* out = reinterpret_cast<quint32*>(bits + y * stride);
        if (alpha == 255) {
          std::fill(out + xBegin, out + xEnd, s);
        } else {
          // Runs usually cover a uniform block of the output: blend each distinct value once.
          quint32 under = out[xBegin];
          quint32 blended = overPremultiplied(s, under);
          for (qint64 x = xBegin; x < xEnd; ++x) {
            if (out[x] != under) {
              under = out[x];
              blended = overPremultiplied(s, under);
            }
            out[x] = blended;
          }
        }
      }
    }
  }
}

// QImage's smooth scaling averages over the source area when shrinking, which keeps a large
// thumbnail's detail where plain bilinear sampling would alias. An animation draws the same
// picture at a handful of sizes, frame after frame: each size is computed once, always from the
// whole picture, so a frame is the same whether or not its sizes were drawn before.
QImage smoothlyScaled(const QImage& image, int width, int height) {
  struct Entry {
    qint64 key;
    QSize size;
    QImage scaled;
  };
  constexpr qsizetype kEntries = 64;
  thread_local QList<Entry> cache;
  const QSize size(width, height);
  for (const Entry& entry : cache)
    if (entry.key == image.cacheKey() && entry.size == size) return entry.scaled;
  QImage scaled = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (cache.size() == kEntries) cache.removeFirst();
  cache.append({image.cacheKey(), size, scaled});
  return scaled;
}

// The overlay's image reduced to `detail` sub-pixels per canvas pixel (smoothly resampled),
// turned, and masked. Null when there is nothing to draw.
QImage detailRaster(const PixelCanvas::Overlay& o) {
  const qint64 bw = qint64(o.w) * o.detail;
  const qint64 bh = qint64(o.h) * o.detail;
  if (o.detail < 1 || bw < 1 || bh < 1 || bw > kMaxImageSide || bh > kMaxImageSide) return {};
  if (o.image.isNull()) return {};
  const QImage scaled = smoothlyScaled(o.image, int(bw), int(bh));
  QImage raster;
  if (o.angle == 0) {
    raster = scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  } else {
    raster = QImage(int(bw), int(bh), QImage::Format_ARGB32_Premultiplied);
    if (raster.isNull()) return {};
    raster.fill(Qt::transparent);
    QPainter painter(&raster);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(bw / 2.0, bh / 2.0);
    // QPainter's y axis points down, so a positive (anticlockwise) angle is a negative turn.
    painter.rotate(-o.angle * 180 / std::numbers::pi);
    painter.translate(-bw / 2.0, -bh / 2.0);
    painter.drawImage(QRectF(0, 0, double(bw), double(bh)), scaled);
  }
  if (raster.isNull()) return {};
  if (o.keep) {
    for (int r = 0; r < raster.height(); ++r) {
      quint32* line = reinterpret_cast<quint32*>(raster.scanLine(r));
      for (int c = 0; c < raster.width(); ++c) {
        if (!o.keep(c, r)) line[c] = 0;
      }
    }
  }
  return raster;
}

void drawOverlays(QImage& target, const QList<PixelCanvas::Overlay>& overlays, int scale) {
  for (const PixelCanvas::Overlay& o : overlays) {
    if (o.w <= 0 || o.h <= 0) continue;
    const QRectF box((o.x + o.xOffset) * scale, (o.y + o.yOffset) * scale, double(o.w) * scale,
                     double(o.h) * scale);
    if (o.crisp) {
      blitNearest(target, o.image, box, 255);
      continue;
    }
    const int opacity = int(std::lround(std::clamp(o.opacity, 0.0, 1.0) * 255));
    if (opacity <= 0) continue;
    blitNearest(target, detailRaster(o), box, opacity);
  }
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(std::size_t(m_width) * std::size_t(m_height)) {}

void PixelCanvas::merge(const PixelCanvas& other, int atX, int y) {
  if (&other == this) {
    const PixelCanvas copy = other;
    merge(copy, atX, y);
    return;
  }
  for (int j = 0; j < other.m_height; ++j) {
    const qint64 ty = qint64(y) + j;
    if (ty < 0 || ty >= m_height) continue;
    const Pixel* source = other.m_pixels.data() + std::size_t(j) * other.m_width;
    Pixel* row = m_pixels.data() + std::size_t(ty) * m_width;
    for (int i = 0; i < other.m_width; ++i) {
      const qint64 tx = qint64(atX) + i;
      if (tx < 0 || tx >= m_width || source[i].a == 0) continue;
      row[tx] = blendOver(source[i], row[tx]);
    }
  }
  for (Overlay o : other.m_overlays) {
    o.x += atX;
    o.y += y;
    m_overlays.append(std::move(o));
  }
}

PixelCanvas PixelCanvas::crop(int x, int y, int width, int height) const {
  PixelCanvas out(width, height);
  for (int j = 0; j < out.m_height; ++j) {
    const qint64 sy = qint64(y) + j;
    if (sy < 0 || sy >= m_height) continue;
    for (int i = 0; i < out.m_width; ++i) {
      const qint64 sx = qint64(x) + i;
      if (sx < 0 || sx >= m_width) continue;
      out.m_pixels[std::size_t(j) * out.m_width + i] = m_pixels[std::size_t(sy) * m_width + sx];
    }
  }
  for (const Overlay& o : m_overlays) {
    const qint64 nx = qint64(o.x) - x;
    const qint64 ny = qint64(o.y) - y;
    if (nx < out.m_width && ny < out.m_height && nx + o.w > 0 && ny + o.h > 0) {
      Overlay moved = o;
      moved.x = int(nx);
      moved.y = int(ny);
      out.m_overlays.append(std::move(moved));
    }
  }
  return out;
}

QImage PixelCanvas::raster() const {
  if (m_width < 1 || m_height < 1) return {};
  QImage image(m_width, m_height, QImage::Format_RGBA8888_Premultiplied);
  if (image.isNull()) return {};
  for (int y = 0; y < m_height; ++y) {
    uchar* out = image.scanLine(y);
    const Pixel* row = m_pixels.data() + std::size_t(y) * m_width;
    for (int x = 0; x < m_width; ++x, out += 4) {
      const Pixel p = row[x];
      out[0] = uchar(premultiply(p.r, p.a));
      out[1] = uchar(premultiply(p.g, p.a));
      out[2] = uchar(premultiply(p.b, p.a));
      out[3] = p.a;
    }
  }
  return image;
}

QImage PixelCanvas::toImage(int scale) const {
  if (scale < 1 || m_width < 1 || m_height < 1) return {};
  const qint64 width = qint64(m_width) * scale;
  const qint64 height = qint64(m_height) * scale;
  if (width > kMaxImageSide || height > kMaxImageSide) return {};
  QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  // Nearest-neighbour blow-up, written directly: one block row is filled once and copied to
  // the other rows of the block.
  const std::size_t lineBytes = std::size_t(width) * 4;
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int y = 0; y < m_height; ++y) {
    uchar* const block = bits + qsizetype(y) * scale * stride;
    quint32* first = reinterpret_cast<quint32*>(block);
    const Pixel* row = m_pixels.data() + std::size_t(y) * m_width;
    for (int x = 0; x < m_width; ++x) {
      std::fill_n(first + std::size_t(x) * scale, scale, premultipliedArgb(row[x]));
    }
    for (int k = 1; k < scale; ++k) std::memcpy(block + k * stride, first, lineBytes);
  }
  if (!m_overlays.isEmpty()) drawOverlays(image, m_overlays, scale);
  return image;
}

std::optional<QByteArray> PixelCanvas::pngData(int scale) const {
  const QImage image = toImage(scale);
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return std::nullopt;
  return bytes;
}

}  // namespace emberpot
