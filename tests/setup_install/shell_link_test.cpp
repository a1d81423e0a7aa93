// Shell link files: the header fields and structures read back byte by byte,
// and a real shortcut reader (lnkinfo) accepting them.
#include "setup/install/shell_link.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/cp1250.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

using test_support::TempFolder;

using platform::W;

// Reads four bytes as a little-endian number, starting from the highest byte and shifting each
// lower one in. For example, bytes 4C 00 00 00 give 0x4C. at() throws std::out_of_range if the
// field runs past the end.
uint32_t U32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
  return v;
}

// Reads two bytes low byte first. It returns uint32_t so the result compares directly with size()
// and the constants.
uint32_t U16(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b.at(at)) | (static_cast<unsigned char>(b.at(at + 1)) << 8);
}

// Reads up to the first NUL at that offset. An offset at the end yields an empty string, because
// c_str() ends in NUL.
std::string CString(const std::string& b, size_t at) { return std::string(b.c_str() + at); }

// Copies raw UTF-16LE code units, undecoded, up to a zero unit and leaves the terminator out. The
// result can then be compared byte for byte with Cp1250ToUtf16Le.
std::string WideString(const std::string& b, size_t at) {
  std::string out;
  while (U16(b, at) != 0) {
    out.append(b, at, 2);
    at += 2;
  }
  return out;
}

struct LinkCase {
  const char* name;
  std::string target;  // Windows-1250
  std::string folder;
};

// The three cases cover an ASCII path with a space, a path with Slovak letters, and a drive root,
// whose working folder ends in a backslash.
std::vector<LinkCase> LinkCases() {
  return {{"PlainPath", "C:\\TIVRA 1.0\\tivra.exe", "C:\\TIVRA 1.0"},
          {"SlovakLetters", W("C:\\Programy\\Žltý kôň\\tivra.exe"), W("C:\\Programy\\Žltý kôň")},
          {"DriveRoot", "D:\\setup.exe", "D:\\"}};
}

class ShellLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ShellLink, StructuresHoldTargetAndWorkingFolder) {
  const LinkCase& c = GetParam();
  const std::string b = setup::ShellLinkBytes(c.target, c.folder);

  // The header starts with its own size, which is 0x4C in this format. It is followed by the fixed
  // 16-byte class identifier.
  EXPECT_EQ(U32(b, 0), 0x4Cu);
  const std::string clsid("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
  EXPECT_EQ(b.substr(4, 16), clsid);
  // The link flags at 0x14 carry no item-id-list bit. That is why the link information can be
  // expected right at 0x4C below.
  EXPECT_EQ(U32(b, 0x14), setup::kHasLinkInfo | setup::kHasWorkingDir | setup::kIsUnicode);
  EXPECT_EQ(U32(b, 0x18), setup::kFileAttributeArchive);
  EXPECT_EQ(U32(b, 0x3C), setup::kShowNormal);

  // Link information right after the header (no item id list).
  const size_t info = 0x4C;
  const uint32_t info_size = U32(b, info);
  // The link information header is 0x24 bytes, the size that includes the Unicode path offset read
  // at info + 28. The flag value 1 means a volume ID and local base path are present.
  EXPECT_EQ(U32(b, info + 4), 0x24u);
  EXPECT_EQ(U32(b, info + 8), 1u);  // volume and local base path
  // Every offset inside the link information is counted from its start (info), not from the start
  // of the file. The drive type sits 4 bytes into the volume block.
  const size_t volume = info + U32(b, info + 12);
  EXPECT_EQ(U32(b, volume + 4), setup::kDriveFixed);
  EXPECT_EQ(CString(b, info + U32(b, info + 16)), c.target);
  EXPECT_EQ(U32(b, info + 20), 0u);  // no network location
  EXPECT_EQ(CString(b, info + U32(b, info + 24)), "");
  // The same target is stored twice: as single-byte text at info + 16 and as UTF-16 at info + 28.
  EXPECT_EQ(WideString(b, info + U32(b, info + 28)), setup::Cp1250ToUtf16Le(c.target));

  // The working folder as a counted UTF-16 string, then the terminal block.
  const size_t strings = info + info_size;
  // The count is in characters, not bytes. Windows-1250 is one byte per character, so
  // folder.size() is the count. For example, "D:\" counts 3 and is followed by 6 bytes.
  EXPECT_EQ(U16(b, strings), c.folder.size());
  EXPECT_EQ(b.substr(strings + 2, 2 * c.folder.size()), setup::Cp1250ToUtf16Le(c.folder));
  const size_t end = strings + 2 + 2 * c.folder.size();
  // Exactly four bytes must remain after the working folder: the zero terminal block, with no
  // other extra data.
  ASSERT_EQ(b.size(), end + 4);
  EXPECT_EQ(U32(b, end), 0u);
}

// The value of a "Name : value" line of lnkinfo's report.
std::string ReportValue(const std::string& report, const std::string& name) {
  // Matches on a tab plus the name, so only a field label at the start of an indented line counts.
  // The value runs from after ": " to the line end, or to the end of the report if there is no
  // newline.
  const size_t at = report.find("\t" + name);
  if (at == std::string::npos) return "<missing>";
  const size_t colon = report.find(": ", at);
  const size_t end = report.find('\n', colon);
  return report.substr(colon + 2, end - colon - 2);
}

TEST_P(ShellLink, ShortcutReaderAcceptsTheFile) {
  // The test is skipped rather than failed when the lnkinfo tool is not on the PATH.
  if (std::system("command -v lnkinfo >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "lnkinfo (liblnk-utils) is not installed";
  const LinkCase& c = GetParam();
  TempFolder temp;
  const std::string path = temp.File("link.lnk");
  platform::WriteFileBytes(path, setup::ShellLinkBytes(c.target, c.folder));

  // The path is wrapped in single quotes for the shell, and stderr is merged in, so a failing
  // run's messages reach the assertion output.
  std::FILE* pipe = popen(("lnkinfo '" + path + "' 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string report;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) report.append(buf, n);
  // pclose gives the command's wait status, which is 0 only when lnkinfo exited with 0.
  const int status = pclose(pipe);
  ASSERT_EQ(status, 0) << report;
  // lnkinfo prints UTF-8, so the Windows-1250 expectations are converted before comparing.
  EXPECT_EQ(ReportValue(report, "Local path"), platform::Cp1250ToUtf8(c.target)) << report;
  EXPECT_EQ(ReportValue(report, "Working directory"), platform::Cp1250ToUtf8(c.folder)) << report;
  EXPECT_EQ(ReportValue(report, "Drive type"), "Fixed (3)") << report;
}

INSTANTIATE_TEST_SUITE_P(Links, ShellLink, ::testing::ValuesIn(LinkCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShellLinkLimits, PathBeyondTheCountedStringIsRefused) {
  // A working folder of 40000 characters is expected to raise std::length_error instead of
  // producing bytes.
  EXPECT_THROW(setup::ShellLinkBytes("C:\\x.exe", std::string(40000, 'a')), std::length_error);
}

}  // namespace

namespace {

TEST(ShellLinkText, Windows1250BecomesUtf16) {
  // Each Windows-1250 character becomes one UTF-16 unit written low byte first, so four characters
  // give these eight bytes.
  EXPECT_EQ(setup::Cp1250ToUtf16Le(W("Žš€a")), std::string("\x7D\x01\x61\x01\xAC\x20\x61\x00", 8));
}

}  // namespace
