// What makesetup does with what an author gives it: everything the setup or
// --verify would refuse is refused before anything is written (status 2,
// the reason on standard error); the licence and the command line's texts
// become Windows-1250 or are refused naming the character; '/' in a package
// path is a folder separator the setup installs; --with-uninstaller adds the
// built uninstaller with its shortcut.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "makesetup_run.h"
#include "packbuilder/package_builder.h"
#include "packbuilder/package_inspection.h"
#include "platform/cp1250.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace packbuilder {
namespace {

// A scratch folder with the inputs every build below takes.
class MakesetupBuild : public ::testing::Test {
 protected:
  // Build names these inputs relatively, so they must exist in the scratch folder before any build
  // runs.
  MakesetupBuild() {
    platform::WriteFileBytes(tmp_.File("a.txt"), "first file");
    platform::WriteFileBytes(tmp_.File("image"), "IMAGE");
  }
  // makesetup building tmp/setup from tmp/image and tmp/a.txt plus `args`,
  // in the scratch folder.
  Outcome Build(const std::string& args) {
    // The "cd tmp &&" prefix makes "setup", "image" and "a.txt" resolve inside the scratch folder;
    // the case's arguments are appended after the base command line.
    return RunProgram(tmp_, MAKESETUP_PROGRAM,
                      "--out setup --image image --file 'a.txt=a.txt' " + args,
                      "cd " + tmp_.Path() + " &&");
  }
  std::string Extracted(const std::string& name) {
    // The output folder is removed first because extracting without --force refuses a folder that
    // is not empty, so a second call would otherwise fail.
    std::filesystem::remove_all(tmp_.File("out"));
    const Outcome o = RunMakesetup(tmp_, "--extract " + tmp_.File("setup") + " " + tmp_.File("out"));
    // A failed extract is reported here, but the file is still read, giving an empty or stale
    // result rather than a stop.
    EXPECT_EQ(o.status, 0) << o.err;
    return platform::ReadFileBytes(tmp_.File("out/" + name));
  }
  test_support::TempFolder tmp_;
};

struct RefusalCase {
  const char* name;
  // The words are pasted into a shell command, so $(printf ...) builds tabs, newlines or
  // 300-character names.
  const char* args;     // shell words added to a build that would pass
  const char* reason;   // what standard error must name
};

class BuildRefusal : public MakesetupBuild, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BuildRefusal, RefusesWithTheReasonAndWritesNothing) {
  const RefusalCase& c = GetParam();
  platform::WriteFileBytes(tmp_.File("licence.txt"), "Zmluva\n\xE2\x98\xBA smile\n");  // U+263A
  const Outcome o = Build(c.args);
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_NE(o.err.find(c.reason), std::string::npos) << o.err;
  // The first newline must be the last byte, so standard error is exactly one line.
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line: " << o.err;
  EXPECT_EQ(o.out, "");
  EXPECT_FALSE(std::filesystem::exists(tmp_.File("setup")));
}

// a.txt from Build is entry 0, so an added file is entry 1; ParentStep shows that '/' is already
// turned into '\' when the name is reported, and '%0300d' prints 300 zeros, past the limit of 255.
INSTANTIATE_TEST_SUITE_P(
    Tools, BuildRefusal,
    ::testing::Values(
        RefusalCase{"ParentStep", "--file '../evil.sh=a.txt'",
                    "Package entry 1 \"..\\evil.sh\" has a '..'"},
        RefusalCase{"ParentStepInside", "--file 'x\\..\\..\\evil.sh=a.txt'", "'..'"},
        RefusalCase{"Absolute", "--file '\\evil.sh=a.txt'", "absolute"},
        RefusalCase{"Drive", "--file 'C:\\evil.sh=a.txt'", "drive"},
        RefusalCase{"ControlInPath", "--file \"$(printf 'a\\tb')=a.txt\"", "control character"},
        RefusalCase{"LongFileName", "--file \"$(printf '%0300d' 0)=a.txt\"", "longer than 255"},
        RefusalCase{"TitleOutsideCodePage", "--title 'Ωmega'",
                    "--title: the character \"Ω\" (U+03A9) has no place in Windows-1250"},
        RefusalCase{"PathOutsideCodePage", "--file 'Ωx.txt=a.txt'", "(U+03A9)"},
        RefusalCase{"ShortcutOutsideCodePage", "--pf '0=日本'", "--pf: the character \"日\""},
        RefusalCase{"TitleWithLineBreak", "--title \"$(printf 'a\\nb')\"", "control character"},
        RefusalCase{"TitleWithEndBlank", "--title 'Tivra '", "blank"},
        RefusalCase{"ShortcutWithSeparator", "--pf '0=..\\link'", "PFM0"},
        RefusalCase{"ShortcutPastTheEntries", "--pl '3=Tivra'", "points to entry 3"},
        RefusalCase{"GroupWithSeparator", "--title 'A\\B' --pf '0=Tivra'", "Program group"},
        RefusalCase{"PayloadNameWithFolder", "--meno 'x/data.cab'", "not a plain file name"},
        RefusalCase{"StoredWithOtherPayloadName", "--method 0 --meno other.cab", "data.cab"},
        RefusalCase{"DefaultFolderLeaving", "--defdir '..\\Hry\\'", "the default folder"},
        RefusalCase{"DefaultFolderOnADrive", "--defdir 'D:\\Hry\\'", "names a drive"},
        RefusalCase{"TmpNameLeaving", "--tmp '../../.bashrc'", "the [TMP] name"},
        RefusalCase{"LicenceOutsideCodePage", "--licence licence.txt",
                    "licence.txt line 2: the character \"☺\" (U+263A)"},
        RefusalCase{"UninstallerTwice", "--file 'Uninstaller.exe=a.txt' --with-uninstaller",
                    "has an uninstaller.exe already"},
        RefusalCase{"UnknownFlag", "--bogus", "unknown option --bogus (see --help)"},
        RefusalCase{"UnknownOptionWithValue", "--frobnicate x",
                    "unknown option --frobnicate (see --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LicenceCase {
  const char* name;
  // Bytes as written to disk, before makesetup reads them.
  std::string file;      // the licence file's bytes
  const char* flag;      // added to the build
  // Compared with what --extract writes, which is what the wizard shows.
  std::string licence;   // the licence as the package carries it
};

class LicenceBytes : public MakesetupBuild, public ::testing::WithParamInterface<LicenceCase> {};

TEST_P(LicenceBytes, ArePackedAsTheWizardShowsThem) {
  const LicenceCase& c = GetParam();
  platform::WriteFileBytes(tmp_.File("licence.txt"), c.file);
  const Outcome o = Build(std::string("--licence ") + tmp_.File("licence.txt") + " " + c.flag);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(Extracted("licence.txt"), c.licence);
}

// UTF-8 becomes Windows-1250 and a byte order mark is dropped; Windows-1250 bytes pass unchanged;
// --licence-cp1250 keeps even valid UTF-8 bytes as they are; line endings stay as given in every
// case.
INSTANTIATE_TEST_SUITE_P(
    Tools, LicenceBytes,
    ::testing::Values(
        LicenceCase{"Utf8IsConverted", "Licenčná zmluva\r\nŽiadne záruky.\r\n", "",
                    platform::W("Licenčná zmluva\r\nŽiadne záruky.\r\n")},
        LicenceCase{"ByteOrderMarkIsDropped", "\xEF\xBB\xBFLicenčná zmluva\n", "",
                    platform::W("Licenčná zmluva\n")},
        LicenceCase{"Cp1250IsKept", platform::W("Licenčná zmluva\r\n"), "",
                    platform::W("Licenčná zmluva\r\n")},
        LicenceCase{"FlagKeepsValidUtf8Bytes", "Licenčná", "--licence-cp1250", "Licenčná"},
        LicenceCase{"AsciiStaysAsItIs", "Licence\r\n", "", "Licence\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The literals are UTF-8 and the package must hold their Windows-1250 form, and the '/' in
// --defdir is stored as '\'.
TEST_F(MakesetupBuild, TakesTheCommandLineTextsAsWindows1250) {
  const Outcome o = Build("--title 'Čísla 1.0' --pf '0=Šťastné čísla' --defdir 'Čísla/Hry/'");
  ASSERT_EQ(o.status, 0) << o.err;
  auto package = InspectedPackage::Open(tmp_.File("setup"));
  EXPECT_EQ(package.Config().MenoTitul, platform::W("Čísla 1.0"));
  EXPECT_EQ(package.Config().DefDir, platform::W("Čísla\\Hry\\"));
  ASSERT_EQ(package.Config().ProgramFiles.size(), 1u);
  EXPECT_EQ(package.Config().ProgramFiles[0].name, platform::W("Šťastné čísla"));
}

// '/' is the folder separator: the package path is stored with '\', which
// --verify passes, --extract writes into a folder and the setup installs.
TEST_F(MakesetupBuild, SlashInAPackagePathInstallsIntoAFolder) {
  // The image is the real setup program, so the finished package can be installed below; paths are
  // absolute because RunMakesetup does not change folder.
  platform::WriteFileBytes(tmp_.File("citaj.txt"), "read me");
  ASSERT_EQ(RunMakesetup(tmp_, "--out " + tmp_.File("setup") + " --image " + SETUP_PROGRAM +
                                   " --file 'docs/citaj.txt=" + tmp_.File("citaj.txt") +
                                   "' --defdir 'Slash\\'")
                .status,
            0);
  const Outcome list = RunMakesetup(tmp_, "--list " + tmp_.File("setup"));
  EXPECT_NE(list.out.find("<target>\\docs\\citaj.txt"), std::string::npos) << list.out;
  EXPECT_EQ(RunMakesetup(tmp_, "--verify " + tmp_.File("setup")).out,
            "ok: the container matches its integrity key (Crc32); the configuration matches its key "
            "(Crc32Config)\n");
  EXPECT_EQ(Extracted("docs/citaj.txt"), "read me");

  // The silent English install runs with PAKSET_PREFIX set, and the file then sits at
  // prefix/drive_c, under the default folder Slash, in docs.
  const Outcome install = RunProgram(tmp_, tmp_.File("setup"), "--silent --lang en",
                                     "PAKSET_PREFIX=" + tmp_.File("prefix") + " TMPDIR=" + tmp_.Path());
  EXPECT_EQ(install.status, 0) << install.err;
  EXPECT_EQ(platform::ReadFileBytes(tmp_.File("prefix/drive_c/Slash/docs/citaj.txt")), "read me");
}

// The added uninstaller becomes entry 1 after a.txt, named in lower case, with Task10 set to "1",
// and its extracted bytes equal the built uninstaller program.
TEST_F(MakesetupBuild, WithUninstallerAddsTheBuiltUninstallerAndItsShortcut) {
  const Outcome o = Build("--with-uninstaller --title Tivra");
  ASSERT_EQ(o.status, 0) << o.err;
  auto package = InspectedPackage::Open(tmp_.File("setup"));
  EXPECT_EQ(package.Config().Task10, "1");
  ASSERT_EQ(package.Config().entries.size(), 2u);
  EXPECT_EQ(package.Config().entries[1].file_name, "uninstaller.exe");
  EXPECT_EQ(Extracted("uninstaller.exe"), platform::ReadFileBytes(UNINSTALLER_PROGRAM));
}

// The setup program of a side-file package is read with the side files
// beside it, as that setup reads them.
TEST_F(MakesetupBuild, InspectsASideFileSetupProgramThroughItsSideFiles) {
  // --side-dir writes the setup program as side/image beside its side files, and --list and
  // --verify take that program as their input.
  ASSERT_EQ(RunMakesetup(tmp_, "--side-dir " + tmp_.File("side") + " --image " +
                                   tmp_.File("image") + " --file 'a.txt=" + tmp_.File("a.txt") + "'")
                .status,
            0);
  const Outcome list = RunMakesetup(tmp_, "--list " + tmp_.File("side/image"));
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("form: side files"), std::string::npos) << list.out;
  EXPECT_EQ(RunMakesetup(tmp_, "--verify " + tmp_.File("side/image")).out,
            "ok: the container matches its integrity key (Crc32); the configuration matches its key "
            "(Crc32Config)\n");
}

TEST_F(MakesetupBuild, HelpGoesToStandardOutputWithTheExitStatuses) {
  const Outcome o = RunMakesetup(tmp_, "--help");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  // rfind at position 0 holds only when the text begins with "Usage: makesetup".
  EXPECT_EQ(o.out.rfind("Usage: makesetup", 0), 0u) << o.out;
  EXPECT_NE(o.out.find("Exit status:\n  0 "), std::string::npos) << o.out;
}

}  // namespace
}  // namespace packbuilder
