// Lines of text: any of the three line ends is read, CR LF is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
