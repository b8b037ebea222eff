#pragma once

#include "platform/LoginItem.h"

namespace emberpot {

// A login item held in memory; `failWith` makes the next changes fail with that reason.
class FakeLoginItem final : public LoginItem {
 public:
  bool isEnabled() const override { return enabled; }
  std::expected<void, QString> setEnabled(bool on) override {
    if (!failWith.isEmpty()) return std::unexpected(failWith);
    if (on == enabled) return {};
    enabled = on;
    emit enabledChanged(on);
    return {};
  }

  bool enabled = false;
  QString failWith;
};

}  // namespace emberpot
