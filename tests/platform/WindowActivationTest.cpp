// The time of the user's action that a launcher's startup id names.
#include <gtest/gtest.h>

#include <optional>

#include "platform/linux/WindowActivation.h"

namespace {

TEST(StartupIdTime, IsTheNumberAfterTheLastTime) {
  const struct {
    const char* id;
    std::optional<quint32> time;
  } cases[] = {
      {"xfce4-panel-1234-host-emberpot_TIME58213", 58213},
      {"_TIME4294967295", 4294967295u},
      {"a_TIME12_TIME34", 34},
      {"launcher_TIME", std::nullopt},
      {"launcher_TIME0", std::nullopt},  // CurrentTime: no moment at all
      {"launcher_TIME4294967296", std::nullopt},
      {"launcher_TIME0x1f", std::nullopt},
      {"launcher_TIME12 ", std::nullopt},
      {"f0e3a1c2-wayland-token", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(emberpot::WindowActivation::actionTime(c.id), c.time) << c.id;
}

}  // namespace
