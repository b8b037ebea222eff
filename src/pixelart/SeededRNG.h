#pragma once

#include <QtGlobal>

namespace emberpot {

// The 64-bit xorshift generator behind every random detail of the pictures, so that equal
// seeds give equal frames.
struct SeededRNG {
  quint64 state;

  // The seed is spread by the golden-ratio multiplier; the lowest bit is forced to 1 so that
  // the state is never 0.
  explicit constexpr SeededRNG(quint64 seed) : state((seed * 0x9E3779B97F4A7C15ULL) | 1) {}

  constexpr quint64 next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }

  // A uniform value in [0, 1) from the top 53 bits of next().
  constexpr double unit() { return double(next() >> 11) * 0x1.0p-53; }
};

}  // namespace emberpot
