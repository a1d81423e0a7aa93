/*
 * Turns named XPM pictures into 32-bit top-down DIB sections cached per name and background
 * colour, and pattern brushes made from them cached per name; the book owns every bitmap and brush
 * and deletes them when destroyed.
 */
#include "forms/win32/picture_book.h"

#include <cstring>

#include "forms/pictures/pictures.h"
#include "forms/win32/xpm_image.h"

namespace forms::win32 {

PictureBook::PictureBook() = default;

PictureBook::~PictureBook() {
  for (auto& [name, brush] : brushes_) DeleteObject(brush);
  for (auto& [key, bitmap] : bitmaps_) DeleteObject(bitmap);
}

HBITMAP PictureBook::Find(const std::string& name, TColor background) {
  if (name.empty()) return nullptr;
  // Transparent pixels are filled with the background, so one name on two colours gives two
  // bitmaps.
  const auto key = std::make_pair(name, background);
  if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second;
  const std::optional<XpmImage> image = ReadXpm(PictureXpm(name));
  // A failed read stores nothing, so the next call reads the picture again.
  if (!image) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = image->width;
  info.bmiHeader.biHeight = -image->height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return nullptr;
  auto* out = static_cast<uint32_t*>(bits);
  // A DIB pixel is 0x00RRGGBB in memory order B, G, R: the same value.
  for (size_t i = 0; i < image->pixels.size(); ++i)
    out[i] = image->pixels[i] == XpmImage::kTransparentPixel ? background : image->pixels[i];
  GdiFlush();
  bitmaps_[key] = bitmap;
  return bitmap;
}

// Measures the bitmap made on the default background; that picture's pixel grid is the source of
// both numbers.
SIZE PictureBook::SizeOf(const std::string& name) {
  SIZE size{0, 0};
  BITMAP info;
  if (HBITMAP bitmap = Find(name); bitmap && GetObjectW(bitmap, sizeof(info), &info)) {
    size.cx = info.bmWidth;
    size.cy = info.bmHeight;
  }
  return size;
}

HBRUSH PictureBook::TileBrush(const std::string& name) {
  // Brushes are keyed by name only and built from the default-background bitmap.
  if (auto it = brushes_.find(name); it != brushes_.end()) return it->second;
  HBITMAP bitmap = Find(name);
  if (!bitmap) return nullptr;
  HBRUSH brush = CreatePatternBrush(bitmap);
  brushes_[name] = brush;
  return brush;
}

}  // namespace forms::win32
