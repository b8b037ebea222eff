#pragma once

#include <QImage>
#include <QObject>
#include <QRegion>
#include <functional>

class QWidget;

namespace emberpot {

// Keeps a translucent window cut to the outline of what it shows while no compositing manager
// runs: there, its transparent pixels would cover what lies below with black. With one, the
// window has no mask. The outline is worked out only while it is needed, and the mask set only
// when the outline changes: animation frames that differ in colour alone leave it as it is.
class WindowShape : public QObject {
  Q_OBJECT

 public:
  using Picture = std::function<QImage()>;
  using Compositing = std::function<bool()>;

  // `picture` gives what the window shows now, at the window's size in logical pixels.
  // Compositing is asked when the window is shown and whenever a manager comes or goes.
  WindowShape(QWidget& window, Picture picture);

  // Replaces the question (tests answer it themselves) and applies the new answer at once.
  void setCompositing(Compositing compositing);

  // The window's picture has changed.
  void refresh();

  // The pixels of `picture` that are at least half opaque: set (1) in a MonoLSB image of the
  // same size, as a QBitmap reads it.
  static QImage outline(const QImage& picture);
  // The set pixels of `outline` as a region.
  static QRegion region(const QImage& outline);

  // The shape of the native window; the widget itself is never masked.
  QRegion mask() const;
  // How often the mask has been set or cleared.
  int reshapes() const { return m_reshapes; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ask();
  void apply();

  QWidget& m_window;
  Picture m_picture;
  Compositing m_compositing;
  bool m_composited = true;
  bool m_masked = false;
  QRegion m_region;  // the mask set
  int m_reshapes = 0;
};

}  // namespace emberpot
