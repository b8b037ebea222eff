#pragma once

#include "platform/TrayHost.h"

namespace emberpot {

// A tray that is there or not as the test says.
class FakeTrayHost final : public TrayHost {
  Q_OBJECT

 public:
  explicit FakeTrayHost(bool available = true) : m_available(available) {}

  bool available() const override { return m_available; }
  void setWatching(bool watching) override { m_watching = watching; }
  bool watching() const { return m_watching; }

  void setAvailable(bool available) {
    if (available == m_available) return;
    m_available = available;
    emit availableChanged(available);
  }

 private:
  bool m_available;
  bool m_watching = false;
};

}  // namespace emberpot
