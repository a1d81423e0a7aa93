// Extraction and verification keep every file inside the chosen folder:
// hostile names are refused before anything is written, a folder that is not
// empty needs --force, and --force never writes through a planted link. The
// program itself answers "ok" or the problem with its exit status.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "packbuilder/package_builder.h"
#include "makesetup_run.h"
#include "packbuilder/package_inspection.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace packbuilder {
namespace {

using setup::PackageSource;
using setup::PayloadMethod;

// Small gives two program files, one inside "dir", so the tests have a subfolder to plant a link
// in; its entry sizes are 10 bytes ("first file") and 11 ("second file"), and the licence is 12
// bytes, as the --list test expects.
PackageInput Small(PayloadMethod method = PayloadMethod::PowerArc) {
  PackageInput in;
  in.method = method;
  in.image = "IMAGE";
  in.licence = "licence text";
  in.program_files = {{"a.txt", "first file"}, {"dir\\b.txt", "second file"}};
  in.settings.MenoTitul = "Small";
  return in;
}

// Each call opens the package afresh with a new registry, and any EPackageProblem reaches the
// caller so EXPECT_THROW can see it.
void Extract(const std::string& setup, const std::string& out, bool force) {
  auto package = InspectedPackage::Open(setup);
  setup::ModuleRegistry registry;
  ExtractPackage(package, registry, out, force);
}

struct HostileCase {
  const char* name;
  // Both fields are package-side names with '\' separators, as the setup reads them.
  const char* path;       // an entry's path inside the package
  const char* shortcut;   // or a shortcut name ("" for none)
  const char* problem;
};

class HostileName : public ::testing::TestWithParam<HostileCase> {};

// The hostile entry is pushed after Small's two entries, so it is entry 2, which is why some
// expected problems read "Package entry 2"; a shortcut case points PL at entry 0 instead.
TEST_P(HostileName, IsRefusedByVerifyAndExtractBeforeAnyWrite) {
  const HostileCase& c = GetParam();
  test_support::TempFolder tmp;
  PackageInput in = Small();
  in.program_files.push_back({c.path, "evil"});
  // An empty shortcut string means the case tests only its path.
  if (*c.shortcut) in.settings.PL = {{0, c.shortcut}};
  WriteEmbedded(in, tmp.File("setup"));

  auto package = InspectedPackage::Open(tmp.File("setup"));
  setup::ModuleRegistry registry;
  try {
    VerifyPackage(package, registry);
    ADD_FAILURE() << "verify passed";
  } catch (const EPackageProblem& e) {
    // The verify message only has to contain the case's substring, not match it whole.
    EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
  }
  // The target lies two levels below tmp, so "..\..\evil.txt" taken from there would resolve to
  // tmp/evil.txt, inside the tree the count below walks.
  std::filesystem::create_directories(tmp.File("deep/out"));
  EXPECT_THROW(Extract(tmp.File("setup"), tmp.File("deep/out"), false), EPackageProblem);
  // Counts every regular file anywhere under tmp except the setup itself; zero proves that nothing
  // was written, not merely nothing in the target.
  size_t written = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.Path()))
    written += e.path().filename() != "setup" && e.is_regular_file();
  EXPECT_EQ(written, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, HostileName,
    ::testing::Values(HostileCase{"ParentStep", "..\\..\\evil.txt", "", "Package entry 2"},
                      HostileCase{"ParentStepInside", "dir\\..\\..\\evil.txt", "", "'..'"},
                      HostileCase{"SlashParent", "../evil.txt", "", "Package entry 2"},
                      HostileCase{"Slash", "docs/citaj.txt", "", "holds '/'"},
                      HostileCase{"Absolute", "\\tmp\\evil.txt", "", "absolute"},
                      HostileCase{"Drive", "C:\\evil.txt", "", "drive"},
                      HostileCase{"Control", "evil\x01.txt", "", "control"},
                      HostileCase{"ShortcutSeparator", "fine.txt", "..\\link", "Shortcut PLM0"}),
    [](const auto& info) { return std::string(info.param.name); });

// out/a.txt has the same name as the package's first entry: without force the folder is refused
// and "mine" survives, and with force it is overwritten.
TEST(Extract, RefusesAFolderThatIsNotEmptyUnlessForced) {
  test_support::TempFolder tmp;
  WriteEmbedded(Small(), tmp.File("setup"));
  std::filesystem::create_directories(tmp.File("out"));
  platform::WriteFileBytes(tmp.File("out/a.txt"), "mine");
  EXPECT_THROW(Extract(tmp.File("setup"), tmp.File("out"), false), EPackageProblem);
  EXPECT_EQ(platform::ReadFileBytes(tmp.File("out/a.txt")), "mine");
  Extract(tmp.File("setup"), tmp.File("out"), true);
  EXPECT_EQ(platform::ReadFileBytes(tmp.File("out/a.txt")), "first file");
}

// Two links are planted, a file link at out/a.txt and a folder link at out/dir; the first forced
// extract still throws with both in place, and neither the victim nor "elsewhere" gains anything.
TEST(Extract, ForceReplacesALinkInsteadOfWritingThroughIt) {
  test_support::TempFolder tmp;
  WriteEmbedded(Small(), tmp.File("setup"));
  platform::WriteFileBytes(tmp.File("victim"), "keep me");
  std::filesystem::create_directories(tmp.File("elsewhere"));
  std::filesystem::create_directories(tmp.File("out"));
  std::filesystem::create_symlink(tmp.File("victim"), tmp.File("out/a.txt"));
  std::filesystem::create_directory_symlink(tmp.File("elsewhere"), tmp.File("out/dir"));

  EXPECT_THROW(Extract(tmp.File("setup"), tmp.File("out"), true), EPackageProblem);
  EXPECT_EQ(platform::ReadFileBytes(tmp.File("victim")), "keep me");
  EXPECT_TRUE(std::filesystem::is_empty(tmp.File("elsewhere")));

  // With only the folder link removed the same forced extract succeeds, so it was the folder link
  // that caused the refusal, while the file link is replaced by a real file.
  std::filesystem::remove(tmp.File("out/dir"));
  Extract(tmp.File("setup"), tmp.File("out"), true);
  EXPECT_EQ(platform::ReadFileBytes(tmp.File("victim")), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(tmp.File("out/a.txt")));
  EXPECT_EQ(platform::ReadFileBytes(tmp.File("out/a.txt")), "first file");
  EXPECT_EQ(platform::ReadFileBytes(tmp.File("out/dir/b.txt")), "second file");
}

// The duplicate names b.txt's path twice; the extract throws before it even creates out, so the
// clash is found before anything touches the disk.
TEST(Extract, RefusesTwoEntriesForOneFile) {
  test_support::TempFolder tmp;
  PackageInput in = Small();
  in.program_files.push_back({"dir\\b.txt", "again"});
  in.refuse_name_clash = false;  // the builder would refuse it
  WriteEmbedded(in, tmp.File("setup"));
  EXPECT_THROW(Extract(tmp.File("setup"), tmp.File("out"), false), EPackageProblem);
  EXPECT_FALSE(std::filesystem::exists(tmp.File("out")));
}

// The side-file form with the Stored method is checked through its folder; the exit statuses are 0
// for a match, 1 for a mismatch with empty standard output, and 2 when --extract is given no
// output folder.
TEST(Makesetup, VerifyAnswersOkOrTheProblemWithItsExitStatus) {
  test_support::TempFolder tmp;
  std::filesystem::create_directories(tmp.File("side"));
  WriteSideFiles(Small(PayloadMethod::Stored), tmp.File("side"));

  Outcome whole = RunMakesetup(tmp, "--verify " + tmp.File("side"));
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.out,
            "ok: the container matches its integrity key (Crc32); the configuration matches its "
            "key (Crc32Config)\n");

  // The side payload loses its last byte.
  std::string payload = platform::ReadFileBytes(tmp.File("side/data.cab"));
  // Dropping one byte is enough to make the container disagree with its Crc32 key.
  payload.pop_back();
  platform::WriteFileBytes(tmp.File("side/data.cab"), payload);
  Outcome cut = RunMakesetup(tmp, "--verify " + tmp.File("side"));
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.out, "");
  EXPECT_NE(cut.err.find("does not match its integrity key"), std::string::npos) << cut.err;

  Outcome usage = RunMakesetup(tmp, "--extract " + tmp.File("side"));
  EXPECT_EQ(usage.status, 2);
}

// Each listed line holds the index, the size in bytes and the destination, with the program group
// after a tab; windows and system files follow the program files, so they are entries 2 and 3.
TEST(Makesetup, ListShowsTheEntriesWithTheirDestinations) {
  test_support::TempFolder tmp;
  PackageInput in = Small(PayloadMethod::Lzrw1Blocks);
  in.windows_files = {{"win.ini", "[w]"}};
  in.system_files = {{"sys.dll", "MZ"}};
  in.settings.PF = {{1, "Bee"}};
  WriteEmbedded(in, tmp.File("setup"));
  const Outcome o = RunMakesetup(tmp, "--list " + tmp.File("setup"));
  EXPECT_EQ(o.status, 0);
  // Lzrw1Blocks is listed as method 1, and the 12-byte licence is counted but not printed.
  for (const char* line : {"method: 1 (LZRW1/KH blocks)", "licence: 12 bytes, not shown",
                           "0\t10\t<target>\\a.txt\n", "1\t11\t<target>\\dir\\b.txt\tprogram group: Bee\n",
                           "2\t3\t<Windows>\\win.ini\n", "3\t2\t<system>\\sys.dll\n"})
    EXPECT_NE(o.out.find(line), std::string::npos) << line << "\n" << o.out;
}

}  // namespace
}  // namespace packbuilder
