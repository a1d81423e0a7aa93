// Files opened through Windows paths with share modes: a second opener comes
// in only when neither opener's share mode forbids the other's access, and a
// refused opener changes nothing in the file.
#include "platform/windows_file_stream.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "platform/windows_paths.h"
#include "temp_prefix.h"

using platform::EInOutError;
using platform::FileMode;
using platform::ShareMode;
using platform::WindowsFileStream;
using platform::WindowsFileSystem;

namespace {

// Reads the whole host file through std::ifstream in binary, outside WindowsFileStream, so what a
// stream wrote, or left alone, is checked independently.
std::string Slurp(const std::string& host) {
  std::ifstream in(host, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Reuses TempPrefixTest, whose prefix_ holds the drive folders such as drive_c.
class WindowsFileStreamOnDisk : public TempPrefixTest {};

// Names are matched without case. The write through "c:\\windows\\Data.BIN" lands in the existing
// Windows folder and keeps the new name's case, and a read in other cases finds it. From position
// 2 of 6 bytes a request for 8 gets 4. FileName gives the path as it was passed, and a missing
// file or a folder throws.
TEST_F(WindowsFileStreamOnDisk, ReadsAndWritesThroughTheWindowsPath) {
  WindowsFileSystem wfs(prefix_);
  {
    WindowsFileStream out(wfs, "c:\\windows\\Data.BIN", FileMode::Create, ShareMode::Exclusive);
    out.WriteBuffer("abcdef", 6);
    EXPECT_EQ(out.Size(), 6);
  }
  EXPECT_EQ(Slurp(prefix_ + "/drive_c/Windows/Data.BIN"), "abcdef");
  WindowsFileStream in(wfs, "C:\\WINDOWS\\data.bin", FileMode::OpenRead, ShareMode::DenyWrite);
  in.SetPosition(2);
  char buf[8] = {};
  EXPECT_EQ(in.Read(buf, 8), 4);
  EXPECT_EQ(std::string(buf, 4), "cdef");
  EXPECT_EQ(in.FileName(), "C:\\WINDOWS\\data.bin");
  EXPECT_THROW(WindowsFileStream(wfs, "C:\\missing.bin", FileMode::OpenRead), EInOutError);
  EXPECT_THROW(WindowsFileStream(wfs, "C:\\Windows", FileMode::OpenRead), EInOutError);
}

// One row: the first opener's mode and share, the second's, and whether the second may open while
// the first is held.
struct ShareCase {
  const char* name;
  FileMode first_mode;
  ShareMode first_share;
  FileMode second_mode;
  ShareMode second_share;
  bool second_let_in;
};

class ShareModePairs : public WindowsFileStreamOnDisk,
                      public testing::WithParamInterface<ShareCase> {};

// The first stream lives in a unique_ptr so reset can close it partway through. Each second opener
// is a temporary, closed at the end of its own statement. Where the second is refused, Slurp shows
// "keep" is still there, so even a refused Create truncates nothing.
TEST_P(ShareModePairs, SecondOpenerFollowsBothShareModes) {
  WindowsFileSystem wfs(prefix_);
  std::ofstream(prefix_ + "/drive_c/f.bin") << "keep";
  const ShareCase& c = GetParam();
  auto first = std::make_unique<WindowsFileStream>(wfs, "C:\\f.bin", c.first_mode, c.first_share);
  if (c.second_let_in) {
    EXPECT_NO_THROW(WindowsFileStream(wfs, "C:\\f.bin", c.second_mode, c.second_share));
  } else {
    EXPECT_THROW(WindowsFileStream(wfs, "C:\\f.bin", c.second_mode, c.second_share), EInOutError);
    EXPECT_EQ(Slurp(prefix_ + "/drive_c/f.bin"), "keep");  // a refused Create empties nothing
  }
  first.reset();
  // Once the first is closed, nothing holds the second back.
  EXPECT_NO_THROW(WindowsFileStream(wfs, "C:\\f.bin", c.second_mode, c.second_share));
}

// WriterAgainstDenyWrite: the first denies writing, so a second writer is refused.
// DenyWriteAgainstAWriter: the first already writes and the second's DenyWrite would forbid that,
// so it is refused. DenyReadBesideAWriter: the first only writes, so the second's DenyRead clashes
// with nothing and it is let in.
INSTANTIATE_TEST_SUITE_P(
    Table, ShareModePairs,
    testing::Values(
        ShareCase{"ReadersSharingReads", FileMode::OpenRead, ShareMode::DenyWrite,
                  FileMode::OpenRead, ShareMode::DenyWrite, true},
        ShareCase{"WriterAgainstDenyWrite", FileMode::OpenRead, ShareMode::DenyWrite,
                  FileMode::OpenReadWrite, ShareMode::DenyNone, false},
        ShareCase{"CreateAgainstDenyWrite", FileMode::OpenRead, ShareMode::DenyWrite,
                  FileMode::Create, ShareMode::DenyNone, false},
        ShareCase{"DenyWriteAgainstAWriter", FileMode::OpenWrite, ShareMode::DenyNone,
                  FileMode::OpenRead, ShareMode::DenyWrite, false},
        ShareCase{"ReaderAgainstExclusive", FileMode::OpenReadWrite, ShareMode::Exclusive,
                  FileMode::OpenRead, ShareMode::DenyNone, false},
        ShareCase{"DenyReadAgainstAReader", FileMode::OpenRead, ShareMode::DenyNone,
                  FileMode::OpenWrite, ShareMode::DenyRead, false},
        ShareCase{"DenyReadBesideAWriter", FileMode::OpenWrite, ShareMode::DenyNone,
                  FileMode::OpenWrite, ShareMode::DenyRead, true},
        ShareCase{"WriterBesideDenyRead", FileMode::OpenWrite, ShareMode::DenyRead,
                  FileMode::OpenWrite, ShareMode::DenyNone, true},
        ShareCase{"BothDenyNone", FileMode::OpenReadWrite, ShareMode::DenyNone,
                  FileMode::OpenReadWrite, ShareMode::DenyNone, true}),
    [](const testing::TestParamInfo<ShareCase>& info) { return info.param.name; });

}  // namespace
