/*
 * Tests the ticket list file: a count line followed by the lines, each ending in CR LF, written
 * with WriteTicketFile or FormatTicketFile and read back with ParseTicketFile for lines in memory
 * or ReadTicketFile for a file on disk. The read side takes exactly as many lines as the count
 * announces. It drops extra lines and pads a short file with empty lines, but only up to
 * kMaxPaddedLines. It gives no count when the first line is not a 32-bit number. ReadTicketFile
 * also reads in blocks of kLinesPerBlock lines, calling the caller's step after each block, and
 * raises platform::EInOutError for a file it cannot open.
 */
#include <gtest/gtest.h>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "tivra/ticket_file.h"
#include "tivra_program.h"

namespace tivra {
namespace {

using platform::W;
using Lines = std::vector<std::string>;

// Every line gets its own CR LF, even an empty last one, so a trailing "" adds a second "\r\n". An
// empty list is just the count "0".
TEST(TicketFile, FormatIsCountLineThenLinesWithCrLf) {
  EXPECT_EQ(FormatTicketFile({"00001>   7", "00002*   1,2", ""}),
            "3\r\n00001>   7\r\n00002*   1,2\r\n\r\n");
  EXPECT_EQ(FormatTicketFile({}), "0\r\n");
}

TEST(TicketFile, WrittenListReadsBackUnchanged) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "/list.txt";
  // The W line with a Slovak letter and the empty third line check that neither letter bytes nor
  // empty lines are lost on the way to disk and back.
  const Lines list{"00001>   4,18,25,30,41,49", W("ABCDE*   5,12,33 ľ"), "", "00004>   9"};
  WriteTicketFile(path, list);
  EXPECT_EQ(platform::ReadFileBytes(path), FormatTicketFile(list));
  const TicketFileContents read = ReadTicketFile(path);
  EXPECT_EQ(read.lines, list);
  // count_text is the first line exactly as it stands in the file.
  EXPECT_EQ(read.count_text, "4");
}

// count is std::nullopt when the first line does not parse as a 32-bit count, and list is the
// lines the reader must give for file.
struct ReadCase {
  const char* name;
  Lines file;
  std::optional<int32_t> count;
  Lines list;
};

class TicketFileRead : public ::testing::TestWithParam<ReadCase> {};

// The same rules hold for lines at hand and for a file read from disk.
TEST_P(TicketFileRead, TakesExactlyTheAnnouncedLines) {
  const TicketFileContents parsed = ParseTicketFile(GetParam().file);
  EXPECT_EQ(parsed.count, GetParam().count);
  EXPECT_EQ(parsed.lines, GetParam().list);

  testing::TempFolder folder;
  const std::string path = folder.Path() + "/list.txt";
  platform::WriteFileBytes(path, platform::JoinLinesCrLf(GetParam().file));
  const TicketFileContents read = ReadTicketFile(path);
  EXPECT_EQ(read.count, GetParam().count);
  EXPECT_EQ(read.lines, GetParam().list);
  // The count line comes back unchanged, with " 2" keeping its blank and "tikety" kept as text. An
  // empty file gives an empty count_text.
  EXPECT_EQ(read.count_text, GetParam().file.empty() ? "" : GetParam().file.front());
}

// A negative count gives no lines, as zero does. 2147483648 is one past the largest 32-bit value,
// so it gives no count at all.
INSTANTIATE_TEST_SUITE_P(
    Files, TicketFileRead,
    ::testing::Values(
        ReadCase{"MoreLinesThanCounted", {"2", "a", "b", "c", "d", "e"}, 2, {"a", "b"}},
        ReadCase{"LinesTakenAsTheyAre", {"2", "", "\x9e\xff z"}, 2, {"", "\x9e\xff z"}},
        ReadCase{"ShortFilePaddedWithEmptyLines", {"4", "a"}, 4, {"a", "", "", ""}},
        ReadCase{"CountOnly", {"2"}, 2, {"", ""}},
        ReadCase{"ZeroCount", {"0", "a"}, 0, {}},
        ReadCase{"NegativeCount", {"-3", "a"}, -3, {}},
        ReadCase{"LeadingBlanksInCount", {" 2", "x", "y"}, 2, {"x", "y"}},
        ReadCase{"EmptyFile", {}, std::nullopt, {}},
        ReadCase{"WordOnFirstLine", {"tikety", "a"}, std::nullopt, {}},
        ReadCase{"CountBeyond32Bits", {"2147483648", "a"}, std::nullopt, {}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A damaged count cannot fill memory: made-up lines stop at the bound, lines
// present in the file are all read.
TEST(TicketFile, HugeCountPadsOnlyUpToTheBound) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "/list.txt";
  platform::WriteFileBytes(path, "2147483647\r\na\r\nb\r\n");
  for (const TicketFileContents& contents :
       {ParseTicketFile({"2147483647", "a", "b"}), ReadTicketFile(path)}) {
    ASSERT_EQ(static_cast<int64_t>(contents.lines.size()), kMaxPaddedLines);
    EXPECT_EQ(contents.lines[1], "b");
    EXPECT_EQ(contents.lines.back(), "");
  }
}

// A long file is read in blocks of lines with the caller's step between them;
// the lines come out whole and in order across the blocks.
TEST(TicketFile, ALongFileIsReadInBlocksWithAStepBetween) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "/list.txt";
  Lines list;
  // 2 * kLinesPerBlock + 5 lines make two full blocks and one of five lines, hence three steps.
  for (size_t i = 0; i < 2 * kLinesPerBlock + 5; ++i)
    list.push_back(W("00001>   ľ,") + std::to_string(i));
  WriteTicketFile(path, list);
  int steps = 0;
  const TicketFileContents read = ReadTicketFile(path, [&] { ++steps; });
  EXPECT_EQ(read.lines, list);
  EXPECT_EQ(steps, 3);
}

TEST(TicketFile, ReadingAMissingFileIsAnInOutError) {
  testing::TempFolder folder;
  EXPECT_THROW(ReadTicketFile(folder.Path() + "/missing.txt"), platform::EInOutError);
}

}  // namespace
}  // namespace tivra
