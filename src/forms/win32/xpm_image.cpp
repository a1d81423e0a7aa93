/*
 * Parses XPM text held in memory. The header line gives the width, height, colour count and
 * characters per pixel. The next lines build a palette from pixel keys to 0xRRGGBB colours, and
 * the remaining rows are looked up key by key into a row-major pixel vector. Any malformed part
 * makes the whole read fail, so no partial picture is returned.
 */
#include "forms/win32/xpm_image.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace forms::win32 {
namespace {

// Colours as "#RGB" with one to four hex digits per channel; only the first
// two digits of each channel count.
std::optional<uint32_t> ParseColour(const std::string& spec) {
  // "None" maps to a value with its high byte set, which no parsed 0xRRGGBB colour can reach.
  if (spec == "None" || spec == "none") return XpmImage::kTransparentPixel;
  if (spec.size() < 4 || spec[0] != '#') return std::nullopt;
  const size_t digits = spec.size() - 1;
  // Each channel takes the same number of digits, so the digit count must split in three: "#FFF"
  // has one digit per channel, "#FF8000" has two.
  if (digits % 3 != 0) return std::nullopt;
  const size_t per = digits / 3;
  uint32_t rgb = 0;
  for (size_t channel = 0; channel < 3; ++channel) {
    const std::string part = spec.substr(1 + channel * per, per);
    unsigned value = 0;
    for (char c : part) {
      const int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(d);
    }
    // Scale to eight bits by the channel's leading digits.
    const unsigned byte = per == 1 ? value * 17 : per == 2 ? value : value >> ((per - 2) * 4);
    rgb = (rgb << 8) | (byte & 0xFF);
  }
  return rgb;
}

}  // namespace

std::optional<XpmImage> ReadXpm(const char* const* lines) {
  if (!lines || !lines[0]) return std::nullopt;
  int width = 0, height = 0, colours = 0, per_pixel = 0;
  // Sizes are capped at 4096 and a key at four characters, which keeps width * per_pixel and the
  // pixel count small.
  if (std::sscanf(lines[0], "%d %d %d %d", &width, &height, &colours, &per_pixel) != 4 ||
      width <= 0 || height <= 0 || colours <= 0 || per_pixel <= 0 || per_pixel > 4 ||
      width > 4096 || height > 4096)
    return std::nullopt;
  std::map<std::string, uint32_t> palette;
  for (int i = 0; i < colours; ++i) {
    // The array's length is not known. The caller must supply every palette line and row, and only
    // a null line stops the read early.
    const char* line = lines[1 + i];
    if (!line || std::strlen(line) < static_cast<size_t>(per_pixel)) return std::nullopt;
    const std::string key(line, static_cast<size_t>(per_pixel));
    // The rest holds "c <colour>" (other visuals' keys are ignored).
    const std::string rest(line + per_pixel);
    // Only the " c " colour key is read, and a line without it fails even if it has keys for other
    // visuals.
    const size_t c = rest.find(" c ");
    if (c == std::string::npos) return std::nullopt;
    size_t start = c + 3;
    while (start < rest.size() && rest[start] == ' ') ++start;
    size_t end = start;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t') ++end;
    const std::optional<uint32_t> colour = ParseColour(rest.substr(start, end - start));
    if (!colour) return std::nullopt;
    // A repeated key keeps the later colour.
    palette[key] = *colour;
  }
  XpmImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    const char* row = lines[1 + colours + y];
    // Each row must hold at least width keys; any characters beyond them are ignored.
    if (!row || std::strlen(row) < static_cast<size_t>(width * per_pixel)) return std::nullopt;
    for (int x = 0; x < width; ++x) {
      auto found = palette.find(std::string(row + x * per_pixel, static_cast<size_t>(per_pixel)));
      if (found == palette.end()) return std::nullopt;
      image.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          found->second;
    }
  }
  return image;
}

}  // namespace forms::win32
