/*
 * Tiles a cached picture over a rectangle, draws one-pixel bevel rings with pens made and deleted
 * per ring, and gives paint code an off-screen device context whose contents reach the target only
 * when the helper is destroyed.
 */
#include "forms/win32/painting.h"

#include <algorithm>

#include "forms/win32/picture_book.h"

namespace forms::win32 {

void TilePicture(HDC dc, PictureBook& pictures, const std::string& name, const RECT& area) {
  HBITMAP bitmap = pictures.Find(name);
  if (!bitmap) return;
  const SIZE size = pictures.SizeOf(name);
  // A picture without a positive size would keep the loops from advancing, so it draws nothing.
  if (size.cx <= 0 || size.cy <= 0) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap);
  // Rows and columns start at the area's corner; the last ones are cut by the min, so a
  // 100-pixel-wide area with a 40-pixel picture gets copies at 0, 40 and 80, the last 20 wide.
  for (LONG y = area.top; y < area.bottom; y += size.cy)
    for (LONG x = area.left; x < area.right; x += size.cx)
      BitBlt(dc, x, y, std::min(size.cx, area.right - x), std::min(size.cy, area.bottom - y),
             source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

void DrawBevel(HDC dc, const RECT& area, bool raised, int width) {
  const COLORREF light = RGB(255, 255, 255), shadow = RGB(128, 128, 128);
  for (int i = 0; i < width; ++i) {
    const LONG l = area.left + i, t = area.top + i, r = area.right - 1 - i, b = area.bottom - 1 - i;
    // Rings stop once they collapse: for left 0 and right 4, ring 2 has l = 2 and r = 1.
    if (r - l < 1 || b - t < 1) break;
    HPEN first = CreatePen(PS_SOLID, 1, raised ? light : shadow);
    HPEN second = CreatePen(PS_SOLID, 1, raised ? shadow : light);
    HGDIOBJ old = SelectObject(dc, first);
    // Starting at b - 1 leaves the bottom-left pixel to the second pen.
    MoveToEx(dc, l, b - 1, nullptr);  // the left edge up, then the top edge
    LineTo(dc, l, t);
    LineTo(dc, r, t);
    SelectObject(dc, second);
    MoveToEx(dc, l, b, nullptr);  // the bottom edge, then the right edge up
    LineTo(dc, r, b);
    // LineTo leaves out its end point, so ending at t - 1 still paints the top-right pixel.
    LineTo(dc, r, t - 1);
    SelectObject(dc, old);
    DeleteObject(first);
    DeleteObject(second);
  }
}

BufferedPaint::BufferedPaint(HDC target, const RECT& area)
    : target_(target),
      area_(area),
      dc_(CreateCompatibleDC(target)),
      bitmap_(CreateCompatibleBitmap(target, area.right - area.left, area.bottom - area.top)),
      old_(SelectObject(dc_, bitmap_)) {
  // Callers then draw in the target's coordinates: the area's left edge lands on bitmap column 0.
  SetWindowOrgEx(dc_, area.left, area.top, nullptr);
}

BufferedPaint::~BufferedPaint() {
  SetWindowOrgEx(dc_, 0, 0, nullptr);
  BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, dc_,
         0, 0, SRCCOPY);
  SelectObject(dc_, old_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

}  // namespace forms::win32
