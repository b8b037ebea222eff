/*
 * Blends translucent sources for blendOver, weighting colours by alpha and dividing by the
 * combined coverage.
 */
#include "pixelart/Pixel.h"

#include <algorithm>
#include <cmath>

namespace emberpot {

Pixel detail::blendTranslucent(Pixel s, Pixel d) {
  const double alpha = s.a / 255.0;
  const double beta = d.a / 255.0;
  const double coverage = alpha + (1 - alpha) * beta;
  // Both alphas are zero here, and the division below needs a nonzero coverage.
  if (coverage <= 0) return {};
  const auto channel = [&](quint8 sc, quint8 dc) {
    const double value = (alpha * sc + (1 - alpha) * (beta * dc)) / coverage;
    return quint8(std::clamp(std::round(value), 0.0, 255.0));
  };
  return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b),
          quint8(std::clamp(std::round(coverage * 255), 0.0, 255.0))};
}

}  // namespace emberpot
