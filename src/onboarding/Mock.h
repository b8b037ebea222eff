#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

namespace emberpot {

// Pictures of what the user will meet on the desktop, shown before the real thing: the login
// screen's sessions, the file manager's context menu and a folder's permissions. They are drawn in
// the window's own palette as plain cards, never in the look of one desktop, and nothing in them
// reacts to the pointer. The application icon in them is the resting cauldron in the current skin,
// drawn afresh on every paint.
namespace Mock {

// A picture on the rounded card with its soft shadow; the card's content lies in cardContent().
class Card : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPadding = 16;
  static constexpr double kRadius = 12;
  static constexpr int kShadowOffset = 6;
  static constexpr int kShadowBlur = 8;
  // Room around the card for the shadow.
  static constexpr QMargins kShadowMargins{kShadowBlur, kShadowBlur, kShadowBlur,
                                           kShadowBlur + kShadowOffset};

  QRectF cardRect() const;
  QRectF cardContent() const;

 protected:
  // `cardSize` is the card's own size, shadow room excluded.
  Card(QSize cardSize, QWidget* parent);
  void paintEvent(QPaintEvent* event) override;
  // Paints what lies on the card; called with the card's background already drawn.
  virtual void paintContent(QPainter& painter) = 0;
};

// A list on the card, as a login screen, a context menu or a properties sheet shows it: an
// optional header, then lines; the one line to look for is tinted and outlined in the accent
// colour.
class ListCard final : public Card {
  Q_OBJECT

 public:
  static constexpr int kWidth = 260;
  static constexpr int kHeaderHeight = 24;
  static constexpr int kLineHeight = 24;
  static constexpr int kSeparatorHeight = 9;
  static constexpr int kIconSide = 17;  // half the cauldron icon: exact at 2×
  static constexpr int kLinePadding = 8;

  struct Line {
    enum class Kind { item, chosen, heading, separator };
    Kind kind = Kind::item;
    QString text;
    QString value;         // right-aligned after the text, in the secondary tone
    bool appIcon = false;  // the cauldron before the text
  };

  // `description` says for a screen reader what the picture shows.
  ListCard(QString header, QList<Line> lines, const QString& description,
           QWidget* parent = nullptr);

  const QString& header() const { return m_header; }
  const QList<Line>& lines() const { return m_lines; }
  // Where each line lies, in widget coordinates.
  QRectF lineRect(int index) const;
  // The chosen line's index, or -1.
  int chosen() const;

 protected:
  void paintContent(QPainter& painter) override;

 private:
  QString m_header;
  QList<Line> m_lines;
  bool m_icons = false;
};

// The pictures the onboarding pages show: a login screen's session list with the X11 session
// chosen, a file manager's context menu with "Feed to Emberpot", and a folder's Properties >
// Permissions reading "Access: Read and write".
ListCard* sessionList(QWidget* parent = nullptr);
ListCard* contextMenu(QWidget* parent = nullptr);
ListCard* folderPermissions(QWidget* parent = nullptr);

// The resting cauldron of the current skin, its icon square at `scale`.
QImage appIcon(int scale);

}  // namespace Mock

}  // namespace emberpot
