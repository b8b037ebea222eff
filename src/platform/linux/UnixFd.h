/*
 * Closes a file descriptor when its owner goes away; ownership can be moved but not copied, and -1
 * marks an object that owns nothing.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace emberpot {

// Owns one file descriptor.
class UnixFd {
 public:
  UnixFd() = default;
  explicit UnixFd(int fd) : m_fd(fd) {}
  UnixFd(UnixFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
  UnixFd& operator=(UnixFd&& other) noexcept {
    if (this != &other) reset(std::exchange(other.m_fd, -1));
    return *this;
  }
  UnixFd(const UnixFd&) = delete;
  UnixFd& operator=(const UnixFd&) = delete;
  ~UnixFd() { reset(); }

  int get() const { return m_fd; }
  bool valid() const { return m_fd >= 0; }
  explicit operator bool() const { return valid(); }
  // From here on the caller must close the descriptor; this object is left empty.
  int release() { return std::exchange(m_fd, -1); }
  void reset(int fd = -1) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
  }

 private:
  int m_fd = -1;
};

}  // namespace emberpot
