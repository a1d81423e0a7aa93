#pragma once
// Drawing shared by the controls the back-end paints itself.
#include <windows.h>

#include <string>

namespace forms::win32 {

class PictureBook;

// Tiles a picture over the rectangle, from its top-left corner.
void TilePicture(HDC dc, PictureBook& pictures, const std::string& name, const RECT& area);
// A raised or lowered bevel `width` pixels wide just inside the rectangle.
void DrawBevel(HDC dc, const RECT& area, bool raised, int width);

// Painting into an off-screen bitmap, copied to the window at the end, so
// a control that repaints often (a gauge during a run) does not flicker.
class BufferedPaint {
 public:
  BufferedPaint(HDC target, const RECT& area);
  ~BufferedPaint();
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;
  HDC Dc() const { return dc_; }

 private:
  HDC target_;
  RECT area_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

}  // namespace forms::win32
