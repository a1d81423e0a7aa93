// The XPM reader that turns the compiled-in pictures into bitmaps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/pictures/pictures.h"
#include "forms/win32/xpm_image.h"

namespace forms::win32 {
namespace {

// Pixels come out row by row as 0xRRGGBB. A one-digit channel is doubled (#F00 gives 0xFF0000), a
// four-digit channel keeps its leading two (BDF2 gives BD), and None gives kTransparentPixel.
TEST(XpmImage, ReadsColoursOfEveryWidthAndTransparency) {
  const char* const xpm[] = {
      "4 2 4 1 ",
      "a c #F00",           // one digit per channel
      "b c #00FF80",        // two digits
      "c c #BDF2BDF27F00",  // four digits: the leading two count
      ". c None",
      "abc.",
      ".cba",
  };
  const std::optional<XpmImage> image = ReadXpm(xpm);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 4);
  EXPECT_EQ(image->height, 2);
  // Row "abc." and then row ".cba", read left to right, so the second row is the first one
  // mirrored.
  const std::vector<uint32_t> expected = {0xFF0000, 0x00FF80, 0xBDBD7F, XpmImage::kTransparentPixel,
                                          XpmImage::kTransparentPixel, 0xBDBD7F, 0x00FF80, 0xFF0000};
  EXPECT_EQ(image->pixels, expected);
}

TEST(XpmImage, TwoCharactersPerPixel) {
  // With two characters per pixel the keys are "ab" and "a " (with a trailing blank), so the row
  // "a ab" splits into "a ", giving 0xFFFFFF, and "ab", giving 0x010203.
  const char* const xpm[] = {"2 1 2 2 ", "ab c #010203", "a  c #FFFFFF", "a ab"};
  const std::optional<XpmImage> image = ReadXpm(xpm);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels, (std::vector<uint32_t>{0xFFFFFF, 0x010203}));
}

struct Malformed {
  const char* name;
  std::vector<const char*> lines;
};

class XpmImageMalformed : public testing::TestWithParam<Malformed> {};

TEST_P(XpmImageMalformed, IsNotDrawn) {
  std::vector<const char*> lines = GetParam().lines;
  lines.push_back(nullptr);  // past the end: a short picture reads no further
  // ReadXpm takes the array without a count, so the null entry marks where the given lines end.
  // Every case must then yield no image.
  EXPECT_FALSE(ReadXpm(lines.data()));
}

// The name field of each case becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, XpmImageMalformed,
    testing::Values(Malformed{"NoHeader", {"2 1"}},
                    Malformed{"ZeroWidth", {"0 1 1 1", "a c #000000"}},
                    Malformed{"RowMissing", {"1 2 1 1", "a c #000000", "a"}},
                    Malformed{"RowShort", {"3 1 1 1", "a c #000000", "aa"}},
                    Malformed{"UnknownPixel", {"1 1 1 1", "a c #000000", "b"}},
                    Malformed{"BadColour", {"1 1 1 1", "a c #00GG00", "a"}},
                    Malformed{"ColourMissing", {"1 1 2 1", "a c #000000"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every picture the programs draw reads, at the size the forms were laid
// out for.
TEST(XpmImage, ReadsEveryPictureOfThePrograms) {
  for (const std::string& name : PictureNames()) {
    const std::optional<XpmImage> image = ReadXpm(PictureXpm(name));
    ASSERT_TRUE(image) << name;
    // Each picture must hold exactly width × height pixels, for example 113 × 137 = 15481 for
    // MainMenu.
    EXPECT_EQ(image->pixels.size(), static_cast<size_t>(image->width * image->height)) << name;
  }
  const std::optional<XpmImage> menu = ReadXpm(PictureXpm("MainMenu"));
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->width, 113);
  EXPECT_EQ(menu->height, 137);
}

}  // namespace
}  // namespace forms::win32
