/*
 * Checks where PlaceDropDownList puts a drop-down box's list, given the box, the item count, a row
 * height and the work area. Per the cases, the list keeps the box's left and width and opens below
 * unless it would pass the work area's bottom. It is then kept inside the area's left and right
 * edges.
 */
#include "forms/fltk/drop_down_list.h"

#include <gtest/gtest.h>

namespace {

using forms::fltk::PlaceDropDownList;
using forms::fltk::ScreenRect;

struct PlaceCase {
  const char* name;
  ScreenRect box;
  int items;
  ScreenRect screen;
  ScreenRect list;
};

class DropDownPlace : public testing::TestWithParam<PlaceCase> {};

// Rows of 15 pixels and a one-pixel frame: eight rows are 122 pixels high.
TEST_P(DropDownPlace, PlacesTheListBesideItsBox) {
  const PlaceCase& c = GetParam();
  const ScreenRect list = PlaceDropDownList(c.box, c.items, 15, c.screen);
  EXPECT_EQ(list.x, c.list.x);
  EXPECT_EQ(list.y, c.list.y);
  EXPECT_EQ(list.w, c.list.w);
  EXPECT_EQ(list.h, c.list.h);
}

constexpr ScreenRect kScreen{0, 0, 1024, 768};

// Worked numbers: 625 + 22 + 122 = 769 passes 768, so the list goes above, at 625 - 122 = 503.
// With a 200-high screen, the room above (90) beats the room below (88), which fits five rows: 5 *
// 15 + 2 = 77, at 90 - 77 = 13.
INSTANTIATE_TEST_SUITE_P(
    Places, DropDownPlace,
    testing::Values(
        PlaceCase{"LongListBelowEightRowsHigh", {100, 100, 60, 22}, 71, kScreen, {100, 122, 60, 122}},
        PlaceCase{"ShortListAsHighAsItsItems", {100, 100, 150, 22}, 3, kScreen, {100, 122, 150, 47}},
        PlaceCase{"EmptyListOneRowHigh", {100, 100, 150, 22}, 0, kScreen, {100, 122, 150, 17}},
        PlaceCase{"ExactlyFitsBelow", {100, 624, 60, 22}, 71, kScreen, {100, 646, 60, 122}},
        PlaceCase{"AboveWhenNoRoomBelow", {100, 625, 60, 22}, 71, kScreen, {100, 503, 60, 122}},
        PlaceCase{"FewerRowsOnTheRoomierSide", {100, 90, 60, 22}, 71, {0, 0, 1024, 200},
                  {100, 13, 60, 77}},
        PlaceCase{"KeptOnScreenAtTheRightEdge", {1000, 100, 60, 22}, 71, kScreen,
                  {964, 122, 60, 122}},
        PlaceCase{"WorkAreaOffsetRespected", {10, 700, 60, 22}, 71, {20, 30, 1000, 700},
                  {20, 578, 60, 122}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
