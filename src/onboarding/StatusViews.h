#pragma once

#include <QWidget>

#include "finder/FolderAccess.h"
#include "onboarding/OnboardingFlow.h"

class QLabel;
class QPushButton;

namespace emberpot {

class ToneLabel;

// A drawn symbol at a fixed size, in a colour of its own or the palette's secondary one.
class SymbolMark : public QWidget {
  Q_OBJECT

 public:
  SymbolMark(QString symbol, int side, QWidget* parent = nullptr);
  const QString& symbol() const { return m_symbol; }
  // An invalid colour paints in the secondary tone of the palette.
  void set(const QString& symbol, const QColor& colour = {});

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_symbol;
  QColor m_colour;
};

// A tick line: a check or a ring beside the text, and the note under them while not ok.
class TickLine : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kIconGap = 6;

  explicit TickLine(QWidget* parent = nullptr);
  void set(const Onboarding::Tick& tick);

  SymbolMark* icon() const { return m_icon; }
  QLabel* text() const { return m_text; }
  ToneLabel* note() const { return m_note; }

 private:
  SymbolMark* m_icon;
  QLabel* m_text;
  ToneLabel* m_note;
};

// One folder of the row and its name under it: in the accent colour with a green check when it
// can be read, greyed with "none" under its name when it is not there, with a red cross when it
// is there but cannot be read.
class FolderTile : public QWidget {
  Q_OBJECT

 public:
  explicit FolderTile(FolderAccess::Folder folder, QWidget* parent = nullptr);
  FolderAccess::Folder folder() const { return m_folder; }
  Onboarding::FolderState state() const { return m_state; }
  bool isAllowed() const { return m_state == Onboarding::FolderState::readable; }
  void setState(Onboarding::FolderState state);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FolderAccess::Folder m_folder;
  Onboarding::FolderState m_state = Onboarding::FolderState::missing;
};

// The three folders side by side, and the link to mend the missing ones.
class FolderRow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSpacing = 16;

  explicit FolderRow(QWidget* parent = nullptr);
  void set(const Onboarding::Folders& folders);

  FolderTile* tile(FolderAccess::Folder folder) const;
  QPushButton* link() const { return m_link; }

 signals:
  void linkActivated();

 private:
  QList<FolderTile*> m_tiles;
  QPushButton* m_link;
};

// One dot per page, the current one in the text colour.
class PageDots : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDot = 6;
  static constexpr int kGap = 6;

  explicit PageDots(int count, QWidget* parent = nullptr);
  int current() const { return m_current; }
  void setCurrent(int index);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_count;
  int m_current = 0;
};

}  // namespace emberpot
