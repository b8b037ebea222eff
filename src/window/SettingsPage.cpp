#include "window/SettingsPage.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/TrayHost.h"
#include "records/Settings.h"
#include "window/ToneLabel.h"
#include "window/Typography.h"

namespace emberpot {

bool SettingsPage::showsAccessibilityRow(bool captureFinderDelete, bool accessible) {
  return captureFinderDelete && !accessible;
}

bool SettingsPage::showsAutomationRow(bool captureFinderDelete, bool accessible,
                                      Automation automation) {
  return captureFinderDelete && accessible && automation != Automation::granted;
}

SettingsPage::SettingsPage(Settings& settings, const StatsWindow& window, Actions actions,
                           QWidget* parent)
    : QWidget(parent), m_settings(settings), m_window(window), m_actions(std::move(actions)) {
  setAccessibleName(StatsWindow::tabName(StatsWindow::Tab::settings));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kSpaceBelow);
  column->setSpacing(kSpacing);

  m_intro = new ToneLabel(Colours::Tone::secondary, tr(kIntro));
  m_intro->setAlignment(Qt::AlignHCenter);
  m_intro->setWordWrap(true);
  column->addWidget(m_intro);

  auto* box = new QGroupBox;
  box->setAccessibleName(StatsWindow::tabName(StatsWindow::Tab::settings));
  m_group = new QVBoxLayout(box);
  m_group->setContentsMargins(kGroupPadding, kGroupPadding, kGroupPadding, kGroupPadding);
  m_group->setSpacing(kGroupSpacing);
  column->addWidget(box);
  column->addStretch(1);

  m_dissolve = makeToggle(tr(kDissolveTitle));
  m_explanation = new ToneLabel(Colours::Tone::secondary);
  m_explanation->setWordWrap(true);
  m_group->addWidget(m_explanation);

  m_confirmRow = new QWidget;
  auto* indent = new QHBoxLayout(m_confirmRow);
  indent->setContentsMargins(kIndent, 0, 0, 0);
  m_confirm = new QCheckBox(tr(kConfirmTitle));
  indent->addWidget(m_confirm);
  indent->addStretch(1);
  m_group->addWidget(m_confirmRow);

  m_sound = makeToggle(tr(kSoundTitle));
  m_escape = makeToggle(tr(kEscapeTitle));
  m_tray = makeToggle(tr(kTrayTitle));
  QLabel* noTray = nullptr;
  m_trayRow = makeRow(tr(kNoTrayText), noTray);
  m_capture = makeToggle(tr(kCaptureTitle));

  auto* hintRow = new QWidget;
  auto* hintLine = new QHBoxLayout(hintRow);
  hintLine->setContentsMargins(0, 0, 0, 0);
  hintLine->setSpacing(kRowSpacing);
  m_hint = new ToneLabel(Colours::Tone::secondary, tr(kHint));
  m_hint->setWordWrap(true);
  m_addButton = new QPushButton(tr(kAddTitle));
  m_addButton->setAccessibleDescription(tr(kAddDescription));
  m_addButton->setAutoDefault(false);
  hintLine->addWidget(m_hint, 1);
  hintLine->addWidget(m_addButton, 0, Qt::AlignVCenter);
  m_group->addWidget(hintRow);
  m_addProblem = new ToneLabel(Colours::Tone::secondary);
  m_addProblem->setWordWrap(true);
  m_addProblem->hide();
  m_group->addWidget(m_addProblem);
  m_accessibilityRow = makeRow(tr(kAccessibilityText), m_accessibilityLabel);
  m_automationRow = makeRow(tr(kAutomationText), m_automationLabel);

  // The mode is the one setting that is not a boolean.
  connect(m_dissolve, &QCheckBox::toggled, this,
          [this](bool on) { m_settings.setMode(on ? DisposeMode::dissolve : DisposeMode::bin); });
  connect(&m_settings, &Settings::modeChanged, this, &SettingsPage::showMode);
  bind(m_confirm, &Settings::confirmDissolve, &Settings::setConfirmDissolve,
       &Settings::confirmDissolveChanged);
  bind(m_sound, &Settings::sound, &Settings::setSound, &Settings::soundChanged);
  bind(m_escape, &Settings::escapeDock, &Settings::setEscapeDock, &Settings::escapeDockChanged);
  bind(m_tray, &Settings::showMenuBarIcon, &Settings::setShowMenuBarIcon,
       &Settings::showMenuBarIconChanged);
  bind(m_capture, &Settings::captureFinderDelete, &Settings::setCaptureFinderDelete,
       &Settings::captureFinderDeleteChanged);

  connect(&m_settings, &Settings::captureFinderDeleteChanged, this, &SettingsPage::showRows);
  connect(&m_window, &StatsWindow::accessibleChanged, this, &SettingsPage::showRows);
  connect(&m_window, &StatsWindow::automationChanged, this, &SettingsPage::showRows);
  connect(m_addButton, &QPushButton::clicked, this, &SettingsPage::pressAdd);
  connect(&m_settings, &Settings::showMenuBarIconChanged, this, &SettingsPage::showTray);

  showMode(m_settings.mode());
  showRows();
  showActions();
  showTray();
  applyFonts();
}

QCheckBox* SettingsPage::makeToggle(const QString& title) {
  auto* toggle = new QCheckBox(title);
  // As wide as its words: a press beside them would not reach the box anyway.
  m_group->addWidget(toggle, 0, Qt::AlignLeft);
  return toggle;
}

QCheckBox* SettingsPage::addToggle(const QString& title) {
  // After the rows that belong to the capture, so they stay next to it on screen and in the
  // order a screen reader follows.
  return makeToggle(title);
}

void SettingsPage::setTrayHost(TrayHost* host) {
  if (m_trayHost) disconnect(m_trayHost, nullptr, this, nullptr);
  m_trayHost = host;
  if (m_trayHost) connect(m_trayHost, &TrayHost::availableChanged, this, &SettingsPage::showTray);
  showTray();
}

QWidget* SettingsPage::makeRow(const QString& text, QLabel*& label) {
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  auto* tone = new ToneLabel(Colours::Tone::secondary, text);
  tone->setWordWrap(true);
  line->addWidget(tone, 1);
  label = tone;
  m_group->addWidget(row);
  return row;
}

// Wires one boolean setting to its box through member pointers to its getter, setter and change
// signal. The box is the context of the second connection, so that connection ends with the box
// and the captured pointer is not used afterwards.
void SettingsPage::bind(QCheckBox* toggle, bool (Settings::*get)() const,
                        void (Settings::*set)(bool), void (Settings::*changed)(bool)) {
  // Set before the connection is made, so the first value is not written back.
  toggle->setChecked((m_settings.*get)());
  // toggled rather than clicked: a screen reader's toggle action flips the box without a click.
  connect(toggle, &QCheckBox::toggled, this, [this, set](bool on) { (m_settings.*set)(on); });
  // A change made elsewhere is shown without being written back.
  connect(&m_settings, changed, toggle, [toggle](bool on) {
    const QSignalBlocker quiet(toggle);
    toggle->setChecked(on);
  });
}

void SettingsPage::showMode(DisposeMode mode) {
  const bool dissolving = mode == DisposeMode::dissolve;
  {
    const QSignalBlocker quiet(m_dissolve);
    m_dissolve->setChecked(dissolving);
  }
  m_explanation->setText(dissolving ? tr(kDissolveOn) : tr(kDissolveOff));
  m_confirmRow->setVisible(dissolving);
}

void SettingsPage::showRows() {
  const bool capture = m_settings.captureFinderDelete();
  m_accessibilityRow->setVisible(showsAccessibilityRow(capture, m_window.accessible()));
  m_automationRow->setVisible(
      showsAutomationRow(capture, m_window.accessible(), m_window.automation()));
}

void SettingsPage::showActions() {
  // Without a way to read or add them, the hint stands alone.
  const bool offer = m_actions.actionsAdded && m_actions.addActions && !m_actions.actionsAdded();
  m_addButton->setVisible(offer);
  if (!offer) m_addProblem->hide();
}

void SettingsPage::pressAdd() {
  if (!m_actions.addActions) return;
  const QString problems = m_actions.addActions().join(QLatin1Char(' '));
  m_addProblem->setText(problems);
  m_addProblem->setVisible(!problems.isEmpty());
  showActions();
  if (!problems.isEmpty()) m_addProblem->show();
}

void SettingsPage::showTray() {
  m_trayRow->setVisible(m_trayHost && m_settings.showMenuBarIcon() && !m_trayHost->available());
}

void SettingsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The actions may have been added from the onboarding or the command line meanwhile.
  showActions();
}

// Defined here because turning a ToneLabel into a QLabel pointer needs the full class, which the
// header only declares.
QLabel* SettingsPage::explanation() const { return m_explanation; }

void SettingsPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) applyFonts();
  QWidget::changeEvent(event);
}

void SettingsPage::applyFonts() {
  const QFont body = font();
  m_intro->setFont(Typography::callout(body));
  const QFont caption = Typography::caption(body);
  for (ToneLabel* label : findChildren<ToneLabel*>()) {
    if (label != m_intro) label->setFont(caption);
  }
  m_addButton->setFont(caption);
}

}  // namespace emberpot
