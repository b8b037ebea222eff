#include "window/LoginToggle.h"

#include <QCheckBox>
#include <QEvent>
#include <QSignalBlocker>

#include "platform/LoginItem.h"

namespace emberpot {

LoginToggle::LoginToggle(QCheckBox& box, LoginItem& item,
                         std::function<void(const QString&)> failed)
    : QObject(&box), m_box(box), m_item(item), m_failed(std::move(failed)) {
  refresh();
  // toggled, not clicked: a screen reader's toggle action changes the box without a click.
  connect(&m_box, &QCheckBox::toggled, this, [this](bool on) {
    const auto changed = m_item.setEnabled(on);
    if (changed) return;
    show(m_item.isEnabled());
    if (m_failed) m_failed(changed.error());
  });
  connect(&m_item, &LoginItem::enabledChanged, this, &LoginToggle::show);
  m_box.installEventFilter(this);
}

void LoginToggle::refresh() { show(m_item.isEnabled()); }

void LoginToggle::show(bool enabled) {
  // Without the blocker, showing a state would raise toggled and write it to the item again.
  const QSignalBlocker quiet(&m_box);
  m_box.setChecked(enabled);
}

bool LoginToggle::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &m_box && event->type() == QEvent::Show) refresh();
  return QObject::eventFilter(watched, event);
}

}  // namespace emberpot
