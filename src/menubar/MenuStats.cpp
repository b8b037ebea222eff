/*
 * Formats the figures of the ledger and the progression in one static function and shows them in a
 * small fixed-width widget. The constructor makes the labels first, then calls applyFonts and
 * refresh, which both need all of them to exist. After that each connected signal leads back to
 * refresh, which recomputes every string and not just the one that changed, so the labels and the
 * accessible name agree.
 */
#include "menubar/MenuStats.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ByteFormat.h"
#include "platform/Clock.h"
#include "progression/Achievement.h"
#include "progression/Progression.h"
#include "records/Ledger.h"
#include "window/ToneLabel.h"
#include "window/Typography.h"

namespace emberpot {

namespace {

const QString kDot = QStringLiteral(" · ");

}  // namespace

QString MenuStats::Text::figures() const {
  return count + ' ' + countLabel + kDot + bytes + ' ' + bytesLabel + kDot + streak + ' ' +
         streakLabel;
}

MenuStats::Text MenuStats::text(const Ledger& ledger, const Progression& progression, Date now) {
  const QList<WeekDay> week = ledger.week(now);
  // The week's last entry is taken as today. An empty week gives a default tally, so the caption
  // can still be written.
  const DayTally today = week.isEmpty() ? DayTally{} : week.last().tally;
  const Progress& progress = progression.progress();
  const QSet<QString> unlocked(progress.unlocked.begin(), progress.unlocked.end());
  const QList<Achievement>& all = Achievement::all();
  // Counting over the catalogue, not over the unlocked ids, passes over ids it does not know and
  // counts a repeated one once: with a, a and x unlocked and only a in the catalogue, the result
  // is 1.
  const auto known = std::count_if(all.begin(), all.end(),
                                   [&](const Achievement& a) { return unlocked.contains(a.id); });

  Text out;
  out.count = QString::number(ledger.count());
  //: Follows the total number of items fed: “3 sacrifices · 12.4 MB consumed · 2 day streak”.
  out.countLabel = tr("sacrifice(s)", "", int(ledger.count()));
  out.bytes = formattedBytes(ledger.bytes());
  out.bytesLabel = tr("consumed");
  out.streak = QString::number(progress.streak);
  // As with countLabel, the number only picks the plural form; it stays a separate string so that
  // it can be set in larger type.
  out.streakLabel = tr("day streak", "", int(progress.streak));
  //: %1 is the size fed today (“12.4 MB”).
  out.caption = tr("Today: %n item(s), %1", "", int(today.count)).arg(formattedBytes(today.bytes)) +
                kDot + tr("%1 of %2 achievements").arg(known).arg(all.size());
  return out;
}

MenuStats::MenuStats(const Ledger& ledger, const Progression& progression, const Clock& clock,
                     QWidget* parent)
    : QWidget(parent), m_ledger(ledger), m_progression(progression), m_clock(clock) {
  setFixedWidth(kWidth);
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(14, 6, 14, 6);
  stack->setSpacing(8);
  auto* row = new QHBoxLayout;
  row->setSpacing(18);
  row->setContentsMargins(0, 0, 0, 0);
  m_count = addStat(row);
  m_bytes = addStat(row);
  m_streak = addStat(row);
  row->addStretch(1);
  stack->addLayout(row);
  m_caption = new ToneLabel(Colours::Tone::secondary, {}, this);
  // Long figures are cut at the edge rather than widening the menu.
  m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  stack->addWidget(m_caption);
  applyFonts();
  refresh();

  connect(&ledger, &Ledger::countChanged, this, &MenuStats::refresh);
  connect(&ledger, &Ledger::bytesChanged, this, &MenuStats::refresh);
  connect(&ledger, &Ledger::daysChanged, this, &MenuStats::refresh);
  connect(&progression, &Progression::progressChanged, this, &MenuStats::refresh);
}

MenuStats::Stat MenuStats::addStat(QHBoxLayout* row) {
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->setContentsMargins(0, 0, 0, 0);
  Stat stat{new QLabel(this), new ToneLabel(Colours::Tone::secondary, {}, this)};
  stat.value->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  stat.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  column->addWidget(stat.value);
  column->addWidget(stat.label);
  row->addLayout(column);
  return stat;
}

void MenuStats::refresh() {
  // The clock is read at each refresh but sends no signal here, so the day shown moves on with the
  // next change or with a newly built view.
  m_text = text(m_ledger, m_progression, m_clock.now());
  m_count.value->setText(m_text.count);
  m_count.label->setText(m_text.countLabel);
  m_bytes.value->setText(m_text.bytes);
  m_bytes.label->setText(m_text.bytesLabel);
  m_streak.value->setText(m_text.streak);
  m_streak.label->setText(m_text.streakLabel);
  m_caption->setText(m_text.caption);
  // Read as one sentence by screen readers.
  setAccessibleName(m_text.figures() + QStringLiteral(". ") + m_text.caption);
}

void MenuStats::changeEvent(QEvent* event) {
  // The labels hold explicit fonts derived from this widget's, so they have to be derived again
  // when it changes. Setting them touches only the children and does not come back here.
  if (event->type() == QEvent::FontChange) applyFonts();
  QWidget::changeEvent(event);
}

void MenuStats::applyFonts() {
  QFont value = font();
  value.setPixelSize(18);
  value.setBold(true);
  value = Typography::tabularDigits(value);
  const QFont caption = Typography::caption(font());
  for (const Stat& stat : {m_count, m_bytes, m_streak}) {
    stat.value->setFont(value);
    stat.label->setFont(caption);
  }
  m_caption->setFont(caption);
}

}  // namespace emberpot
