#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

#include "pixelart/CauldronArt.h"

namespace emberpot {

class DockDisplay;
class RepeatingTimer;
class ThumbnailService;
class Timers;

// A queued Dock animation: a burn of one picture or a swarm of up to ten.
struct Drop {
  enum class Kind { burn, swarm };
  Kind kind = Kind::burn;
  QList<std::optional<QImage>> images;  // one entry for a burn; absent: no picture was had
};

// The frame functions the animator draws with; the cauldron's by default. Tests wrap them to
// see what was asked for.
struct DockArt {
  std::function<PixelCanvas(qint64 tick, const Skin& skin)> idle;
  std::function<CauldronArt::Frame(double t, double peak, const QImage& icon, quint64 seed,
                                   bool splitAtPool, double lift, const Skin& skin)>
      burn;
  std::function<CauldronArt::SwarmFrame(double time, const QList<QImage>& icons, quint64 seed,
                                        double lift, const Skin& skin)>
      swarm;

  static DockArt cauldron();
};

// Makes the Dock icon live: a slow idle loop, and the burns and swarms of fed batches played one
// after another, with the flames rising above the tile when they may. Main thread only.
class DockIconAnimator : public QObject {
  Q_OBJECT

 public:
  static constexpr double fps = 24;
  static constexpr double idleFps = 8;
  static constexpr double duration = 1.5;  // of a burn
  static constexpr int scale = 12;         // screen pixels per art pixel of the images
  static constexpr int swarmFrom = 3;
  static constexpr int nudgeRows = 0;  // extra art rows by which the overlay is lowered
  static constexpr int burnFrames = 36;

  // `display`, `timers` and `icons` must outlive the animator.
  DockIconAnimator(DockDisplay& display, Timers& timers, ThumbnailService& icons,
                   QObject* parent = nullptr);
  ~DockIconAnimator() override;

  // Queues the pictures of one batch (one per item, in batch order) and starts playing if
  // nothing is playing. Returns at once.
  void play(const QList<std::optional<QImage>>& batch);
  // Starts (or restarts) the idle loop, drawing its first frame at once.
  void startIdle();

  // While files are dragged over the tile it shows that a drop will be taken; the frames
  // themselves go on as before.
  void setDropTarget(bool hovered);
  bool dropTarget() const { return m_dropTarget; }

  bool escapeDock() const { return m_escapeDock; }
  void setEscapeDock(bool value) { m_escapeDock = value; }

  const QList<Drop>& queue() const { return m_queue; }
  bool playing() const { return m_playing; }
  qint64 idleTick() const { return m_idleTick; }

  void setArt(DockArt art) { m_art = std::move(art); }
  // Seeds of burns and swarms, 1 … 2⁶⁴ − 1; the system's random source by default.
  void setSeedSource(std::function<quint64()> seeds) { m_seeds = std::move(seeds); }

  // Frames a swarm of `iconCount` icons (taken as 1 … 10) plays at `fps`.
  static int swarmFrameCount(qsizetype iconCount);
  // Where the overlay goes over tile `tile`: for a swarm (wide) 66 × 54 art pixels with the tile
  // in the bottom 34 rows, for a burn 34 × 27 with its bottom 7 rows over the tile's top 7.
  static QRectF overlayFrame(const QRectF& tile, bool wide, int nudge = nudgeRows);

 signals:
  // The last queued drop has played and its pictures are let go; the idle loop goes on.
  void finished();

 private:
  void idleFrame();
  void next();
  void burn(const std::optional<QImage>& image, bool full, double lift);
  void swarm(const QList<std::optional<QImage>>& images, double lift);
  void burnFrame();
  void swarmFrame();
  void finishFrame();
  void startFrameTimer(void (DockIconAnimator::*frame)());
  void showIcon(const PixelCanvas& scene);
  void showFrameIcon();
  void followTile(const PixelCanvas& flame, bool wide);
  void hideOverlay();
  quint64 drawSeed();

  DockDisplay& m_display;
  Timers& m_timers;
  ThumbnailService& m_icons;
  DockArt m_art;
  std::function<quint64()> m_seeds;

  QList<Drop> m_queue;
  std::unique_ptr<RepeatingTimer> m_timer;
  std::unique_ptr<RepeatingTimer> m_idleTimer;
  qint64 m_idleTick = 0;
  bool m_playing = false;
  bool m_escapeDock = true;

  // The drop being played.
  int m_frame = 0;
  int m_frameCount = 0;
  bool m_full = false;
  double m_peak = 0;
  double m_lift = 0;
  quint64 m_seed = 1;
  QImage m_burnIcon;
  QList<QImage> m_swarmIcons;

  bool m_dropTarget = false;

  // What is on screen, so that an unchanged frame is not drawn again.
  std::optional<PixelCanvas> m_frameIcon;  // the frame's icon before any drop highlight
  std::optional<PixelCanvas> m_shownIcon;
  std::optional<PixelCanvas> m_shownFlame;
  QRectF m_shownOverlayFrame;
  bool m_overlayShown = false;
};

}  // namespace emberpot
