#pragma once
// An XPM picture read into 32-bit pixels: the compiled-in pictures become
// device-independent bitmaps at run time from this.
#include <cstdint>
#include <optional>
#include <vector>

namespace forms::win32 {

struct XpmImage {
  int width = 0, height = 0;
  // Top row first, each pixel 0xRRGGBB; a transparent pixel ("None") is
  // kTransparentPixel.
  std::vector<uint32_t> pixels;
  static constexpr uint32_t kTransparentPixel = 0xFF000000u;
};

// The picture of an XPM text (its lines as compiled in: values, colours,
// pixels). Nothing for a malformed one: a picture that cannot be read is
// not drawn.
std::optional<XpmImage> ReadXpm(const char* const* lines);

}  // namespace forms::win32
