#pragma once

#include <cstdlib>
#include <memory>

namespace emberpot {

// A reply of xcb, which the caller owns and frees with free().
template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
XcbReply<T> xcbReply(T* reply) {
  return XcbReply<T>(reply, &std::free);
}

}  // namespace emberpot
