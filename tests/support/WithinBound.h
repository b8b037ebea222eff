#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <chrono>
#include <future>
#include <optional>

namespace emberpot::test {

// Runs `make` on a thread of its own. When it has not finished within 20 s (a call that blocks
// takes that long, a loaded machine does not) it is taken to be stuck opening or reading one
// of `fifos`: they are then opened and closed as a writer would until it lets go, and the
// answer is empty. A stuck call would otherwise hang the test.
template <class Make>
auto withinBound(Make make, const QList<QByteArray>& fifos) -> std::optional<decltype(make())> {
  auto result = std::async(std::launch::async, make);
  if (result.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return result.get();
  while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    for (const QByteArray& fifo : fifos) {
      const int fd = ::open(fifo.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
    }
  }
  return std::nullopt;
}

}  // namespace emberpot::test
