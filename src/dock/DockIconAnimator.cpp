#include "dock/DockIconAnimator.h"

#include <QPointer>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/DockDisplay.h"
#include "platform/ThumbnailService.h"
#include "platform/Timers.h"

namespace emberpot {

namespace {

// The plain document icon that stands in for a missing picture in a swarm.
const QString kGenericDataType = QStringLiteral("application/octet-stream");

bool sameOverlay(const PixelCanvas::Overlay& a, const PixelCanvas::Overlay& b) {
  // A mask cannot be compared; such overlays count as changed.
  if (a.keep || b.keep) return false;
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.detail == b.detail &&
         a.yOffset == b.yOffset && a.crisp == b.crisp && a.xOffset == b.xOffset &&
         a.angle == b.angle && a.opacity == b.opacity && a.image == b.image;
}

// Whether two canvases make the same picture (conservatively: false when unsure).
bool samePicture(const std::optional<PixelCanvas>& shown, const PixelCanvas& canvas) {
  if (!shown || shown->width() != canvas.width() || shown->height() != canvas.height() ||
      shown->pixels() != canvas.pixels() || shown->overlays().size() != canvas.overlays().size())
    return false;
  for (qsizetype i = 0; i < canvas.overlays().size(); ++i)
    if (!sameOverlay(shown->overlays()[i], canvas.overlays()[i])) return false;
  return true;
}

// Pictures are converted once per drop and kept whole: the art sizes a picture by its exact
// shape, and the canvas resamples each size it is drawn at only once.
QImage prepared(const QImage& image) {
  return image.format() == QImage::Format_ARGB32_Premultiplied
             ? image
             : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

DockArt DockArt::cauldron() {
  return {
      [](qint64 tick, const Skin& skin) { return CauldronArt::idle(tick, 0.0, skin); },
      [](double t, double peak, const QImage& icon, quint64 seed, bool split, double lift,
         const Skin& skin) { return CauldronArt::burn(t, peak, icon, seed, split, lift, skin); },
      [](double time, const QList<QImage>& icons, quint64 seed, double lift, const Skin& skin) {
        return CauldronArt::swarm(time, icons, seed, lift, skin);
      },
  };
}

DockIconAnimator::DockIconAnimator(DockDisplay& display, Timers& timers, ThumbnailService& icons,
                                   QObject* parent)
    : QObject(parent),
      m_display(display),
      m_timers(timers),
      m_icons(icons),
      m_art(DockArt::cauldron()),
      m_seeds([] {
        // A draw below 2⁶⁴ − 1, plus one: never 0.
        return QRandomGenerator::system()->bounded(std::numeric_limits<quint64>::max()) + 1;
      }) {}

DockIconAnimator::~DockIconAnimator() = default;

int DockIconAnimator::swarmFrameCount(qsizetype iconCount) {
  const double m = double(std::clamp<qsizetype>(iconCount, 1, 10));
  // Summed in this order so that the counts come out exactly as the swarm's timing table.
  const double seconds = (m - 1) * 0.3 + 0.35 + 0.35 + 0.65 - 0.4 + 0.2 + 0.4;
  return int(std::ceil(seconds * fps));
}

QRectF DockIconAnimator::overlayFrame(const QRectF& tile, bool wide, int nudge) {
  const double u = tile.width() / CauldronArt::kFrameWidth;
  const double maxY = tile.y() + tile.height();
  if (wide) {
    const double margin = CauldronArt::kSwarmShift * u;
    return {tile.x() - margin, maxY - u * (nudge + 34), tile.width() + 2 * margin, 54 * u};
  }
  return {tile.x(), maxY - u * (nudge + 7), tile.width(), 27 * u};
}

void DockIconAnimator::startIdle() {
  m_idleTimer.reset();
  QPointer<DockIconAnimator> self(this);
  m_idleTimer = m_timers.every(1.0 / idleFps, this, [self] {
    if (self) self->idleFrame();
  });
  idleFrame();
}

void DockIconAnimator::idleFrame() {
  // The idle timer keeps running under burns and swarms but leaves the icon to them.
  if (m_playing) return;
  ++m_idleTick;
  showIcon(m_art.idle(m_idleTick, CauldronArt::current()));
}

void DockIconAnimator::play(const QList<std::optional<QImage>>& batch) {
  if (batch.isEmpty()) return;
  if (batch.size() >= swarmFrom) {
    m_queue.append({Drop::Kind::swarm, batch.mid(0, 10)});
  } else {
    for (const auto& image : batch) m_queue.append({Drop::Kind::burn, {image}});
  }
  if (!m_playing) next();
}

void DockIconAnimator::next() {
  if (m_queue.isEmpty()) {
    m_playing = false;
    m_idleTick = 0;
    hideOverlay();
    // The last drop's pictures are done with.
    m_swarmIcons.clear();
    m_burnIcon = QImage();
    emit finished();
    return;
  }
  const Drop drop = m_queue.takeFirst();
  // Coming from idle, the pot starts where the last idle frame left it hovering.
  const double lift =
      m_playing ? 0.0 : CauldronArt::hoverOffset(double(m_idleTick), CauldronArt::current());
  m_playing = true;
  // Linux has no accessibility gate; the tile is our own window, found while it is on screen.
  const bool escape = m_escapeDock && m_display.tileFrame().has_value();
  const std::optional<QImage> first = drop.images.isEmpty() ? std::nullopt : drop.images.first();
  if (drop.kind == Drop::Kind::burn) {
    burn(first, escape, lift);
  } else if (escape) {
    swarm(drop.images, lift);
  } else {
    // A swarm never plays inside the icon: it becomes one small burn of its first item.
    burn(first, false, lift);
  }
}

quint64 DockIconAnimator::drawSeed() {
  const quint64 seed = m_seeds();
  return seed == 0 ? 1 : seed;
}

void DockIconAnimator::startFrameTimer(void (DockIconAnimator::*frame)()) {
  m_timer.reset();
  m_frame = 0;
  QPointer<DockIconAnimator> self(this);
  m_timer = m_timers.every(1.0 / fps, this, [self, frame] {
    if (self) (self.data()->*frame)();
  });
}

void DockIconAnimator::burn(const std::optional<QImage>& image, bool full, double lift) {
  if (!full) hideOverlay();
  m_full = full;
  m_peak = full ? 24 : 8;
  m_lift = lift;
  m_seed = drawSeed();
  m_burnIcon = image && !image->isNull() ? prepared(*image) : QImage();
  m_frameCount = burnFrames;
  startFrameTimer(&DockIconAnimator::burnFrame);
}

void DockIconAnimator::burnFrame() {
  const double t = double(m_frame) / (m_frameCount - 1);
  const CauldronArt::Frame frame =
      m_art.burn(t, m_peak, m_burnIcon, m_seed, m_full, m_lift, CauldronArt::current());
  showIcon(frame.scene);
  if (m_full) {
    const QRect band = CauldronArt::kFlameRect;
    followTile(frame.flame.crop(band.x(), band.y(), band.width(), band.height()), false);
  }
  finishFrame();
}

void DockIconAnimator::swarm(const QList<std::optional<QImage>>& images, double lift) {
  m_swarmIcons.clear();
  QImage generic;
  for (const auto& image : images) {
    if (image && !image->isNull()) {
      m_swarmIcons.append(prepared(*image));
    } else {
      if (generic.isNull()) generic = prepared(m_icons.iconForType(kGenericDataType));
      m_swarmIcons.append(generic);
    }
  }
  m_seed = drawSeed();
  m_lift = lift;
  m_full = true;
  m_frameCount = swarmFrameCount(m_swarmIcons.size());
  startFrameTimer(&DockIconAnimator::swarmFrame);
}

void DockIconAnimator::swarmFrame() {
  const CauldronArt::SwarmFrame frame =
      m_art.swarm(m_frame / fps, m_swarmIcons, m_seed, m_lift, CauldronArt::current());
  showIcon(frame.scene);
  followTile(frame.flame, true);
  finishFrame();
}

void DockIconAnimator::finishFrame() {
  ++m_frame;
  if (m_frame < m_frameCount) return;
  m_timer.reset();
  next();
}

void DockIconAnimator::showIcon(const PixelCanvas& scene) {
  const QRect r = CauldronArt::kIconRect;
  m_frameIcon = scene.crop(r.x(), r.y(), r.width(), r.height());
  showFrameIcon();
}

void DockIconAnimator::showFrameIcon() {
  if (!m_frameIcon) return;
  PixelCanvas icon = m_dropTarget
                         ? CauldronArt::dropHighlighted(*m_frameIcon, CauldronArt::current())
                         : *m_frameIcon;
  if (samePicture(m_shownIcon, icon)) return;
  m_display.setIcon(icon.toImage(scale));
  m_shownIcon = std::move(icon);
}

void DockIconAnimator::setDropTarget(bool hovered) {
  if (hovered == m_dropTarget) return;
  m_dropTarget = hovered;
  showFrameIcon();
}

void DockIconAnimator::followTile(const PixelCanvas& flame, bool wide) {
  // Looked up for every frame: the tile may move or change screens while the flames burn.
  const std::optional<QRectF> tile = m_display.tileFrame();
  if (!tile || !tile->intersects(m_display.screenUnion())) {
    hideOverlay();
    return;
  }
  const QRectF frame = overlayFrame(*tile, wide);
  if (m_overlayShown && frame == m_shownOverlayFrame && samePicture(m_shownFlame, flame)) return;
  m_display.showOverlay(frame, flame.toImage(scale));
  m_overlayShown = true;
  m_shownOverlayFrame = frame;
  m_shownFlame = flame;
}

void DockIconAnimator::hideOverlay() {
  if (!m_overlayShown) return;
  m_display.hideOverlay();
  m_overlayShown = false;
  m_shownFlame.reset();
}

}  // namespace emberpot
