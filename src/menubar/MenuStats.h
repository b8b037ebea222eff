#pragma once

#include <QString>
#include <QWidget>

#include "common/Date.h"

class QHBoxLayout;
class QLabel;

namespace emberpot {

class Clock;
class Ledger;
class Progression;
class ToneLabel;

// The top of the status item's menu: lifetime sacrifices, bytes consumed and the daily streak in
// large figures, and a line about today and the achievements. It follows the ledger and the
// progression while it is shown.
class MenuStats : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 280;

  // What the view says, also for menus that can only show text.
  struct Text {
    QString count, countLabel;    // "3", "sacrifices"
    QString bytes, bytesLabel;    // "12.4 MB", "consumed"
    QString streak, streakLabel;  // "2", "day streak"
    // "Today: 3 items, 12.4 MB · 5 of 19 achievements"
    QString caption;
    // The three figures on one line: "3 sacrifices · 12.4 MB consumed · 2 day streak".
    QString figures() const;
  };
  // Today is the calendar day holding `now`; only achievements of the catalogue are counted.
  static Text text(const Ledger& ledger, const Progression& progression, Date now);

  // All three must outlive the view.
  MenuStats(const Ledger& ledger, const Progression& progression, const Clock& clock,
            QWidget* parent = nullptr);

  const Text& shown() const { return m_text; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct Stat {
    QLabel* value;
    ToneLabel* label;
  };
  Stat addStat(QHBoxLayout* row);
  void refresh();
  void applyFonts();

  const Ledger& m_ledger;
  const Progression& m_progression;
  const Clock& m_clock;
  Text m_text;
  Stat m_count;
  Stat m_bytes;
  Stat m_streak;
  ToneLabel* m_caption;
};

}  // namespace emberpot
