// The drive map: the prefix and its contents, both directions of the path
// mapping, the current folder, the system's folders and the folder and file
// operations through Windows paths.
#include "platform/windows_paths.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/registry.h"
#include "temp_prefix.h"

namespace fs = std::filesystem;
using platform::EInOutError;
using platform::W;
using platform::WindowsFileSystem;

namespace {

// Every test starts with USER set to "jana" through Save. C(rest) gives the host path below
// drive_c.
class WindowsPaths : public TempPrefixTest {
 protected:
  void SetUp() override {
    TempPrefixTest::SetUp();
    Save("USER", "jana");
  }
  std::string C(const std::string& rest = "") const { return prefix_ + "/drive_c" + rest; }
};

// FromEnvironment is expected to find prefix_ from the environment set by the fixture. A new
// prefix gets System32, a profile named after USER, and Shell Folders registry values pointing at
// that profile's folders, which resolve back through the file system.
TEST_F(WindowsPaths, NewPrefixGetsDriveCSystemFolderAndAUserProfile) {
  WindowsFileSystem wfs = WindowsFileSystem::FromEnvironment();
  EXPECT_EQ(wfs.PrefixFolder(), prefix_);
  EXPECT_TRUE(fs::is_directory(C("/Windows/System32")));
  EXPECT_TRUE(fs::is_directory(C("/Users/jana/Start Menu/Programs")));
  EXPECT_TRUE(fs::is_directory(C("/Users/jana/Desktop")));
  EXPECT_EQ(wfs.WindowsDir(), "C:\\Windows\\");
  EXPECT_TRUE(wfs.DirectoryExists(wfs.SystemDir()));

  platform::CurrentUserRegistry reg(wfs);
  const std::string key = platform::CurrentUserRegistry::kShellFoldersKey;
  EXPECT_EQ(reg.ReadString(key, "Programs"), "C:\\Users\\jana\\Start Menu\\Programs");
  EXPECT_EQ(reg.ReadString(key, "Desktop"), "C:\\Users\\jana\\Desktop");
  EXPECT_TRUE(wfs.DirectoryExists(reg.ReadString(key, "Programs")));
}

// The first instance changes Desktop. The second, made with USER set to "peter", still reads that
// value, and no profile is made for peter, so a prefix that already exists is not filled again.
TEST_F(WindowsPaths, AnExistingPrefixKeepsItsRegistryValues) {
  {
    WindowsFileSystem wfs(prefix_);
    platform::CurrentUserRegistry(wfs).WriteString(
        platform::CurrentUserRegistry::kShellFoldersKey, "Desktop", "D:\\Plocha");
  }
  Save("USER", "peter");
  WindowsFileSystem again(prefix_);
  EXPECT_EQ(platform::CurrentUserRegistry(again).ReadString(
                platform::CurrentUserRegistry::kShellFoldersKey, "Desktop"),
            "D:\\Plocha");
  EXPECT_FALSE(fs::exists(C("/Users/peter")));
}

// PAKSET_PREFIX is removed so the defaults apply. XDG_DATA_HOME/pakset is taken first, and only
// without it HOME/.local/share/pakset.
TEST_F(WindowsPaths, PrefixDefaultsToXdgDataHomeThenHome) {
  unsetenv("PAKSET_PREFIX");
  Save("XDG_DATA_HOME", root_ + "/data");
  EXPECT_EQ(platform::DefaultPrefixFolder(), root_ + "/data/pakset");
  unsetenv("XDG_DATA_HOME");
  Save("HOME", root_ + "/home");
  EXPECT_EQ(platform::DefaultPrefixFolder(), root_ + "/home/.local/share/pakset");
}

// C always comes first and Z last, mapped to the host root "/". A drive_<letter> folder adds its
// letter in upper case: drive_E gives E. drive_12 is no single letter and drive_f is a plain file,
// so neither counts.
TEST_F(WindowsPaths, DrivesAreCTheDriveFoldersAndZ) {
  fs::create_directories(prefix_ + "/drive_d");
  fs::create_directories(prefix_ + "/drive_E");
  fs::create_directories(prefix_ + "/drive_12");
  std::ofstream(prefix_ + "/drive_f") << "not a folder";
  WindowsFileSystem wfs(prefix_);
  EXPECT_EQ(wfs.Drives(), (std::vector<char>{'C', 'D', 'E', 'Z'}));
  EXPECT_EQ(wfs.DriveRoot('e'), prefix_ + "/drive_E");
  EXPECT_EQ(wfs.DriveRoot('z'), "/");
  EXPECT_FALSE(wfs.DriveExists('F'));
}

// One row: the Windows path given and the host path expected.
struct ToHostCase {
  const char* name;
  const char* windows;  // UTF-8 here, Windows-1250 in the call
  const char* host;     // below the temporary root; "/..." for host-absolute
};

class ToHostPath : public WindowsPaths,
                       public testing::WithParamInterface<ToHostCase> {};

// Expected hosts starting with "/prefix" lie below root_; the rest are host-absolute. The folders
// are made first so that lookup without case finds their stored spelling.
TEST_P(ToHostPath, MapsOntoTheDriveFolder) {
  fs::create_directories(prefix_ + "/drive_d");
  fs::create_directories(C("/Program Files/Tivra"));
  fs::create_directories(C("/žltý kôň"));
  WindowsFileSystem wfs(prefix_);
  const std::string host = GetParam().host;
  const std::string expected = host.rfind("/prefix", 0) == 0 ? root_ + host : host;
  EXPECT_EQ(wfs.ToHostPath(W(GetParam().windows)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToHostPath,
    testing::Values(
        ToHostCase{"DriveRoot", "C:\\", "/prefix/drive_c"},
        ToHostCase{"LowerCaseLetter", "c:\\a\\b.txt", "/prefix/drive_c/a/b.txt"},
        ToHostCase{"ForwardSlashesAndDots", "C:/a/./b/../c", "/prefix/drive_c/a/c"},
        ToHostCase{"DotDotStopsAtTheRoot", "C:\\a\\..\\..\\..\\..\\etc\\passwd",
                   "/prefix/drive_c/etc/passwd"},
        ToHostCase{"OtherDrive", "D:\\x", "/prefix/drive_d/x"},
        ToHostCase{"DriveZIsTheHostRoot", "z:\\etc\\hosts", "/etc/hosts"},
        ToHostCase{"NamesIgnoreCase", "C:\\PROGRAM FILES\\tivra\\new",
                   "/prefix/drive_c/Program Files/Tivra/new"},
        ToHostCase{"AccentedNamesIgnoreCase", "C:\\ŽLTÝ KÔŇ", "/prefix/drive_c/žltý kôň"},
        ToHostCase{"TrailingBackslash", "C:\\Windows\\", "/prefix/drive_c/Windows"}),
    [](const testing::TestParamInfo<ToHostCase>& info) { return info.param.name; });

// With C:\Users current, "jana\\Desktop" resolves from it, "\\Windows" from the root of the
// current drive, and extra ".." stops at the root. Moving to a Z: folder leaves C's own current
// folder at C:\Users. A drive never made current, like D, gives its root.
TEST_F(WindowsPaths, PathsWithoutADriveFollowTheCurrentFolder) {
  WindowsFileSystem wfs(prefix_);
  ASSERT_TRUE(wfs.SetCurrentDir("C:\\Users"));
  EXPECT_EQ(wfs.ToHostPath("jana\\Desktop"), C("/Users/jana/Desktop"));
  EXPECT_EQ(wfs.ToHostPath("\\Windows"), C("/Windows"));
  EXPECT_EQ(wfs.ToHostPath("..\\..\\..\\x"), C("/x"));
  ASSERT_TRUE(wfs.SetCurrentDir(W("Z:") + wfs.ToWindowsPath(work_).substr(2)));
  // "C:name" is relative to the folder last made current on C.
  EXPECT_EQ(wfs.ToHostPath("C:jana"), C("/Users/jana"));
  EXPECT_EQ(wfs.DriveCurrentDir('c'), "C:\\Users");
  EXPECT_EQ(wfs.DriveCurrentDir('D'), "D:\\");
}

// Refused are an unknown drive, UNC, wildcards, a colon after the drive, a "..." part, the empty
// path and an embedded NUL. ToHostPath throws, while DirectoryExists and CreateDir just answer
// false.
TEST_F(WindowsPaths, BadWindowsPathsAreRefused) {
  WindowsFileSystem wfs(prefix_);
  for (const std::string& bad : std::vector<std::string>{"Q:\\x", "\\\\server\\share\\x", "C:\\a*b", "C:\\a?", "C:\\x:y",
                                "C:\\...\\x", "", std::string("C:\\a\0b", 6)}) {
    EXPECT_THROW(wfs.ToHostPath(bad), EInOutError) << bad;
    EXPECT_FALSE(wfs.DirectoryExists(bad)) << bad;
    EXPECT_FALSE(wfs.CreateDir(bad)) << bad;
  }
}

// drive_e is a link into drive_d/inner, so the same host file is reachable from two drives and the
// drive whose root lies deepest wins. drive_cc only shares a prefix with drive_c, so it falls to
// Z.
TEST_F(WindowsPaths, HostPathsTakeTheClosestDrive) {
  fs::create_directories(prefix_ + "/drive_d/inner");
  // A drive folder inside another drive: its files belong to the inner one.
  fs::create_directory_symlink(prefix_ + "/drive_d/inner", prefix_ + "/drive_e");
  fs::create_directories(C("/Žltý"));
  WindowsFileSystem wfs(prefix_);
  EXPECT_EQ(wfs.ToWindowsPath(C()), "C:\\");
  EXPECT_EQ(wfs.ToWindowsPath(C("/Žltý/a.txt")), W("C:\\Žltý\\a.txt"));
  EXPECT_EQ(wfs.ToWindowsPath(prefix_ + "/drive_d/x"), "D:\\x");
  EXPECT_EQ(wfs.ToWindowsPath(prefix_ + "/drive_d/inner/y"), "E:\\y");
  EXPECT_EQ(wfs.ToWindowsPath("/etc/hosts"), "Z:\\etc\\hosts");
  EXPECT_EQ(wfs.ToWindowsPath("/"), "Z:\\");
  // Builds the expected Z: form: the whole host path with '/' turned into '\'.
  EXPECT_EQ(wfs.ToWindowsPath(prefix_ + "/drive_cc"), "Z:" + [&] {
    std::string s = prefix_ + "/drive_cc";
    for (char& ch : s) if (ch == '/') ch = '\\';
    return s;
  }());
  // Round trip of the accented name back to the same host file.
  EXPECT_EQ(wfs.ToHostPath(wfs.ToWindowsPath(C("/Žltý"))), C("/Žltý"));
}

// Each name either cannot be written in the code page or holds a character Windows names forbid,
// so the mapping throws rather than name another file.
TEST_F(WindowsPaths, HostNamesWithoutAWindowsFormAreErrorsNeverOtherFiles) {
  WindowsFileSystem wfs(prefix_);
  for (const std::string& name : std::vector<std::string>{"中文", "a\\b", "a:b", "what?", "\xff\xfe"}) {
    EXPECT_THROW(wfs.ToWindowsPath(C("/" + name + "/x")), EInOutError) << name;
  }
  // Such a folder is left out of a folder's listing, and a "?" that the lossy
  // conversion would give does not reach it either.
  fs::create_directories(C("/data/中文"));
  fs::create_directories(C("/data/ok"));
  EXPECT_EQ(wfs.SubFolders("C:\\data"), (std::vector<std::string>{"ok"}));
  EXPECT_THROW(wfs.ToHostPath("C:\\data\\??"), EInOutError);
}

// SetCurrentDir moves the process itself (Cwd) to the matched host folder and reports the stored
// case. A failed call leaves the process where it was. A host folder outside the drives reads back
// as a Z: path that maps back to itself.
TEST_F(WindowsPaths, CurrentFolderIsSetAndReadThroughWindowsPaths) {
  WindowsFileSystem wfs(prefix_);
  ASSERT_TRUE(wfs.SetCurrentDir("c:\\windows\\system32"));
  EXPECT_EQ(Cwd(), C("/Windows/System32"));
  EXPECT_EQ(wfs.GetCurrentDir(), "C:\\Windows\\System32");
  EXPECT_FALSE(wfs.SetCurrentDir("C:\\missing"));
  EXPECT_EQ(Cwd(), C("/Windows/System32"));
  ASSERT_EQ(chdir(work_.c_str()), 0);
  const std::string here = wfs.GetCurrentDir();
  EXPECT_EQ(here.substr(0, 3), "Z:\\");
  EXPECT_EQ(wfs.ToHostPath(here), work_);
}

// TempPath follows TMPDIR. Below drive_c it reads as a C: path and elsewhere as a Z: path, each
// with a trailing backslash. A folder with no Windows form gives "".
TEST_F(WindowsPaths, TempPathIsTheHostTemporaryFolderWithABackslash) {
  WindowsFileSystem wfs(prefix_);
  fs::create_directories(C("/Temp"));
  Save("TMPDIR", C("/Temp"));
  EXPECT_EQ(wfs.TempPath(), "C:\\Temp\\");
  Save("TMPDIR", root_ + "/tmp");
  const std::string temp = wfs.TempPath();
  EXPECT_EQ(temp.substr(0, 3), "Z:\\");
  EXPECT_EQ(temp.back(), '\\');
  EXPECT_EQ(wfs.ToHostPath(temp), root_ + "/tmp");
  fs::create_directories(root_ + "/中");
  Save("TMPDIR", root_ + "/中");
  EXPECT_EQ(wfs.TempPath(), "");
}

// CreateDir makes one level and fails when the parent is missing. ForceDirectories makes every
// level and returns true when all exist, but false when a file stands in the way. Lookups ignore
// case, DeleteFile refuses folders and missing files, and a missing file's size is -1.
TEST_F(WindowsPaths, FoldersAndFiles) {
  WindowsFileSystem wfs(prefix_);
  EXPECT_FALSE(wfs.CreateDir("C:\\a\\b"));  // single level: the parent is missing
  EXPECT_TRUE(wfs.CreateDir("C:\\a"));
  EXPECT_FALSE(wfs.CreateDir("C:\\A"));  // exists, whatever the case
  EXPECT_TRUE(wfs.ForceDirectories(W("C:\\a\\b\\čierny\\d")));
  EXPECT_TRUE(fs::is_directory(C("/a/b/čierny/d")));
  EXPECT_TRUE(wfs.ForceDirectories("C:\\a\\b"));
  std::ofstream(C("/a/f.txt")) << "12345";
  EXPECT_FALSE(wfs.ForceDirectories("C:\\a\\f.txt\\x"));
  EXPECT_TRUE(wfs.FileExists("C:\\A\\F.TXT"));
  EXPECT_FALSE(wfs.DirectoryExists("C:\\a\\f.txt"));
  EXPECT_EQ(wfs.FileSize("C:\\a\\f.txt"), 5);
  EXPECT_FALSE(wfs.DeleteFile("C:\\a\\b"));  // a folder is not deleted
  EXPECT_TRUE(wfs.DeleteFile("C:\\a\\F.txt"));
  EXPECT_FALSE(fs::exists(C("/a/f.txt")));
  EXPECT_FALSE(wfs.DeleteFile("C:\\a\\f.txt"));
  EXPECT_EQ(wfs.FileSize("C:\\a\\f.txt"), -1);
}

// Names sort without case, with "čaj" after the ASCII names. Dot folders and plain files are left
// out, and the second argument cuts the list to two. A missing folder throws.
TEST_F(WindowsPaths, SubFoldersAreSortedWithoutCaseAndSkipHiddenOnes) {
  WindowsFileSystem wfs(prefix_);
  for (const char* name : {"beta", "Alpha", ".hidden", "čaj", "Gama"})
    fs::create_directories(C("/list/") + name);
  std::ofstream(C("/list/file.txt")) << "x";
  EXPECT_EQ(wfs.SubFolders("C:\\list"),
            (std::vector<std::string>{"Alpha", "beta", "Gama", W("čaj")}));
  EXPECT_EQ(wfs.SubFolders("C:\\list", 2).size(), 2u);
  EXPECT_THROW(wfs.SubFolders("C:\\nothing"), EInOutError);
}

TEST_F(WindowsPaths, SpaceComesFromTheHostFileSystemOfTheFolder) {
  WindowsFileSystem wfs(prefix_);
  // The expected total is f_blocks times f_frsize for the file system holding drive_c, as the host
  // sees it.
  struct statvfs vfs {};
  ASSERT_EQ(statvfs(C().c_str(), &vfs), 0);
  const platform::DiskSpace c = wfs.GetDriveSpace('c');
  EXPECT_EQ(c.total_bytes, static_cast<int64_t>(vfs.f_blocks) * static_cast<int64_t>(vfs.f_frsize));
  EXPECT_GT(c.free_bytes, 0);
  EXPECT_LE(c.free_bytes, c.total_bytes);
  // A folder that does not exist yet counts on the file system it would go to.
  EXPECT_EQ(wfs.GetDiskSpace("C:\\not\\yet").total_bytes, c.total_bytes);
  // An unknown drive gives -1 for both free and total bytes, by letter or by path.
  const platform::DiskSpace none = wfs.GetDriveSpace('Q');
  EXPECT_EQ(none.free_bytes, -1);
  EXPECT_EQ(none.total_bytes, -1);
  EXPECT_EQ(wfs.GetDiskSpace("Q:\\").total_bytes, -1);
}

}  // namespace
