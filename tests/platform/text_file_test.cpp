// Lines of text: any of the three line ends is read, CR LF is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "temp_folder.h"

namespace {

using Lines = std::vector<std::string>;

TEST(SplitLines, AcceptsEachLineEndAndAMissingLastOne) {
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"no last line end", "a\r\nlast", {"a", "last"}},
      {"empty lines kept", "\r\n\n\r\r\nx", {"", "", "", "", "x"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SplitLines(c.bytes), c.lines) << c.name;
}

TEST(JoinLinesCrLf, EndsEveryLineWithCrLf) {
  EXPECT_EQ(platform::JoinLinesCrLf({"a", "", "\xBE"}), "a\r\n\r\n\xBE\r\n");
  EXPECT_EQ(platform::JoinLinesCrLf({}), "");
}

TEST(TextFile, WritesCrLfAndReadsEveryLineEnd) {
  const test_support::TempFolder folder;
  const std::string path = folder.File("lines.txt");
  {
    platform::TextFileWriter w(path);
    w.WriteLine("first");
    w.WriteLine("\xBE" "ahko");
    w.Close();
  }
  EXPECT_EQ(platform::ReadFileBytes(path), "first\r\n\xBE" "ahko\r\n");
  platform::WriteFileBytes(path, "a\rb\nc\r\nd");
  platform::TextFileReader r(path);
  Lines read;
  for (std::string line; r.ReadLine(line);) read.push_back(line);
  EXPECT_EQ(read, (Lines{"a", "b", "c", "d"}));
  EXPECT_TRUE(r.Eof());
}

// The reader cuts lines out of blocks; a line or a CR LF pair cut by a block
// end must read exactly as when the file comes in one block.
TEST(TextFileReader, ReadsTheSameLinesWhereverBlocksEnd) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"CR LF", "12\r\nab\r\n\r\nlong line of text\r\n"},
      {"LF and CR", "a\nbc\rdef\n\n\rg"},
      {"CR LF pairs at every offset", "\r\n\r\na\r\nab\r\nabc\r\n"},
      {"lone CRs", "\r\r\rx\r"},
      {"LF CR is two ends", "a\n\rb\n\r"},
      {"no line end at all", std::string("\x8a\xff\0 z", 5)},
      {"ends with CR", "a\r"},
      {"empty", ""},
  };
  const test_support::TempFolder folder;
  const std::string path = folder.File("lines.txt");
  for (const Case& c : cases) {
    platform::WriteFileBytes(path, c.bytes);
    const Lines expected = platform::SplitLines(c.bytes);
    for (size_t block :
         {size_t{1}, size_t{2}, size_t{3}, size_t{5}, platform::TextFileReader::kBlockSize}) {
      const std::string where = std::string(c.name) + ", block " + std::to_string(block);
      platform::TextFileReader by_line(path, block);
      Lines read;
      for (std::string line; by_line.ReadLine(line);) {
        read.push_back(line);
        EXPECT_EQ(by_line.Eof(), read.size() == expected.size()) << where;
      }
      EXPECT_EQ(read, expected) << where;

      // In blocks of two lines after a first line read alone.
      platform::TextFileReader in_blocks(path, block);
      Lines lines;
      std::string first;
      if (in_blocks.ReadLine(first)) lines.push_back(first);
      size_t got = 0;
      do {
        got = in_blocks.ReadLines(lines, 2);
      } while (got == 2);
      EXPECT_EQ(lines, expected) << where;
      EXPECT_TRUE(in_blocks.Eof()) << where;
    }
  }
}

TEST(TextFileReader, AFileThatCannotBeReadIsAnInOutError) {
  const test_support::TempFolder folder;
  try {
    platform::TextFileReader missing(folder.File("missing.txt"));
    FAIL() << "a missing file opened";
  } catch (const platform::EInOutError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.txt"), std::string::npos);
  }
  // A folder is no file: POSIX opens it and gives no bytes, Windows does not
  // open it.
  EXPECT_THROW(
      {
        platform::TextFileReader a_folder(folder.Path());
        std::string line;
        a_folder.ReadLine(line);
      },
      platform::EInOutError);
}

}  // namespace
