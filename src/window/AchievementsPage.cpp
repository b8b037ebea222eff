#include "window/AchievementsPage.h"

#include <QEvent>
#include <QListView>
#include <QVBoxLayout>

#include "progression/Progression.h"
#include "window/AchievementDelegate.h"
#include "window/AchievementsModel.h"
#include "window/ToneLabel.h"
#include "window/Typography.h"

namespace emberpot {

AchievementsPage::AchievementsPage(const Progression& progression, QWidget* parent)
    : QWidget(parent),
      m_progression(progression),
      m_summary(new ToneLabel(Colours::Tone::secondary)),
      m_list(new QListView),
      m_model(new AchievementsModel(progression, this)),
      m_delegate(new AchievementDelegate(*m_model, this)) {
  setAccessibleName(tr("Achievements"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kSpaceBelow);
  column->setSpacing(kSpacing);

  m_summary->setFont(Typography::caption(font()));
  m_summary->setAlignment(Qt::AlignHCenter);  // as every line of the page above it
  column->addWidget(m_summary);

  m_list->setAccessibleName(tr("Achievements"));
  m_list->setModel(m_model);
  m_list->setItemDelegate(m_delegate);
  // Nothing to pick here: the list is for reading, by eye or by keyboard.
  m_list->setSelectionMode(QAbstractItemView::NoSelection);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Rows wrap their flavour, so their heights are measured again whenever the width changes.
  m_list->setResizeMode(QListView::Adjust);
  m_list->setUniformItemSizes(false);
  m_list->setFrameShape(QFrame::NoFrame);
  column->addWidget(m_list, 1);

  connect(&m_progression, &Progression::progressChanged, this, &AchievementsPage::showSummary);
  // A row that gains or loses its bar changes height.
  connect(m_model, &QAbstractItemModel::dataChanged, m_list, &QListView::doItemsLayout);
  showSummary();
}

AchievementsPage::~AchievementsPage() = default;

void AchievementsPage::showSummary() {
  m_summary->setText(unlockedSummary(m_progression.progress()));
}

void AchievementsPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    m_summary->setFont(Typography::caption(font()));
    m_list->doItemsLayout();
  }
  QWidget::changeEvent(event);
}

}  // namespace emberpot
