#pragma once
// Laying out labels at design time, shared by every program's windows.
#include <string>

#include "forms/controls.h"
#include "forms/graphics.h"

namespace forms {

// A transparent one-line label at its place, as wide as its caption, as high
// as its font plus two pixels, with the font's size, weight and colour.
inline void SetUpLabel(Label& label, int left, int top, const std::string& caption,
                       int font_height = 11, bool bold = false,
                       TColor color = colors::Black) {
  label.SetBounds(left, top, 0, font_height + 2);
  label.Caption = caption;
  label.Transparent = true;
  label.Font.Height = font_height;
  label.Font.Bold = bold;
  label.Font.FontColor = color;
}

// A transparent one-line label (13 pixels high) of a given width at its
// place, keeping the font it has.
inline void SetUpLabel(Label& label, int left, int top, int width, const std::string& caption) {
  label.SetBounds(left, top, width, 13);
  label.Caption = caption;
  label.Transparent = true;
}

}  // namespace forms
