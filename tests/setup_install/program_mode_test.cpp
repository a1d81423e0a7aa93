// Installed programs for this system become executable for their owner;
// nothing else does.
#include "install_rules/program_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

using test_support::TempFolder;

struct HeadCase {
  const char* name;
  std::string head;
  bool program;
};

class ProgramHead : public ::testing::TestWithParam<HeadCase> {};

// Two passes: from 0755 a non-program loses every execute bit; from 0640 a program gains only the
// owner's execute bit, 0740, with the group and other bits left as they were.
TEST_P(ProgramHead, DecidesTheExecuteBit) {
  const HeadCase& c = GetParam();
  EXPECT_EQ(setup::IsProgramForThisSystem(c.head), c.program);

  TempFolder temp;
  const std::string path = temp.File("file");
  platform::WriteFileBytes(path, c.head);
  // A replaced file may carry execute bits of its predecessor.
  chmod(path.c_str(), 0755);
  EXPECT_EQ(setup::ApplyProgramPermission(path), c.program);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, c.program ? 0755u : 0644u);

  chmod(path.c_str(), 0640);
  setup::ApplyProgramPermission(path);
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, c.program ? 0740u : 0640u);
}

// The rows show the limits of the check: the four magic bytes alone suffice and three do not, "#!"
// alone suffices, and a blank before it, a plain "#", a Windows program head and an empty file do
// not.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramHead,
    ::testing::Values(HeadCase{"ElfHeader", std::string("\x7F" "ELF\x02\x01\x01", 7), true},
                      HeadCase{"ElfMagicOnly", std::string("\x7F" "ELF", 4), true},
                      HeadCase{"ShellScript", "#!/bin/sh\necho hi\n", true},
                      HeadCase{"HashBangOnly", "#!", true},
                      HeadCase{"CutElfMagic", std::string("\x7F" "EL", 3), false},
                      HeadCase{"Comment", "# not a script\n", false},
                      HeadCase{"WindowsProgram", "MZ\x90", false},
                      HeadCase{"Text", "Licencia\r\n", false},
                      HeadCase{"BlankBeforeHashBang", " #!/bin/sh\n", false},
                      HeadCase{"EmptyFile", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing path raises EInOutError rather than returning false.
TEST(ProgramPermission, MissingFileIsAnError) {
  TempFolder temp;
  EXPECT_THROW(setup::ApplyProgramPermission(temp.File("none")), platform::EInOutError);
}

}  // namespace
