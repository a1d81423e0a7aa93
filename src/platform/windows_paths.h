#pragma once
// The Windows side of the host. The programs compute with Windows paths
// ("C:\TIVRA 1.0\tivra.exe": a drive letter, backslashes, Windows-1250 text);
// this layer maps them onto host folders (UTF-8) and is the only place that
// touches those folders.
//
// A prefix folder holds the Windows side: C: is <prefix>/drive_c, every other
// <prefix>/drive_<letter> folder that exists is that drive, and Z: is the host
// root "/", so every host folder has a Windows path. A host path belongs to
// the drive whose root holds it most closely. Drive letters and names compare
// without regard to case; a name is looked up case-insensitively when the
// exact name does not exist. ".." never leaves the drive: at the drive root
// it stays at the root.
//
// Windows paths are Windows-1250 text; host paths are UTF-8. A host name that
// Windows-1250 cannot hold (or that holds a character Windows names may not
// contain, such as '\' or ':') has no Windows path: asking for one raises
// EInOutError rather than naming a different file.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// The prefix folder (UTF-8 host path): $PAKSET_PREFIX, else
// $XDG_DATA_HOME/pakset, else $HOME/.local/share/pakset. EInOutError when none
// of those variables is set.
std::string DefaultPrefixFolder();

// Free bytes available to the user and total bytes of a file system; both -1
// when it cannot be queried.
struct DiskSpace {
  int64_t free_bytes = -1;
  int64_t total_bytes = -1;
};

// The Windows drives over one prefix folder, with the per-drive current
// folders that Windows keeps ("C:foo" is relative to C's current folder).
// The process current folder is the host's; this object only remembers the
// last folder set on each drive.
// When the prefix folder and its contents are made: at once, or only when
// MakePrefix is called (a program that may end before it needs drive C
// leaves no trace).
enum class PrefixMaking { Now, Later };

class WindowsFileSystem {
 public:
  // Opens the prefix, making it (PrefixMaking::Now) with its contents:
  // drive_c, C:\Windows\System32, C:\Users\<user>\Desktop and
  // C:\Users\<user>\Start Menu\Programs, and the registry file with the
  // user's "Shell Folders" values. EInOutError when it cannot be made. With
  // PrefixMaking::Later nothing is made until MakePrefix; until then only
  // what exists is mapped (drive C missing, Z: the host root).
  explicit WindowsFileSystem(const std::string& prefix_folder,
                             PrefixMaking making = PrefixMaking::Now);
  // Makes the prefix folder and its contents where they are missing;
  // EInOutError when they cannot be made.
  void MakePrefix();
  // The prefix of DefaultPrefixFolder().
  static WindowsFileSystem FromEnvironment();

  // The prefix folder as a real host path (UTF-8, no trailing '/').
  const std::string& PrefixFolder() const { return prefix_; }
  // The user name of the profile folder (Windows-1250; "user" when the
  // host's name is not a valid Windows name).
  const std::string& UserName() const { return user_; }

  // ---- drives ----
  // The mapped drive letters, upper case, in order: C, the drive_<x>
  // folders, Z.
  std::vector<char> Drives() const;
  bool DriveExists(char letter) const;
  // Host folder of a drive's root (UTF-8); "" when the drive is not mapped.
  std::string DriveRoot(char letter) const;

  // ---- mapping ----
  // A Windows path (absolute, drive-relative "C:foo", rooted "\foo" or
  // relative to the current folder) to its host path (UTF-8). EInOutError for
  // an unmapped drive, a UNC path or a name with characters Windows forbids.
  std::string ToHostPath(const std::string& windows_path) const;
  // A host path (UTF-8; a relative one is taken from the host's current
  // folder) to its Windows path: "C:\" for a drive root, else no trailing
  // "\". EInOutError when a name cannot be written in Windows-1250.
  std::string ToWindowsPath(const std::string& host_path) const;
  // The Windows path in its full form: drive letter upper case, ".." and "."
  // resolved within the drive, no trailing "\" except at a drive root.
  std::string ExpandFileName(const std::string& windows_path) const;

  // ---- the system's folders ----
  // "C:\Windows\" (with the trailing "\").
  std::string WindowsDir() const;
  // "C:\Windows\System32\".
  std::string SystemDir() const;
  // The host's temporary folder ($TMPDIR, else /tmp) as a Windows path with
  // a trailing "\"; "" when it has no Windows path.
  std::string TempPath() const;

  // ---- current folder ----
  // The host's current folder as a Windows path; EInOutError when it has
  // none.
  std::string GetCurrentDir() const;
  // Makes a folder the current one; false when it cannot be entered.
  bool SetCurrentDir(const std::string& windows_path);
  // The folder last made current on a drive (its root when none was), as a
  // Windows path.
  std::string DriveCurrentDir(char letter) const;

  // ---- folders and files (false when the path cannot be mapped) ----
  bool DirectoryExists(const std::string& windows_path) const;
  bool FileExists(const std::string& windows_path) const;
  // Creates one folder; false when it exists already or cannot be made.
  bool CreateDir(const std::string& windows_path) const;
  // Creates a folder with every missing parent, in one walk from the drive
  // root (a path of n names costs n steps); true when it exists after.
  bool ForceDirectories(const std::string& windows_path) const;
  // The same, telling `on_folder` of every folder it made (true) or could
  // not make (false; every folder below one that failed fails too), by its
  // Windows path with a trailing "\".
  using FolderMadeFn = std::function<void(const std::string& folder, bool made)>;
  bool ForceDirectories(const std::string& windows_path, const FolderMadeFn& on_folder) const;
  bool DeleteFile(const std::string& windows_path) const;
  // Size of a file, -1 when it cannot be read.
  int64_t FileSize(const std::string& windows_path) const;
  // Names of the subfolders of a folder (Windows-1250), hidden ones (a
  // leading '.') and names Windows-1250 cannot hold left out, sorted without
  // regard to case; at most max_count of them.
  std::vector<std::string> SubFolders(const std::string& windows_path,
                                      size_t max_count = 10000) const;

  // ---- space ----
  // The host file system that holds the drive's root folder.
  DiskSpace GetDriveSpace(char letter) const;
  // The host file system that holds the path (its deepest existing folder,
  // the drive root at least), which is where files written there go.
  DiskSpace GetDiskSpace(const std::string& windows_path) const;

 private:
  struct Parsed {
    char drive = 'C';
    std::vector<std::string> parts;  // Windows-1250 names, no "." or ".."
  };
  Parsed Parse(const std::string& windows_path) const;
  std::string Format(const Parsed& p) const;
  std::string HostOf(const Parsed& p) const;
  void MakeContents();

  std::string prefix_;
  std::string user_;
  std::map<char, std::string> drive_dirs_;  // letter -> Windows path
};

// Strict UTF-8 -> Windows-1250 of one host name: false when a character has
// no Windows-1250 form or the bytes are not UTF-8.
bool HostNameToCp1250(const std::string& utf8, std::string& cp1250);

}  // namespace platform
