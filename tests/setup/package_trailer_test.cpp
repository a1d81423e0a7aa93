// Trailer check, range reading and the side-file form test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/held_folders.h"
#include "platform/stream.h"
#include "setup/package/package_errors.h"
#include "setup/package/package_range_reader.h"
#include "setup/package/package_trailer.h"
#include "temp_folder.h"

namespace {

using platform::TMemoryStream;
using setup::CheckTrailer;
using setup::PayloadMethod;
using setup::ReadPackageRange;

// A trailer written by hand: "<x>X<y>Y", "0" fill, own offset at 200, the
// method digit at 299 and the marks at 349, 359, 369.
std::string Trailer(const std::string& head, char method, int64_t own_offset = 0) {
  // Starting from 400 '0' characters means every field below overwrites fill and the trailer's
  // length never changes.
  std::string t(400, '0');
  t.replace(0, head.size(), head);
  const std::string own = std::to_string(own_offset) + "X";
  // The own-offset field is written as "<n>X" at 200; with the default 0 it reads "0X", whose X
  // sits at 201.
  t.replace(200, own.size(), own);
  t[299] = method;
  t[349] = 'L';
  // The middle mark is the same '0' as the fill; a test below breaks it by writing '1' there.
  t[359] = '0';
  t[369] = 'D';
  return t;
}

// A setup file: some image bytes and a trailer.
std::string SetupFile(const std::string& trailer, size_t before = 1000) {
  // The trailer is the file's last 400 bytes, so with the default 1000 leading bytes the file is
  // 1400 long.
  return std::string(before, '\xB6') + trailer;
}

TEST(PackageTrailer, TrailerOfTheTivraPackagePasses) {
  // tivra's package: "240129X797499Y" ... "798496X" at 200.
  const std::string t = Trailer("240129X797499Y", '2', 798496);
  ASSERT_EQ(t.size(), 400u);
  EXPECT_EQ(t.substr(0, 14), "240129X797499Y");
  EXPECT_EQ(t.substr(200, 7), "798496X");
  TMemoryStream s(SetupFile(t));
  const auto check = CheckTrailer(s);
  EXPECT_TRUE(check.marks_valid);
  ASSERT_TRUE(check.method.has_value());
  // Method digit '2' maps to PowerArc.
  EXPECT_EQ(*check.method, PayloadMethod::PowerArc);
}

TEST(PackageTrailer, MethodDigits) {
  for (auto [digit, method] : {std::pair{'0', PayloadMethod::Stored},
                               std::pair{'1', PayloadMethod::Lzrw1Blocks},
                               std::pair{'2', PayloadMethod::PowerArc}}) {
    TMemoryStream s(SetupFile(Trailer("5X9Y", digit)));
    const auto check = CheckTrailer(s);
    EXPECT_TRUE(check.marks_valid) << digit;
    ASSERT_TRUE(check.method.has_value()) << digit;
    EXPECT_EQ(*check.method, method) << digit;
  }
}

TEST(PackageTrailer, MethodByteOutsideDigitsStillPasses) {
  // Marks and method are judged separately: an unknown method byte leaves marks_valid true and the
  // method empty.
  for (char digit : {'3', '9', 'A', '\0', '\xFF'}) {
    TMemoryStream s(SetupFile(Trailer("5X9Y", digit)));
    const auto check = CheckTrailer(s);
    EXPECT_TRUE(check.marks_valid) << int(digit);
    EXPECT_FALSE(check.method.has_value()) << int(digit);
  }
}

TEST(PackageTrailer, MarksShiftedByOneAreRejected) {
  // Every byte of the trailer moved one position towards the end of the file.
  const std::string t = Trailer("5X9Y", '0');
  // Prepending '0' and dropping the last byte moves each mark one place later relative to the
  // file's end, which is where the check looks.
  TMemoryStream later(SetupFile("0" + t.substr(0, 399)));
  EXPECT_FALSE(CheckTrailer(later).marks_valid);
  // And one position towards the start.
  TMemoryStream earlier(SetupFile(t.substr(1) + "0"));
  EXPECT_FALSE(CheckTrailer(earlier).marks_valid);
}

TEST(PackageTrailer, EachMissingMarkRejects) {
  for (size_t pos : {349u, 359u, 369u}) {
    std::string t = Trailer("5X9Y", '0');
    // Each mark is overwritten in turn; 359 already holds '0', so it gets '1' instead.
    t[pos] = pos == 359 ? '1' : '0';
    TMemoryStream s(SetupFile(t));
    EXPECT_FALSE(CheckTrailer(s).marks_valid) << pos;
  }
}

TEST(PackageTrailer, NoTrailerAtAll) {
  // The file is long enough, but no mark appears anywhere, so both results are negative.
  TMemoryStream s(std::string(5000, 'z'));
  const auto check = CheckTrailer(s);
  EXPECT_FALSE(check.marks_valid);
  EXPECT_FALSE(check.method.has_value());
}

TEST(PackageTrailer, FilesTooShortForTheMarks) {
  TMemoryStream empty;
  EXPECT_FALSE(CheckTrailer(empty).marks_valid);
  TMemoryStream tiny(std::string("LD0"));
  EXPECT_FALSE(CheckTrailer(tiny).marks_valid);
  // Exactly 101 bytes: the method byte is the first one, the marks at 50/60/70.
  std::string small(101, '0');
  // '1' selects Lzrw1Blocks, and index 60 keeps its '0' fill as the middle mark.
  small[0] = '1';
  small[50] = 'L';
  small[70] = 'D';
  TMemoryStream s(small);
  const auto check = CheckTrailer(s);
  EXPECT_TRUE(check.marks_valid);
  EXPECT_EQ(check.method, PayloadMethod::Lzrw1Blocks);
}

TEST(PackageRanges, ReadsXAndY) {
  const std::string file = SetupFile(Trailer("240129X797499Y", '2', 798496));
  TMemoryStream s(file);
  const auto r = ReadPackageRange(s);
  // S is the whole file's length: 1000 filler bytes plus the 400-byte trailer.
  EXPECT_EQ(r.S, static_cast<int64_t>(file.size()));
  EXPECT_EQ(r.X, 240129);
  EXPECT_EQ(r.Y, 797499);
}

TEST(PackageRanges, NonDigitsAreSkippedAndTheYScanStartsByDigitCount) {
  // "1 2X" has two digits: the Y scan starts at index 3 ("X"), skips it and
  // the blank, and reads "34" up to "Y".
  const std::string file = SetupFile(Trailer("1 2X 34Y", '0'));
  TMemoryStream s(file);
  const auto r = ReadPackageRange(s);
  EXPECT_EQ(r.X, 12);
  EXPECT_EQ(r.Y, 34);
}

TEST(PackageRanges, LeadingZerosAreFine) {
  // Leading zeros are simply skipped as value: "0010" reads as 10.
  TMemoryStream s(SetupFile(Trailer("007X0010Y", '0')));
  const auto r = ReadPackageRange(s);
  EXPECT_EQ(r.X, 7);
  EXPECT_EQ(r.Y, 10);
}

TEST(PackageRanges, TheOwnOffsetFieldsXLiesBeyondTheFirstTwoHundredBytes) {
  // The refusal below needs a trailer whose only "X" is the own-offset
  // field's at index 200 and beyond.
  EXPECT_EQ(Trailer("", '0', 5).find('X'), 201u);
}

// One refused file: name becomes the generated test's name, and message is the exact what() text
// expected.
struct RangeRefusal {
  const char* name;
  std::string file;
  const char* message;
};

class PackageRangeRefusal : public ::testing::TestWithParam<RangeRefusal> {};

// Only EPackageError is caught, so any other exception fails the case, and a normal return reaches
// FAIL().
TEST_P(PackageRangeRefusal, IsAPackageErrorSayingWhy) {
  TMemoryStream s(GetParam().file);
  try {
    ReadPackageRange(s);
    FAIL() << "no error";
  } catch (const setup::EPackageError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

// 2147483648 is one past the largest int32, and "1X2Y" has only 4 bytes, fewer than the trailer's
// 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageRangeRefusal,
    ::testing::Values(
        RangeRefusal{"NoTerminatingXWithinTwoHundredBytes", SetupFile(Trailer("", '0', 5)),
                     "Package trailer: no \"X\" ends the field within its 200 bytes"},
        RangeRefusal{"NoTerminatingY", SetupFile(Trailer("12X34", '0')),
                     "Package trailer: no \"Y\" ends the field within its 200 bytes"},
        RangeRefusal{"XFieldWithoutDigits", SetupFile(Trailer("X34Y", '0')),
                     "Package trailer: the \"X\" field holds no digits"},
        RangeRefusal{"YFieldWithoutDigits", SetupFile(Trailer("12XY", '0')),
                     "Package trailer: the \"Y\" field holds no digits"},
        RangeRefusal{"XBeyond32Bits", SetupFile(Trailer("99999999999X1Y", '0')),
                     "Package trailer: the \"X\" field is out of range"},
        RangeRefusal{"YBeyond32Bits", SetupFile(Trailer("1X2147483648Y", '0')),
                     "Package trailer: the \"Y\" field is out of range"},
        RangeRefusal{"FileShorterThanTrailer", "1X2Y",
                     "Package trailer: the setup file is shorter than its trailer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PackageRanges, LargestValuesThatFit32Bits) {
  // 2147483647, the largest int32, is accepted for both fields.
  TMemoryStream max(SetupFile(Trailer("2147483647X2147483647Y", '0')));
  const auto r = ReadPackageRange(max);
  EXPECT_EQ(r.X, 2147483647);
  EXPECT_EQ(r.Y, 2147483647);
}

// dir_ is initialised after folder_ because members follow declaration order.
class TempFolder : public ::testing::Test {
 protected:
  test_support::TempFolder folder_;
  const std::string dir_ = folder_.Dir();
};

using PackageTrailerFiles = TempFolder;

TEST_F(PackageTrailerFiles, ChecksAndReadsAFileOnDisk) {
  const std::string path = dir_ + "setup";
  platform::WriteFileBytes(path, SetupFile(Trailer("1001X2002Y", '1')));
  const auto check = CheckTrailer(path);
  EXPECT_TRUE(check.marks_valid);
  EXPECT_EQ(check.method, PayloadMethod::Lzrw1Blocks);
  const auto r = ReadPackageRange(path);
  EXPECT_EQ(r.X, 1001);
  EXPECT_EQ(r.Y, 2002);
  // 1000 filler bytes plus the 400-byte trailer.
  EXPECT_EQ(r.S, 1400);
}

TEST_F(PackageTrailerFiles, MissingFileIsAnInOutError) {
  // A file that cannot be opened surfaces as EInOutError from both path overloads, not as a
  // package error.
  EXPECT_THROW(CheckTrailer(dir_ + "nothing"), platform::EInOutError);
  EXPECT_THROW(ReadPackageRange(dir_ + "nothing"), platform::EInOutError);
}

TEST_F(PackageTrailerFiles, PackageFormBySideInstallDat) {
  using setup::PackageFormCheck;
  // With no install.dat in the folder, the package is taken as embedded.
  EXPECT_EQ(setup::CheckPackageForm(dir_), PackageFormCheck::Embedded);
  platform::WriteFileBytes(dir_ + "install.dat", "");
  // An install.dat shorter than 400 bytes, whether empty or 399 bytes, is TooShort; 400 is the
  // first size that gives SideFiles.
  EXPECT_EQ(setup::CheckPackageForm(dir_), PackageFormCheck::TooShort);
  platform::WriteFileBytes(dir_ + "install.dat", std::string(399, ';'));
  EXPECT_EQ(setup::CheckPackageForm(dir_), PackageFormCheck::TooShort);
  platform::WriteFileBytes(dir_ + "install.dat", std::string(400, ';'));
  EXPECT_EQ(setup::CheckPackageForm(dir_), PackageFormCheck::SideFiles);
  // The folder may be given without its '/'.
  EXPECT_EQ(setup::CheckPackageForm(dir_.substr(0, dir_.size() - 1)),
            PackageFormCheck::SideFiles);
}

TEST_F(PackageTrailerFiles, SideFormNeedsNoTrailer) {
  // A setup program without any trailer next to a good install.dat: the side
  // form is chosen and the trailer never consulted.
  platform::WriteFileBytes(dir_ + "setup", std::string(10, 'x'));
  platform::WriteFileBytes(dir_ + "install.dat", "[InstalSub]\r\n" + std::string(400, ';'));
  EXPECT_EQ(setup::CheckPackageForm(dir_), setup::PackageFormCheck::SideFiles);
}

TEST(PackageTrailer, SetupProgramPathIsThisProgram) {
  // The test only requires a non-empty path that names an existing file.
  platform::HeldFolders held;
  const std::string path = setup::SetupProgramPath(held);
  EXPECT_FALSE(path.empty());
  EXPECT_TRUE(platform::FileExists(path));
}

}  // namespace
