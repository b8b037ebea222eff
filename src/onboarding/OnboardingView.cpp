/*
 * Runs the first-run pages as one widget whose look is derived from m_state. Buttons, the poll
 * timer and probe completions change m_state and then call refresh(), which pushes texts,
 * visibility and the check mark into the widgets. What to show and which page follows comes from
 * the Onboarding functions, while contact with the session goes through the optional functions in
 * OnboardingServices. The widgets must all exist before the first refresh(), and the poll timer
 * lives only from a show to the next hide.
 */
#include "onboarding/OnboardingView.h"

#include <QCheckBox>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "onboarding/Mock.h"
#include "onboarding/StatusViews.h"
#include "pixelart/CauldronArt.h"
#include "platform/Defaults.h"
#include "platform/Timers.h"
#include "window/CauldronDemoView.h"
#include "window/ToneLabel.h"
#include "window/Typography.h"

namespace emberpot {

namespace {

constexpr int kTextSidePadding = 24;
constexpr int kTextTopPadding = 8;
constexpr int kTitleGap = 8;
constexpr int kStatusGap = 14;
constexpr int kButtonGap = 8;

// Each picture centred in the frame.
QWidget* framed(QWidget* picture) {
  auto* frame = new QWidget;
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture, 0, Qt::AlignCenter);
  return frame;
}

}  // namespace

// The state is filled before the widgets are built so that the closing refresh() has real values.
// The sizes leave 420 - 2 × 20 = 380 pixels for the content and 380 - 2 × 24 = 332 for the texts.
OnboardingView::OnboardingView(Defaults& defaults, Timers& timers, OnboardingServices services,
                               std::function<void()> finish, QWidget* parent)
    : QWidget(parent),
      m_defaults(defaults),
      m_timers(timers),
      m_services(std::move(services)),
      m_finish(std::move(finish)) {
  setFixedSize(kSize);
  m_state.page = Onboarding::startPage(m_defaults.integer(Onboarding::kPageKey));
  if (m_services.accessible) m_state.accessible = m_services.accessible();
  if (m_services.actionsAdded) m_state.actionsAdded = m_services.actionsAdded();
  if (m_services.keysBound) m_state.keysBound = m_services.keysBound();

  m_content = new QWidget;
  auto* content = new QVBoxLayout(m_content);
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(0);
  content->addWidget(buildPictures());

  m_title = new QLabel;
  m_title->setFont(Typography::title());
  m_title->setAlignment(Qt::AlignCenter);
  m_title->setWordWrap(true);
  m_blurb = new ToneLabel(Colours::Tone::secondary);
  m_blurb->setAlignment(Qt::AlignCenter);
  m_blurb->setWordWrap(true);
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(kTextSidePadding, kTextTopPadding, kTextSidePadding, 0);
  texts->setSpacing(kTitleGap);
  texts->addWidget(m_title);
  texts->addWidget(m_blurb);
  content->addLayout(texts);
  content->addSpacing(kStatusGap);
  content->addWidget(buildStatus());

  m_fade = new QGraphicsOpacityEffect(m_content);
  m_fade->setEnabled(false);
  m_content->setGraphicsEffect(m_fade);
  m_fadeIn = new QPropertyAnimation(m_fade, "opacity", this);
  m_fadeIn->setDuration(kFadeMilliseconds);
  m_fadeIn->setStartValue(0.0);
  m_fadeIn->setEndValue(1.0);
  m_fadeIn->setEasingCurve(QEasingCurve::InOutQuad);
  // Painting through the effect costs a buffer per frame; only the fade needs it.
  connect(m_fadeIn, &QPropertyAnimation::finished, this, [this] { m_fade->setEnabled(false); });

  m_dots = new PageDots(int(Onboarding::kPages.size()));
  m_secondary = new QPushButton;
  // In a QDialog push buttons are auto-default, and this one would take Return from the primary
  // button while it had the focus.
  m_secondary->setAutoDefault(false);
  m_primary = new QPushButton;
  // Return presses it in the window, whichever control has the focus.
  m_primary->setDefault(true);
  connect(m_primary, &QPushButton::clicked, this, &OnboardingView::primary);
  connect(m_secondary, &QPushButton::clicked, this, &OnboardingView::skip);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(kButtonGap);
  buttons->addWidget(m_dots, 0, Qt::AlignVCenter);
  buttons->addStretch(1);
  buttons->addWidget(m_secondary);
  buttons->addWidget(m_primary);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(0);
  column->addWidget(m_content);
  column->addStretch(1);
  column->addLayout(buttons);

  refresh();
}

OnboardingView::~OnboardingView() = default;

// refresh() casts a Picture to a stack index, so adding or moving a picture here means the same
// change in that enum. The demo is kept in a member because poll() gives it the current skin.
QWidget* OnboardingView::buildPictures() {
  m_pictures = new QStackedWidget;
  m_pictures->setFixedHeight(kPictureHeight);
  m_demo = new CauldronDemoView(CauldronArt::current(), kDemoScale, m_timers);
  // In the order of Onboarding::Picture.
  m_pictures->addWidget(framed(m_demo));
  m_pictures->addWidget(framed(Mock::sessionList()));
  m_pictures->addWidget(framed(Mock::contextMenu()));
  m_pictures->addWidget(framed(Mock::folderPermissions()));
  return m_pictures;
}

// All forms of the status area are built at once; refresh() shows at most one of tick line, folder
// row and caption, and the key box on its own terms.
QWidget* OnboardingView::buildStatus() {
  auto* status = new QWidget;
  auto* layout = new QVBoxLayout(status);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_tick = new TickLine;
  m_folderRow = new FolderRow;
  connect(m_folderRow, &FolderRow::linkActivated, this, [this] {
    if (m_services.openFolderSettings) m_services.openFolderSettings();
  });
  m_caption = new ToneLabel(Colours::Tone::secondary);
  m_caption->setFont(Typography::caption());
  m_caption->setAlignment(Qt::AlignCenter);
  m_caption->setWordWrap(true);
  m_keys = new QCheckBox;
  // Clicked only: refresh() setting the box must not bind or unbind anything.
  connect(m_keys, &QCheckBox::clicked, this, &OnboardingView::setKeys);
  m_keyNote = new ToneLabel(Colours::Tone::secondary);
  m_keyNote->setFont(Typography::caption());
  m_keyNote->setAlignment(Qt::AlignCenter);
  m_keyNote->setWordWrap(true);
  layout->addWidget(m_tick);
  layout->addWidget(m_folderRow);
  layout->addWidget(m_caption);
  layout->addSpacing(kButtonGap);
  layout->addWidget(m_keys, 0, Qt::AlignHCenter);
  layout->addWidget(m_keyNote);
  return status;
}

bool OnboardingView::isFading() const { return m_fadeIn->state() == QAbstractAnimation::Running; }

// An ungranted automation or folders page does its work and stays put; the result reaches m_state,
// and a later press moves on once granted() holds.
void OnboardingView::primary() {
  if (Onboarding::granted(m_state)) return advance();
  switch (m_state.page) {
    case Page::welcome:
    case Page::ready:
    case Page::accessibility:
      advance();
      break;
    case Page::automation:
      addActions();
      break;
    case Page::folders:
      probeFolders();
      break;
  }
}

// An empty list joins to an empty string, which clears the problem of an earlier try. Success is
// read back from actionsAdded(), not inferred from the list.
void OnboardingView::addActions() {
  if (!m_services.addActions) return;
  m_state.addProblem = m_services.addActions().join(QLatin1Char(' '));
  if (m_services.actionsAdded) m_state.actionsAdded = m_services.actionsAdded();
  refresh();
}

// The click has already flipped the box, so the binding is read back and refresh() sets the box to
// what keyOffer() derives from it.
void OnboardingView::setKeys(bool bind) {
  if (!m_services.setKeys) return;
  m_state.keyProblem = m_services.setKeys(bind).join(QLatin1Char(' '));
  if (m_services.keysBound) m_state.keysBound = m_services.keysBound();
  refresh();
}

void OnboardingView::skip() { advance(); }

// After the last page the reset comes before m_finish, so the pages are already back at their
// start when the callback runs.
void OnboardingView::advance() {
  if (const std::optional<Page> following = Onboarding::next(m_state.page)) {
    setPage(*following, true);
    return;
  }
  // Done: a later showing starts over where a first one would.
  setPage(Onboarding::startPage(m_defaults.integer(Onboarding::kPageKey)), false);
  if (m_finish) m_finish();
}

// Asking for the current page does nothing and emits nothing. Otherwise the widgets are updated
// before pageChanged, so its slots see the new page.
void OnboardingView::setPage(Page page, bool animated) {
  if (page == m_state.page) return;
  m_state.page = page;
  refresh();
  if (animated && isVisible()) {
    // Opacity drops to 0 before the effect is enabled, so the new page is not first painted solid.
    // start() does nothing to a running animation, hence the stop(), which in mid-fade does not
    // emit finished() and so leaves the effect on.
    m_fade->setOpacity(0);
    m_fade->setEnabled(true);
    m_fadeIn->stop();
    m_fadeIn->start();
  }
  emit pageChanged(page);
}

// The answer may come after the page has changed; it is stored regardless, and refresh() draws
// whichever page is then current.
void OnboardingView::probeFolders() {
  if (!m_services.probeFolders) return;
  m_services.probeFolders(this, [this](const Onboarding::Folders& folders) {
    m_state.folders = folders;
    refresh();
  });
}

// One difference among the three answers is enough for a refresh, for example accessible going
// from false to true. Folders are not asked about here.
void OnboardingView::poll() {
  bool changed = false;
  if (m_services.accessible) {
    const bool accessible = m_services.accessible();
    changed |= accessible != m_state.accessible;
    m_state.accessible = accessible;
  }
  if (m_services.actionsAdded) {
    const bool added = m_services.actionsAdded();
    changed |= added != m_state.actionsAdded;
    m_state.actionsAdded = added;
  }
  if (m_services.keysBound) {
    const bool bound = m_services.keysBound();
    changed |= bound != m_state.keysBound;
    m_state.keysBound = bound;
  }
  m_demo->setSkin(CauldronArt::current());
  if (changed) refresh();
}

void OnboardingView::refresh() {
  m_pictures->setCurrentIndex(int(Onboarding::picture(m_state.page)));
  m_title->setText(Onboarding::title(m_state.page));
  m_blurb->setText(Onboarding::blurb(m_state));

  const Onboarding::Status status = Onboarding::status(m_state);
  m_tick->setVisible(status.kind == Onboarding::Status::Kind::tick);
  if (status.kind == Onboarding::Status::Kind::tick) m_tick->set(status.tick);
  m_folderRow->setVisible(status.kind == Onboarding::Status::Kind::folders);
  if (status.kind == Onboarding::Status::Kind::folders) m_folderRow->set(m_state.folders);
  m_caption->setVisible(status.kind == Onboarding::Status::Kind::caption);
  m_caption->setText(status.caption);

  const Onboarding::KeyOffer offer = Onboarding::keyOffer(m_state);
  m_keys->setVisible(offer.shown);
  m_keys->setEnabled(offer.enabled);
  m_keys->setChecked(offer.checked);
  m_keys->setText(offer.text);
  m_keyNote->setVisible(offer.shown && !offer.note.isEmpty());
  m_keyNote->setText(offer.note);

  // The page's enum value is the dot's index, so the values must run from 0 in page order.
  m_dots->setCurrent(int(m_state.page));
  m_primary->setText(Onboarding::primaryTitle(m_state));
  const QString secondary = Onboarding::secondaryTitle(m_state);
  m_secondary->setText(secondary);
  m_secondary->setVisible(!secondary.isEmpty());
}

// m_pollTimer doubles as the mark that polling is on, so a repeated show event starts no second
// timer. The direct poll() covers the second before the first tick.
void OnboardingView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_pollTimer) return;
  poll();
  m_pollTimer = m_timers.every(kPollSeconds, this, [this] { poll(); });
  // A probe ran before: show the folders' current answers (nothing asks again).
  if (m_defaults.boolean(FolderAccess::kAskedKey).value_or(false)) probeFolders();
}

void OnboardingView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  m_pollTimer.reset();
}

}  // namespace emberpot
