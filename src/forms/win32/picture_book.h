#pragma once
// The program's own pictures as bitmaps, made from the compiled-in XPM text
// on first use and kept for the back-end's life. A picture with transparent
// pixels is made once for each background it is laid on.
#include <windows.h>

#include <map>
#include <string>
#include <utility>

#include "forms/graphics.h"

namespace forms::win32 {

class PictureBook {
 public:
  PictureBook();
  ~PictureBook();
  PictureBook(const PictureBook&) = delete;
  PictureBook& operator=(const PictureBook&) = delete;

  // The picture on that background colour; null for an empty or unknown
  // name, which then draws nothing.
  HBITMAP Find(const std::string& name, TColor background = colors::BtnFace);
  SIZE SizeOf(const std::string& name);
  // A brush that tiles the picture from the brush origin (backgrounds of
  // forms and panels, and of transparent controls laid on them).
  HBRUSH TileBrush(const std::string& name);

 private:
  std::map<std::pair<std::string, TColor>, HBITMAP> bitmaps_;
  std::map<std::string, HBRUSH> brushes_;
};

}  // namespace forms::win32
