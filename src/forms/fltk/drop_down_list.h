#pragma once
// The open list of a drop-down box, as users of Windows-style programs know
// it: a column as wide as the box just below it (above it only when the
// screen has no room below), at most eight rows high with a scroll bar, the
// current item highlighted and in view. The highlight follows the pointer
// and the arrow keys; a click on an item or Enter picks, Escape or a click
// anywhere else closes it without a pick.
#include <string>
#include <vector>

#include "forms/fltk/appearance.h"

class Fl_Widget;

namespace forms::fltk {

constexpr int kDropDownRows = 8;

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ScreenRect&) const = default;
};

// Where the list of `items` rows of `row_height` pixels goes for a box at
// `box` (screen coordinates) on a screen whose work area is `screen`. The
// frame takes one pixel on each side. When neither side has room for the
// whole list, it goes to the side with more room and shows fewer rows.
ScreenRect PlaceDropDownList(const ScreenRect& box, int items, int row_height,
                             const ScreenRect& screen);

// Opens the list under `box` (a widget on a shown window) with the given
// UTF-8 item texts, the item `current` (or none, -1) highlighted, and runs
// until it closes. Returns the picked index, or -1 when nothing was picked.
int RunDropDownList(Fl_Widget& box, const std::vector<std::string>& items, int current,
                    const FlFont& font);

}  // namespace forms::fltk
