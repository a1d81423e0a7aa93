/*
 * These tests check that PictureBook::Find gives an Fl_Image for each picture built into the
 * program by name. Each image must have a positive size, and the exact size where a case gives
 * one. Unknown or empty names give null. PictureXpm, the lookup beneath Find, matches names
 * exactly, so a wrong letter case finds nothing.
 */
#include "forms/fltk/picture_book.h"
#include "forms/pictures/pictures.h"

#include <FL/Fl_Image.H>
#include <gtest/gtest.h>

namespace {

struct PictureCase {
  const char* name;
  // With 0 the size is not compared, and only a positive width and height are required.
  int w, h;  // 0: any size
};

class Picture : public testing::TestWithParam<PictureCase> {};

TEST_P(Picture, IsCompiledInWithItsSize) {
  forms::fltk::PictureBook book;
  Fl_Image* picture = book.Find(GetParam().name);
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(picture->w(), 0);
  EXPECT_GT(picture->h(), 0);
  if (GetParam().w) {
    EXPECT_EQ(picture->w(), GetParam().w);
    EXPECT_EQ(picture->h(), GetParam().h);
  }
  // A second lookup must return the very same pointer, so the book builds each image once and
  // keeps it for later calls.
  EXPECT_EQ(book.Find(GetParam().name), picture) << "made once and kept";
}

INSTANTIATE_TEST_SUITE_P(Pictures, Picture,
                         testing::Values(PictureCase{"MainMenu", 113, 137},
                                         PictureCase{"LanguageBackground", 121, 153},
                                         PictureCase{"StopSign", 15, 15},
                                         PictureCase{"Background", 0, 0},
                                         PictureCase{"PanelBackground", 0, 0}),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(PictureBook, UnknownAndEmptyNamesGiveNothing) {
  forms::fltk::PictureBook book;
  EXPECT_EQ(book.Find("NoSuchPicture"), nullptr);
  EXPECT_EQ(book.Find(""), nullptr);
  EXPECT_EQ(forms::PictureXpm("mainmenu"), nullptr) << "names are exact";
}

}  // namespace
