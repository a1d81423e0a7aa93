// The removal against a prepared prefix: a table of logs, each with the names
// laid out as an installation (or a stranger) left them, and what must be gone,
// what must stay, the exit status and whether the log stays.
#include "uninstaller/removal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/windows_paths.h"
#include "install_rules/desktop_launcher.h"
#include "install_rules/launcher_names.h"
#include "prepared_prefix.h"
#include "temp_folder.h"
#include "uninstaller/uninstall_run.h"

namespace uninstaller {
namespace {

namespace stdfs = std::filesystem;
using namespace uninstaller::testing;

// One row of the table, run end to end by the single parameterized test below; report and log_at
// have defaults, so most rows stop after log_stays.
struct RemovalCase {
  const char* name;
  std::string log;                 // the sections after [FROM]
  std::vector<std::string> made;   // laid out before the run
  std::vector<std::string> gone;   // must not exist after the run
  std::vector<std::string> stays;  // must exist after the run
  // Compared with what RunSilent returns; the rows write 0 and 1 directly, and the test treats any
  // status other than kAllGone as a run that must print at least one line.
  int status;
  bool log_stays;
  // An empty report is met by any output, since find of an empty string returns 0. A row with
  // status 0 can still name a report, as the rows that keep a drive root or a system folder do.
  const char* report = "";                   // a line the run must print
  // Moving the log moves the folder the run treats as the log's own, which is what the
  // default-location rows turn on.
  std::string log_at = "c/T/uninstall.log";  // where the log lies
};

class Removal : public ::testing::TestWithParam<RemovalCase> {};

// Every row gets the same checks. The system and user folders below must survive whatever its log
// names, including the hostile row that lists them outright.
TEST_P(Removal, RemovesExactlyWhatTheLogListsAndKeepsTheRest) {
  const RemovalCase& c = GetParam();
  Prepared p(c.log_at);
  for (const std::string& m : c.made) p.Make(m);
  p.WriteLog(c.log);
  std::ostringstream err;
  // The error stream is attached to the failure message because it carries the run's reasons.
  EXPECT_EQ(RunSilent(p.Context(), err), c.status) << err.str();
  for (const std::string& g : c.gone) EXPECT_FALSE(p.Exists(g)) << g << " is still there";
  for (const std::string& s : c.stays) EXPECT_TRUE(p.Exists(s)) << s << " is gone";
  // The log is looked for at log_at, so rows that move the log check it at its new place.
  EXPECT_EQ(p.Exists(c.log_at), c.log_stays) << err.str();
  EXPECT_NE(err.str().find(c.report), std::string::npos) << err.str();
  // The folders of the system and the user are never touched.
  for (const char* kept : {"c/Windows/System32", "u/Desktop", "u/Start Menu/Programs"})
    EXPECT_TRUE(p.Exists(kept)) << kept;
  // Every problem has its line.
  if (c.status != kAllGone) {
    // Only this direction is asserted: a run with status 0 may still print, as when it keeps a
    // drive root.
    EXPECT_NE(err.str(), "");
  }
}

// The lambda at the end names each test after the row's name field, so those names must be unique
// and made of letters, digits and underscores only, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Logs, Removal,
    ::testing::Values(
        RemovalCase{"EverythingAnInstallationMakes", kFullLog, kFullMade, kFullGone, {}, 0, false},
        // A default-location log names no target folder: the folder holding
        // the log goes last, when nothing else is in it.
        RemovalCase{"DefaultLocationFolderEmptiedGoes",
                    "[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\nPath1=C:\\T\\uninstaller.exe\r\n\r\n",
                    {"c/T/tivra.exe", "c/T/uninstaller.exe"},
                    {"c/T"},
                    {},
                    0,
                    false},
        // A folder kept for the user's own files is something left: status
        // 1, and the log stays so that a later run can finish.
        RemovalCase{"DefaultLocationFolderHoldingAUserFileStays",
                    "[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\n\r\n",
                    {"c/T/tivra.exe", "c/T/readme.txt"},
                    {"c/T/tivra.exe"},
                    {"c/T/readme.txt"},
                    1,
                    true,
                    "kept the folder C:\\T: it holds other files"},
        // The copy made the default folder and the one above it: the folder
        // above still follows the target.
        RemovalCase{"DefaultLocationMadeByTheCopyGoesWithItsParent",
                    "[CopyPrg]\r\nPath0=C:\\P\\T\\sub\\tivra.exe\r\n\r\n"
                    "[NewPath]\r\nPath1=C:\\P\\\r\nPath2=C:\\P\\T\\\r\nPath3=C:\\P\\T\\sub\\\r\n\r\n",
                    {"c/P/T/sub/tivra.exe"},
                    {"c/P"},
                    {},
                    0,
                    false,
                    "",
                    "c/P/T/uninstall.log"},
        RemovalCase{"DefaultLocationAtADriveRootKeepsTheRoot",
                    "[CopyPrg]\r\nPath0=C:\\tivra.exe\r\n\r\n",
                    {"c/tivra.exe"},
                    {"c/tivra.exe"},
                    {},
                    0,
                    false,
                    "kept the installation folder C:\\: it names a drive root",
                    "c/uninstall.log"},
        RemovalCase{"DefaultLocationInTheDesktopFolderKeepsIt",
                    "[CopyPrg]\r\nPath0={U}\\Desktop\\tivra.exe\r\n\r\n",
                    {"u/Desktop/tivra.exe"},
                    {"u/Desktop/tivra.exe"},
                    {"u/Desktop"},
                    0,
                    false,
                    "\\Desktop: it names the desktop folder",
                    "u/Desktop/uninstall.log"},
        RemovalCase{"DefaultLocationInTheStartMenuFolderKeepsIt",
                    "[CopyPrg]\r\nPath0={U}\\Start Menu\\Programs\\tivra.exe\r\n\r\n",
                    {"u/Start Menu/Programs/tivra.exe"},
                    {"u/Start Menu/Programs/tivra.exe"},
                    {"u/Start Menu/Programs"},
                    0,
                    false,
                    "\\Programs: it names the Start-menu folder",
                    "u/Start Menu/Programs/uninstall.log"},
        RemovalCase{"DefaultLocationInTheWindowsFolderKeepsIt",
                    "[CopyPrg]\r\nPath0=C:\\Windows\\tivra.exe\r\n\r\n",
                    {"c/Windows/tivra.exe"},
                    {"c/Windows/tivra.exe"},
                    {"c/Windows"},
                    0,
                    false,
                    "kept the installation folder C:\\Windows: it names the Windows folder",
                    "c/Windows/uninstall.log"},
        // A log read from a folder that holds none of its files: that folder
        // is no installation's.
        RemovalCase{"LogFromAnotherFolderLeavesThatFolder",
                    "[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\n\r\n",
                    {"c/T/tivra.exe"},
                    {"c/T/tivra.exe"},
                    {"c/Elsewhere", "c/T"},
                    0,
                    false,
                    "",
                    "c/Elsewhere/uninstall.log"},
        RemovalCase{"ChosenLocationKeepsTheFolderAboveTheMadeOne",
                    "[DefDir]\r\nPath=C:\\P\\T\r\n\r\n[CreateDir]\r\nNewDir=C:\\P\\T\r\n\r\n"
                    "[CopyPrg]\r\nPath0=C:\\P\\T\\tivra.exe\r\n\r\n[TMP]\r\n0=lang.ini\r\n\r\n",
                    {"c/P/T/tivra.exe", "c/P/T/lang.ini"},
                    {"c/P/T"},
                    {"c/P"},
                    0,
                    false},
        RemovalCase{"WindowsAndSystemFolderFiles",
                    "[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\nPath1=C:\\Windows\\tivra.dll\r\n"
                    "Path2=C:\\Windows\\System32\\tivra32.dll\r\n\r\n",
                    {"c/T/tivra.exe", "c/Windows/tivra.dll", "c/Windows/System32/tivra32.dll",
                     "c/Windows/System32/other.dll"},
                    {"c/T/tivra.exe", "c/Windows/tivra.dll", "c/Windows/System32/tivra32.dll"},
                    {"c/Windows/System32/other.dll"},
                    0,
                    false},
        RemovalCase{"FolderHoldingTheUsersOwnFileStays", kFullLog,
                    [] {
                      // A file of the user's inside a listed folder and a user shortcut inside the
                      // program group keep both folders. The listed files around them still go.
                      // Because something is left, the status is 1 and the uninstaller and the log
                      // stay for a later run.
                      auto m = kFullMade;
                      m.push_back("c/T/manual/my notes.txt");
                      m.push_back("u/Start Menu/Programs/TIVRA 1.0/Mine.lnk");
                      return m;
                    }(),
                    {"c/T/tivra.exe", "c/T/manual/en", "u/Start Menu/Programs/TIVRA 1.0/Tivra 1.0.lnk"},
                    {"c/T/manual/my notes.txt", "u/Start Menu/Programs/TIVRA 1.0/Mine.lnk",
                     "c/T/uninstaller.exe"},
                    1,
                    true,
                    "kept the folder C:\\T\\manual: it holds other files"},
        RemovalCase{"LauncherReplacedByALinkIsReported", kFullLog,
                    [] {
                      // The launcher the setup would have written is dropped, and a symbolic link
                      // to a file outside the prefix takes its name. The run must keep the link
                      // and its target, report the link, and keep the uninstaller and the log.
                      auto m = kFullMade;
                      std::erase(m, "app:Manual=C:\\T\\manual\\en\\m.html");
                      m.push_back("outside/notes.txt");
                      m.push_back("data/applications/Manual.desktop->outside/notes.txt");
                      return m;
                    }(),
                    {"c/T/tivra.exe", "data/applications/Tivra 1.0.desktop"},
                    {"data/applications/Manual.desktop", "outside/notes.txt", "c/T/uninstaller.exe"},
                    1,
                    true,
                    "Manual.desktop: is a symbolic link, not the launcher the setup wrote"},
        // The host's own folders, named through Z: or the prefix's host
        // path, are kept like their Windows-side twins, as is every folder
        // above one of them.
        RemovalCase{"HostFoldersAreNeverRemoved",
                    "[NewPath]\r\nPath1={R}\\desktop\\\r\nPath2={R}\\data\\applications\\\r\n"
                    "Path3={R}\\data\\\r\nPath4={R}\\home\\\r\nPath5={R}\\\r\n"
                    "Path6={R}\\prefix\\drive_c\\Windows\\\r\nPath7={R}\\prefix\\drive_c\\\r\n"
                    "Path8=Z:\\\r\n\r\n",
                    {"desktop/", "data/applications/", "home/"},
                    {},
                    {"desktop", "data/applications", "home", "c/Windows"},
                    1,
                    true,
                    "\\desktop\\: it names the host's desktop folder"},
        RemovalCase{"NamesAlreadyGoneCountAsRemoved", kFullLog, {"c/T/tivra.exe"}, kFullGone, {}, 0,
                    false},
        RemovalCase{"LauncherOfAnotherProgramStays", kFullLog,
                    [] {
                      // A second program gets launchers under the same names, pointing at it. The
                      // desktop launcher and the launcher under the English uninstall name point
                      // elsewhere and stay. The log's own launchers in the applications folder,
                      // including the uninstall launcher under the other name, still go, and so
                      // does C:\T.
                      auto m = kFullMade;
                      m.push_back("c/Other/tivra.exe");
                      m.push_back("desk:Tivra 1.0=C:\\Other\\tivra.exe");
                      m.push_back("app:Uninstall TIVRA 1.0=C:\\Other\\tivra.exe");
                      return m;
                    }(),
                    {"c/T", "data/applications/Tivra 1.0.desktop",
                     "data/applications/Odinstalovat TIVRA 1.0.desktop"},
                    {"desktop/Tivra 1.0.desktop", "data/applications/Uninstall TIVRA 1.0.desktop"},
                    0,
                    false},
        RemovalCase{"LinkIsRemovedAsALink",
                    "[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\n\r\n[NewPath]\r\nPath1=C:\\T\\d\\\r\n\r\n",
                    {"outside/target.txt", "outside/dir/kept.txt", "c/T/tivra.exe->outside/target.txt",
                     "c/T/d->outside/dir"},
                    {"c/T/tivra.exe", "c/T/d"},
                    {"outside/target.txt", "outside/dir/kept.txt"},
                    0,
                    false},
        RemovalCase{"FileThatCannotBeRemovedIsLeftInTheLog",
                    "[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\nPath1=C:\\T\\data\r\n\r\n",
                    {"c/T/tivra.exe", "c/T/data/user.txt"},
                    {"c/T/tivra.exe"},
                    {"c/T/data/user.txt"},
                    1,
                    true},
        RemovalCase{"HostileLinesAreSkipped",
                    "[CopyPrg]\r\nPath0=C:\\T\\..\\victim.txt\r\nPath1=C:\\\r\n"
                    "Path2=C:\\Windows\r\nPath3=tivra.exe\r\nPath4=Q:\\x\r\nPath5=\\\\server\\x\r\n"
                    "Path6=C:\\via\\victim.txt\r\nPath7=C:\\T\\tivra.exe\r\n\r\n"
                    "[NewPath]\r\nPath1={U}\\Desktop\\\r\nPath2={U}\\Start Menu\\Programs\\\r\n"
                    "Path3=C:\\Users\\\r\nPath4=C:\\Windows\\System32\\\r\nPath5=C:\\T\\.\\\r\n\r\n"
                    "[PRF]\r\n0=\\..\\..\\victim.txt\r\n1=\\x.lnk\r\n\r\n"
                    "[PRFF]\r\n0=G\r\n1=..\r\n\r\n[PLF]\r\n0=\\sub\\x.lnk\r\n\r\n"
                    "[TMP]\r\n0=..\\victim.txt\r\n1=C:\\victim.txt\r\n2=\\victim.txt\r\n\r\n",
                    {"c/victim.txt", "c/T/tivra.exe", "outside/victim.txt", "c/via->outside"},
                    {"c/T/tivra.exe"},
                    {"c/victim.txt", "outside/victim.txt", "c/Users", "c/T"},
                    1,
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the full log with one entry blocked. The first run rewrites the log with only what was
// left; after the block is cleared, a second run reading that rewritten log finishes the job.
TEST(RemovalLog, LeftNamesStayInTheRewrittenLogAndASecondRunFinishes) {
  Prepared p;
  for (const std::string& m : kFullMade) p.Make(m);
  // tivra.exe is swapped for a folder of the same name that is not empty, so the run cannot remove
  // it and reports it as a folder.
  stdfs::remove(p.Host("c/T/tivra.exe"));
  p.Make("c/T/tivra.exe/busy.txt");  // a folder where the program was: cannot go
  p.WriteLog(kFullLog);
  std::ostringstream err;
  ASSERT_EQ(RunSilent(p.Context(), err), kSomethingLeft);
  // The rewritten log checked next keeps the entries' original keys, Path1 and Path2, rather than
  // renumbering them, and [PathCount] counts those two.
  EXPECT_NE(err.str().find("could not remove C:\\T\\tivra.exe: is a folder"), std::string::npos)
      << err.str();
  // Only what is left, with the header and in the places the setup wrote.
  EXPECT_EQ(platform::ReadFileBytes(p.LogPath()),
            kHeader +
                "[CopyPrg]\r\nPath1=C:\\T\\tivra.exe\r\nPath2=C:\\T\\uninstaller.exe\r\n\r\n"
                "[PathCount]\r\nCount=2\r\n\r\n[SUM]\r\nAll=3\r\n\r\n");
  // The uninstaller stays for the second run; the rest is gone.
  EXPECT_TRUE(p.Exists("c/T/uninstaller.exe"));
  // Everything else removable went despite the failure: the [TMP] name, the manual folder, the
  // program group and the launcher.
  EXPECT_FALSE(p.Exists("c/T/lang.ini"));
  EXPECT_FALSE(p.Exists("c/T/manual"));
  EXPECT_FALSE(p.Exists("u/Start Menu/Programs/TIVRA 1.0"));
  EXPECT_FALSE(p.Exists("data/applications/Tivra 1.0.desktop"));

  // With the block gone, the second run removes the rest, the uninstaller and the log included,
  // and with them the folder T.
  stdfs::remove_all(p.Host("c/T/tivra.exe"));
  std::ostringstream again;
  EXPECT_EQ(RunSilent(p.Context(), again), kAllGone) << again.str();
  EXPECT_FALSE(p.Exists("c/T"));
}

// The plan checks every step for links; a step swapped for a link after
// that is still not followed: removal opens each step beneath the one above.
TEST(RemovalLog, FolderStepSwappedForALinkAfterThePlanIsNotFollowed) {
  Prepared p;
  p.Make("c/T/sub/tivra.exe");
  p.Make("outside/tivra.exe");
  p.WriteLog("[CopyPrg]\r\nPath0=C:\\T\\sub\\tivra.exe\r\n\r\n");
  // Planning and removal are called separately rather than through RunSilent, so a step can be
  // swapped between them.
  const LogText log = ReadLog(p.LogPath());
  const RemovalPlan plan = PlanRemoval(log, p.Context());
  // The plan accepts the line, so any refusal seen later comes from the removal step alone.
  ASSERT_TRUE(plan.skipped.empty());
  stdfs::remove_all(p.Host("c/T/sub"));
  // c/T/sub now points outside the prefix, while the plan still names the file through it.
  stdfs::create_directory_symlink(p.Host("outside"), p.Host("c/T/sub"));
  const RemovalResult result = RemoveInstallation(plan, log, p.LogPath());
  // The file behind the link survives. The one name left carries the Windows-style path shown to
  // the user and the reason.
  EXPECT_TRUE(p.Exists("outside/tivra.exe"));
  ASSERT_EQ(result.left.size(), 1u);
  EXPECT_EQ(result.left[0].shown, "C:\\T\\sub\\tivra.exe");
  EXPECT_EQ(result.left[0].reason, "lies behind a symbolic link");
  EXPECT_EQ(ExitStatusOf(result), kSomethingLeft);
  // Because a name is left, the log stays for a later run.
  EXPECT_TRUE(p.Exists("c/T/uninstall.log"));
}

TEST(RemovalLog, RefusedLogRemovesNothing) {
  Prepared p;
  p.Make("c/T/tivra.exe");
  // Written raw with WriteFileBytes rather than WriteLog, and without the blank line that closes
  // the section in every other log here. The run refuses it and removes nothing, not even the
  // listed program.
  platform::WriteFileBytes(p.LogPath(), "[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\n");
  std::ostringstream err;
  EXPECT_EQ(RunSilent(p.Context(), err), kLogRefused);
  EXPECT_TRUE(p.Exists("c/T/tivra.exe"));
  EXPECT_TRUE(p.Exists("c/T/uninstall.log"));
  EXPECT_NE(err.str().find("is refused"), std::string::npos);
}

TEST(RemovalLog, UninstallerOutsideTheLogNeverRemovesItself) {
  Prepared p;
  p.Make("c/T/tivra.exe");
  p.Make("elsewhere/uninstaller");
  p.WriteLog("[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\n\r\n");
  std::ostringstream err;
  // The uninstaller's path lies outside every name in the log. The run still reaches kAllGone and
  // removes the log, but leaves that file alone.
  EXPECT_EQ(RunSilent(p.Context("elsewhere/uninstaller"), err), kAllGone) << err.str();
  EXPECT_TRUE(p.Exists("elsewhere/uninstaller"));
  EXPECT_FALSE(p.Exists("c/T/uninstall.log"));
}

// lang is set as LANG for one run; each of the lines must appear somewhere in the error output.
struct LocaleCase {
  const char* name;
  const char* lang;
  std::vector<std::string> lines;  // UTF-8, as printed
};

class ProblemLinesIn : public ::testing::TestWithParam<LocaleCase> {};

// The silent run's lines speak the language the window would speak.
TEST_P(ProblemLinesIn, TheLocalesLanguage) {
  Prepared p;
  p.Make("c/T/tivra.exe");
  p.Make("c/T/readme.txt");
  // A '..' line to skip and a user file that keeps C:\T give two different problem lines, both
  // checked in the chosen language.
  p.WriteLog("[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\nPath1=C:\\T\\..\\x\r\n\r\n");
  UninstallContext context = p.Context();
  const setup::EnvironmentLookup base = context.env;
  const std::string lang = GetParam().lang;
  // Only LANG is overridden; every other name goes to the prepared lookup, captured by value so it
  // outlives the copy it came from.
  context.env = [base, lang](const std::string& name) -> std::optional<std::string> {
    if (name == "LANG") return lang;
    return base(name);
  };
  std::ostringstream err;
  EXPECT_EQ(RunSilent(context, err), kSomethingLeft);
  for (const std::string& line : GetParam().lines)
    EXPECT_NE(err.str().find(line), std::string::npos) << line << "\n" << err.str();
}

// Each expected line starts with the program's name and ends in a newline. C.UTF-8 yields the
// English texts.
INSTANTIATE_TEST_SUITE_P(
    Languages, ProblemLinesIn,
    ::testing::Values(
        LocaleCase{"Slovak", "sk_SK.UTF-8",
                   {"uninstaller: preskočený riadok záznamu [CopyPrg] Path1=C:\\T\\..\\x: "
                    "obsahuje krok '..'\n",
                    "uninstaller: adresár C:\\T zostal: obsahuje iné súbory\n"}},
        LocaleCase{"Czech", "cs_CZ.UTF-8",
                   {"uninstaller: přeskočený řádek záznamu [CopyPrg] Path1=C:\\T\\..\\x: "
                    "obsahuje krok '..'\n",
                    "uninstaller: adresář C:\\T zůstal: obsahuje jiné soubory\n"}},
        LocaleCase{"English", "C.UTF-8",
                   {"uninstaller: skipped the log line [CopyPrg] Path1=C:\\T\\..\\x: it has a "
                    "'..' step\n",
                    "uninstaller: kept the folder C:\\T: it holds other files\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemovalPlanCounts, CountFilesShortcutsFoldersAndNameTheProduct) {
  Prepared p;
  for (const std::string& m : kFullMade) p.Make(m);
  p.WriteLog(kFullLog);
  // The counts come from the plan alone, before anything is removed.
  const RemovalPlan plan = PlanRemoval(ReadLog(p.LogPath()), p.Context());
  EXPECT_EQ(plan.product_name, "TIVRA 1.0");
  // The target folder has no trailing backslash.
  EXPECT_EQ(plan.target_folder, "C:\\T");
  EXPECT_EQ(plan.Count(ItemKind::File), 3u);
  EXPECT_EQ(plan.Count(ItemKind::TempName), 1u);
  EXPECT_EQ(plan.Count(ItemKind::Shortcut), 4u);
  EXPECT_EQ(plan.Count(ItemKind::Launcher), 4u);
  EXPECT_EQ(plan.Count(ItemKind::Folder), 4u);  // en, manual, T, the program group
  EXPECT_TRUE(plan.skipped.empty());
}

}  // namespace
}  // namespace uninstaller
