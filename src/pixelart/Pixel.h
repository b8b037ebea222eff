#pragma once

#include <QtGlobal>

namespace emberpot {

// One straight-alpha (not premultiplied) RGBA pixel, stored as the bytes r, g, b, a.
// a = 0 is fully transparent; the default pixel is transparent black.
struct Pixel {
  quint8 r = 0;
  quint8 g = 0;
  quint8 b = 0;
  quint8 a = 0;

  // A colour written #RRGGBB (0xRRGGBB), opaque unless another alpha is given.
  static constexpr Pixel rgb(quint32 rrggbb, quint8 alpha = 255) {
    return {quint8(rrggbb >> 16), quint8(rrggbb >> 8), quint8(rrggbb), alpha};
  }

  friend constexpr bool operator==(const Pixel&, const Pixel&) = default;
};
static_assert(sizeof(Pixel) == 4);

namespace detail {
Pixel blendTranslucent(Pixel source, Pixel destination);
}

// Straight-alpha source-over of `source` onto `destination`, computed in double precision and
// rounded half away from zero. An opaque source replaces the destination; a fully transparent
// one leaves it unchanged. (Those two cases are by far the most common and stay inline.)
inline Pixel blendOver(Pixel source, Pixel destination) {
  if (source.a == 0) return destination;
  if (source.a == 255) return source;
  return detail::blendTranslucent(source, destination);
}

}  // namespace emberpot
