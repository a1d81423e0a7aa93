// Freedesktop launchers: Exec quoting, the file's text, the validator's
// verdict and where the menu and desktop folders are.
#include "install_rules/desktop_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "desktop_entry_exec.h"
#include "platform/cp1250.h"
#include "platform/files.h"
#include "setup/package/package_errors.h"
#include "temp_folder.h"

namespace {

using test_support::TempFolder;

using platform::W;

// One quoting case: the raw argument and the exact Exec form it must take.
struct QuoteCase {
  const char* name;
  std::string argument;
  std::string quoted;
};

class ExecArgument : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(ExecArgument, IsQuotedWhenItHoldsReservedCharacters) {
  EXPECT_EQ(setup::QuoteExecArgument(GetParam().argument), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExecArgument,
    ::testing::Values(QuoteCase{"Plain", "/opt/tivra/tivra", "/opt/tivra/tivra"},
                      QuoteCase{"Blank", "/opt/TIVRA 1.0/tivra", "\"/opt/TIVRA 1.0/tivra\""},
                      QuoteCase{"DoubleQuote", "/a\"b", "\"/a\\\"b\""},
                      QuoteCase{"Dollar", "/a$HOME", "\"/a\\$HOME\""},
                      QuoteCase{"Backtick", "/a`b", "\"/a\\`b\""},
                      QuoteCase{"Backslash", "/a\\b", "\"/a\\\\b\""},
                      QuoteCase{"SingleQuote", "/it's", "\"/it's\""},
                      QuoteCase{"Percent", "/100%/x", "/100%%/x"},
                      QuoteCase{"PercentQuoted", "/100% x", "\"/100%% x\""},
                      QuoteCase{"Empty", "", "\"\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopEntry, TextNamesTheProgramAndItsFolder) {
  // The blank in the program path forces quotes on Exec, while Path is written as it stands, and
  // an empty fourth field adds no further line.
  const setup::DesktopLauncher launcher{W("Tivra 1.0 – čísla"), "/home/jano/TIVRA 1.0/tivra",
                                        "/home/jano/TIVRA 1.0/", ""};
  EXPECT_EQ(setup::DesktopEntryText(launcher),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Tivra 1.0 – čísla\n"
            "Exec=\"/home/jano/TIVRA 1.0/tivra\"\n"
            "Path=/home/jano/TIVRA 1.0/\n"
            "Terminal=false\n");
}

TEST(DesktopEntry, BackslashesAreEscapedTwiceInExec) {
  // The quoting escapes the backslash, the file's string rules escape both.
  const std::string text = setup::DesktopEntryText({"X", "/a\\b", "/c\\d", ""});
  // Four backslashes in the file: the quoting turns one into two, then the file's string escaping
  // doubles each; Path gets only the second step, so one becomes two.
  EXPECT_NE(text.find("Exec=\"/a\\\\\\\\b\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Path=/c\\\\d\n"), std::string::npos) << text;
}

bool ValidatorPresent() {
  // std::system returns 0 only when command -v finds the validator on the search path.
  return std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0;
}

struct LauncherCase {
  const char* name;
  std::string shortcut;  // Windows-1250
  std::string folder;    // below the temporary folder, a host path (UTF-8)
};

// A path as one word of a shell command.
std::string ShellWord(const std::string& s) {
  std::string out = "'";
  for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ReadHost(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class LauncherFile : public ::testing::TestWithParam<LauncherCase> {};

TEST_P(LauncherFile, IsWrittenUnderTheShortcutsNameAndValidates) {
  const LauncherCase& c = GetParam();
  TempFolder temp;
  // Case folders end in '/', so the program path is the folder plus "tivra".
  const std::string folder = temp.File("apps/" + c.folder);
  const std::filesystem::path path = setup::WriteDesktopLauncher(
      folder, {c.shortcut, folder + "tivra", folder, ""});
  // The file name is the shortcut converted from Windows-1250 to UTF-8, plus ".desktop", directly
  // inside the folder.
  EXPECT_EQ(path, folder + platform::Cp1250ToUtf8(c.shortcut) + ".desktop");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
  // The owner's execute bit must be set on the launcher file.
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);
  // A desktop reading the Exec line gets the program's host path back.
  EXPECT_EQ(ExecArguments(ReadHost(path)), std::vector<std::string>{folder + "tivra"});
  // The checks above still run when the validator is missing; only the validation is skipped.
  if (!ValidatorPresent()) GTEST_SKIP() << "desktop-file-validate is not installed";
  const std::string command = "desktop-file-validate " + ShellWord(path.native()) + " > " +
                              ShellWord(temp.File("out")) + " 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << ReadHost(temp.File("out"));
  // The validator must print nothing, so warnings fail the test as well as errors.
  EXPECT_EQ(ReadHost(temp.File("out")), "");
}

// The folders hold blanks, quotes, '$', '%', a backtick and scripts Windows-1250 cannot encode;
// only the shortcut name is converted, and the folder stays in the host's UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Table, LauncherFile,
    ::testing::Values(LauncherCase{"PlainNames", "Tivra", "tivra/"},
                      LauncherCase{"BlanksAndSlovakLetters", W("Tivra 1.0 čísla"), "Žltý kôň/"},
                      LauncherCase{"ReservedCharacters", "Tivra $1", "it's \"$HOME\" 100% `x`/"},
                      // Folders whose names Windows-1250 cannot hold.
                      LauncherCase{"GreekFolder", W("Tivra 1.0 čísla"), "Ελληνικά/εφαρμογές/"},
                      LauncherCase{"JapaneseFolderWithBlank", "Tivra", "日本 語/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LauncherFileName, ThatLeavesTheFolderIsRefused) {
  TempFolder temp;
  // A name that climbs out of the folder and an empty name are both refused with EPackageError.
  EXPECT_THROW(setup::WriteDesktopLauncher(temp.Path(), {"../evil", "/bin/true", "/", ""}),
               setup::EPackageError);
  EXPECT_THROW(setup::WriteDesktopLauncher(temp.Path(), {"", "/bin/true", "/", ""}),
               setup::EPackageError);
}

TEST(LauncherFileName, LinkAtTheNameIsReplacedNotWrittenThrough) {
  TempFolder temp;
  platform::WriteFileBytes(temp.File("victim"), "the user's file");
  std::filesystem::create_directories(temp.File("apps"));
  std::filesystem::create_symlink(temp.File("victim"), temp.File("apps/Tivra.desktop"));
  // A symlink already sits at the launcher's name; the writer must leave a regular file there and
  // the link's target untouched.
  const std::filesystem::path path =
      setup::WriteDesktopLauncher(temp.File("apps"), {"Tivra", "/bin/true", "/", ""});
  EXPECT_FALSE(std::filesystem::is_symlink(std::filesystem::symlink_status(path)));
  EXPECT_EQ(ExecArguments(ReadHost(path)), std::vector<std::string>{"/bin/true"});
  EXPECT_EQ(ReadHost(temp.File("victim")), "the user's file");
}

setup::EnvironmentLookup Env(std::map<std::string, std::string> vars) {
  // The map is captured by value, so the lookup outlives its argument; an absent name gives
  // nullopt, apart from a present but empty value.
  return [vars](const std::string& name) -> std::optional<std::string> {
    const auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(XdgFolders, ApplicationsFolderFollowsDataHomeElseHome) {
  EXPECT_EQ(setup::ApplicationsFolder(Env({{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/h"}})),
            "/x/data/applications/");
  // An empty XDG_DATA_HOME counts as unset and falls back to HOME, whose trailing '/' is not
  // doubled; with neither variable the result is "".
  EXPECT_EQ(setup::ApplicationsFolder(Env({{"XDG_DATA_HOME", ""}, {"HOME", "/h/"}})),
            "/h/.local/share/applications/");
  EXPECT_EQ(setup::ApplicationsFolder(Env({})), "");
}

TEST(XdgFolders, DesktopFolderFollowsVariableThenUserDirsThenHome) {
  TempFolder temp;
  const std::string config = temp.File("config");
  platform::ForceDirectories(config);
  // Order: the XDG_DESKTOP_DIR variable, then user-dirs.dirs under XDG_CONFIG_HOME with $HOME
  // expanded, then HOME/Desktop; with nothing known the result is "".
  EXPECT_EQ(setup::DesktopFolder(Env({{"XDG_DESKTOP_DIR", "/x/desk"}, {"HOME", "/h"}})),
            "/x/desk/");
  // The config folder exists but has no user-dirs.dirs yet, so the HOME fallback applies.
  EXPECT_EQ(setup::DesktopFolder(Env({{"XDG_CONFIG_HOME", config}, {"HOME", "/h"}})),
            "/h/Desktop/");
  platform::WriteFileBytes(config + "/user-dirs.dirs",
                           "# written by xdg-user-dirs-update\n"
                           "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n"
                           "XDG_DESKTOP_DIR=\"$HOME/Plocha\"\n");
  EXPECT_EQ(setup::DesktopFolder(Env({{"XDG_CONFIG_HOME", config}, {"HOME", "/h"}})),
            "/h/Plocha/");
  platform::WriteFileBytes(config + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"/srv/plocha\"\n");
  // An absolute path in the file is used as it stands, even without HOME.
  EXPECT_EQ(setup::DesktopFolder(Env({{"XDG_CONFIG_HOME", config}})), "/srv/plocha/");
  EXPECT_EQ(setup::DesktopFolder(Env({})), "");
}

// A home folder named in Greek: the folders keep the host's names as they are.
TEST(XdgFolders, FoldersUnderAHomeNamedInGreek) {
  TempFolder temp;
  const std::string home = temp.File("Ελληνικά");
  std::filesystem::create_directories(home + "/.config");
  // Without XDG_CONFIG_HOME the file is read from HOME/.config; the line ends in \r\n and the \r
  // must not enter the folder name.
  std::ofstream(home + "/.config/user-dirs.dirs", std::ios::binary)
      << "XDG_DESKTOP_DIR=\"$HOME/Επιφάνεια εργασίας\"\r\n";
  EXPECT_EQ(setup::DesktopFolder(Env({{"HOME", home}})),
            home + "/Επιφάνεια εργασίας/");
  EXPECT_EQ(setup::ApplicationsFolder(Env({{"HOME", home}})),
            home + "/.local/share/applications/");
}

// The process environment hands its values over as the host holds them.
TEST(XdgFolders, ProcessEnvironmentKeepsNamesWindows1250CannotHold) {
  const char* variable = "TIVRA_TEST_XDG_DATA_HOME";
  ASSERT_EQ(setenv(variable, "/home/Ελληνικά/Данные", 1), 0);
  // ProcessEnvironment returns a lookup over the real environment; the value comes back byte for
  // byte, and after unsetenv the same name gives nullopt.
  const std::optional<std::string> value = setup::ProcessEnvironment()(variable);
  unsetenv(variable);
  EXPECT_EQ(value, std::optional<std::string>("/home/Ελληνικά/Данные"));
  EXPECT_EQ(setup::ProcessEnvironment()(variable), std::nullopt);
}

}  // namespace
