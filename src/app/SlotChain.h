#pragma once

#include <functional>
#include <type_traits>

namespace emberpot {

// A slot that runs `previous` (what another part of the application put there first), then
// `next`.
template <typename... Args>
std::function<void(Args...)> after(std::function<void(Args...)> previous,
                                   std::type_identity_t<std::function<void(Args...)>> next) {
  if (!previous) return next;
  return [previous = std::move(previous), next = std::move(next)](Args... args) {
    previous(args...);
    next(args...);
  };
}

}  // namespace emberpot
