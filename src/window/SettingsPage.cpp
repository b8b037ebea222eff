/*
 * Builds the settings toggles and keeps them in step with the shared Settings. A press goes from
 * the box to a setter; a change signal comes back and sets the box with its signals blocked, so
 * nothing is written twice. The boolean settings go through bind(), while the mode has showMode(),
 * because the explanation and the confirm row depend on it too. showRows() works out the two
 * permission rows from the capture setting and the window's state. The constructor makes the
 * widgets, connects them and then shows the first state, in that order.
 */
#include "window/SettingsPage.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "records/Settings.h"
#include "window/ToneLabel.h"
#include "window/Typography.h"

namespace emberpot {

bool SettingsPage::showsAccessibilityRow(bool captureFinderDelete, bool accessible) {
  return captureFinderDelete && !accessible;
}

bool SettingsPage::showsAutomationRow(bool captureFinderDelete, Automation automation) {
  // Every state short of granted shows the same row; pressAutomation tells denied from the rest.
  return captureFinderDelete && automation != Automation::granted;
}

SettingsPage::SettingsPage(Settings& settings, const StatsWindow& window, Actions actions,
                           QWidget* parent)
    : QWidget(parent), m_settings(settings), m_window(window), m_actions(std::move(actions)) {
  setAccessibleName(StatsWindow::tabName(StatsWindow::Tab::settings));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kSpaceBelow);
  column->setSpacing(kSpacing);

  m_intro = new ToneLabel(Colours::Tone::secondary, kIntro);
  m_intro->setAlignment(Qt::AlignHCenter);
  m_intro->setWordWrap(true);
  column->addWidget(m_intro);

  auto* box = new QGroupBox;
  box->setAccessibleName(StatsWindow::tabName(StatsWindow::Tab::settings));
  m_group = new QVBoxLayout(box);
  m_group->setContentsMargins(kGroupPadding, kGroupPadding, kGroupPadding, kGroupPadding);
  m_group->setSpacing(kGroupSpacing);
  column->addWidget(box);
  // The stretch takes the spare height, so the group stays at the top at its own size.
  column->addStretch(1);

  // The order of these calls is the order on the page, and m_group must exist before the first of
  // them. Widgets are made without a parent, since the layout hands them to the group box.
  m_dissolve = makeToggle(kDissolveTitle);
  m_explanation = new ToneLabel(Colours::Tone::secondary);
  m_explanation->setWordWrap(true);
  m_group->addWidget(m_explanation);

  // The wrapper carries the indent and is what showMode hides, so the indent and the box come and
  // go together.
  m_confirmRow = new QWidget;
  auto* indent = new QHBoxLayout(m_confirmRow);
  indent->setContentsMargins(kIndent, 0, 0, 0);
  m_confirm = new QCheckBox(kConfirmTitle);
  indent->addWidget(m_confirm);
  indent->addStretch(1);
  m_group->addWidget(m_confirmRow);

  m_sound = makeToggle(kSoundTitle);
  m_escape = makeToggle(kEscapeTitle);
  m_tray = makeToggle(kTrayTitle);
  m_capture = makeToggle(kCaptureTitle);

  m_hint = new ToneLabel(Colours::Tone::secondary, kHint);
  m_hint->setWordWrap(true);
  m_group->addWidget(m_hint);
  // makeRow also fills in the button pointer, so both rows must be made before the buttons are
  // connected below.
  m_accessibilityRow = makeRow(kAccessibilityText, m_accessibilityButton);
  m_automationRow = makeRow(kAutomationText, m_automationButton);

  // The mode is the one setting that is not a boolean.
  connect(m_dissolve, &QCheckBox::toggled, this,
          [this](bool on) { m_settings.setMode(on ? DisposeMode::dissolve : DisposeMode::bin); });
  // A press on the box changes the explanation and the confirm row only by way of this signal; the
  // handler above just writes the mode.
  connect(&m_settings, &Settings::modeChanged, this, &SettingsPage::showMode);
  bind(m_confirm, &Settings::confirmDissolve, &Settings::setConfirmDissolve,
       &Settings::confirmDissolveChanged);
  bind(m_sound, &Settings::sound, &Settings::setSound, &Settings::soundChanged);
  bind(m_escape, &Settings::escapeDock, &Settings::setEscapeDock, &Settings::escapeDockChanged);
  bind(m_tray, &Settings::showMenuBarIcon, &Settings::setShowMenuBarIcon,
       &Settings::showMenuBarIconChanged);
  bind(m_capture, &Settings::captureFinderDelete, &Settings::setCaptureFinderDelete,
       &Settings::captureFinderDeleteChanged);

  // showRows reads the setting through its getter and not from the signal, so it relies on the new
  // value being stored before the signal goes out.
  connect(&m_settings, &Settings::captureFinderDeleteChanged, this, &SettingsPage::showRows);
  connect(&m_window, &StatsWindow::accessibleChanged, this, &SettingsPage::showRows);
  connect(&m_window, &StatsWindow::automationChanged, this, &SettingsPage::showRows);
  connect(m_accessibilityButton, &QPushButton::clicked, this, [this] {
    if (m_actions.allowAccessibility) m_actions.allowAccessibility();
  });
  connect(m_automationButton, &QPushButton::clicked, this, &SettingsPage::pressAutomation);

  // No signal has announced the current state yet, so it is shown by hand once.
  showMode(m_settings.mode());
  showRows();
  applyFonts();
}

QCheckBox* SettingsPage::makeToggle(const QString& title) {
  auto* toggle = new QCheckBox(title);
  // As wide as its words: a press beside them would not reach the box anyway.
  m_group->addWidget(toggle, 0, Qt::AlignLeft);
  return toggle;
}

QCheckBox* SettingsPage::addToggle(const QString& title) {
  auto* toggle = new QCheckBox(title);
  // The hint's place is looked up at each call, so toggles added one after another keep the order
  // of the calls.
  m_group->insertWidget(m_group->indexOf(m_hint), toggle, 0, Qt::AlignLeft);
  return toggle;
}

QWidget* SettingsPage::makeRow(const QString& text, QPushButton*& button) {
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(kRowSpacing);
  auto* label = new ToneLabel(Colours::Tone::secondary, text);
  label->setWordWrap(true);
  button = new QPushButton(kAllowTitle);
  // Both rows' buttons bear the same title; the description lets a screen reader tell which need
  // each one serves.
  button->setAccessibleDescription(text);
  button->setAutoDefault(false);
  // The label takes the free width, which pushes the button to the trailing edge.
  line->addWidget(label, 1);
  line->addWidget(button, 0, Qt::AlignVCenter);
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
    // The block covers the box alone; without it, showing a mode would call setMode again.
    const QSignalBlocker quiet(m_dissolve);
    m_dissolve->setChecked(dissolving);
  }
  m_explanation->setText(dissolving ? kDissolveOn : kDissolveOff);
  // Hiding the row leaves the confirm setting untouched, so it comes back as it was.
  m_confirmRow->setVisible(dissolving);
}

void SettingsPage::showRows() {
  const bool capture = m_settings.captureFinderDelete();
  m_accessibilityRow->setVisible(showsAccessibilityRow(capture, m_window.accessible()));
  m_automationRow->setVisible(showsAutomationRow(capture, m_window.automation()));
}

void SettingsPage::pressAutomation() {
  // The row goes once the window's refresh sees the permission; nothing is set here.
  const auto& action = m_window.automation() == Automation::denied
                           ? m_actions.openAutomationSettings
                           : m_actions.requestAutomation;
  // Calling an empty std::function throws, hence the test.
  if (action) action();
}

// Defined here because turning a ToneLabel into a QLabel pointer needs the full class, which the
// header only declares.
QLabel* SettingsPage::explanation() const { return m_explanation; }

void SettingsPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) applyFonts();
  QWidget::changeEvent(event);
}

void SettingsPage::applyFonts() {
  // Each font is derived from the page's own and not from a label's present one, so repeated font
  // changes do not add up.
  const QFont body = font();
  m_intro->setFont(Typography::callout(body));
  const QFont caption = Typography::caption(body);
  // The search goes through all descendants, which also reaches the row labels that no member
  // points to.
  for (ToneLabel* label : findChildren<ToneLabel*>()) {
    if (label != m_intro) label->setFont(caption);
  }
  m_accessibilityButton->setFont(caption);
  m_automationButton->setFont(caption);
}

}  // namespace emberpot
