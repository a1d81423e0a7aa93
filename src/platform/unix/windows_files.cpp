// Folder and file operations of WindowsFileSystem: every one maps its Windows
// path first and works on the host path it names.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>

#include "platform/cp1250.h"
#include "platform/directory_reader.h"
#include "platform/errors.h"
#include "platform/folder_walk.h"
#include "platform/windows_paths.h"

namespace platform {
namespace {

// stat follows symbolic links, so a link to a folder or file is judged by its target.
bool StatHost(const std::string& host, struct stat& st) { return stat(host.c_str(), &st) == 0; }

DiskSpace SpaceOf(const std::string& host) {
  struct statvfs vfs {};
  // An empty host path, which is what DriveRoot gives for a missing drive, yields a default
  // DiskSpace.
  if (host.empty() || statvfs(host.c_str(), &vfs) != 0) return {};
  DiskSpace space;
  // f_bavail counts the blocks free to unprivileged users; for example 1000 blocks of 4096 bytes
  // gives 4,096,000 free bytes.
  space.free_bytes = static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
  space.total_bytes = static_cast<int64_t>(vfs.f_blocks) * static_cast<int64_t>(vfs.f_frsize);
  return space;
}

}  // namespace

bool WindowsFileSystem::DirectoryExists(const std::string& windows_path) const {
  // Parse and the mapping throw EInOutError for bad or unmappable paths, and these four queries
  // turn that into a plain negative answer.
  try {
    struct stat st {};
    return StatHost(ToHostPath(windows_path), st) && S_ISDIR(st.st_mode);
  } catch (const EInOutError&) {
    return false;
  }
}

bool WindowsFileSystem::FileExists(const std::string& windows_path) const {
  try {
    struct stat st {};
    return StatHost(ToHostPath(windows_path), st) && S_ISREG(st.st_mode);
  } catch (const EInOutError&) {
    return false;
  }
}

bool WindowsFileSystem::CreateDir(const std::string& windows_path) const {
  try {
    // Fails when the name exists already or when its parent folder is missing.
    return mkdir(ToHostPath(windows_path).c_str(), 0777) == 0;
  } catch (const EInOutError&) {
    return false;
  }
}

bool WindowsFileSystem::ForceDirectories(const std::string& windows_path) const {
  return ForceDirectories(windows_path, {});
}

bool WindowsFileSystem::ForceDirectories(const std::string& windows_path,
                                         const FolderMadeFn& on_folder) const {
  Parsed full;
  try {
    full = Parse(windows_path);
  } catch (const EInOutError&) {
    return false;
  }
  // One walk down, making what is missing: a deep folder costs as many
  // steps as it has names, never a walk from the root per level.
  FolderWalk walk(DriveRoot(full.drive));
  // The folder is kept in Windows form with a trailing backslash so that on_folder is given
  // "C:\a\" and then "C:\a\b\".
  std::string folder = std::string(1, full.drive) + ":\\";
  for (const std::string& part : full.parts) {
    folder += part + "\\";
    walk.Step(part, true);
    // The callback runs for each folder made here and for each part that could not be entered. For
    // "C:\a\b" with a present and b made, it runs once with "C:\a\b\" and true. Once a step fails,
    // the walk has no folder, so every later part reports false.
    if (on_folder && (walk.Made() || !walk.InFolder())) on_folder(folder, walk.InFolder());
  }
  return walk.InFolder();
}

bool WindowsFileSystem::DeleteFile(const std::string& windows_path) const {
  try {
    const std::string host = ToHostPath(windows_path);
    struct stat st {};
    // lstat means a link to a folder is removed as a link, while a real folder is refused.
    if (lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return unlink(host.c_str()) == 0;
  } catch (const EInOutError&) {
    return false;
  }
}

int64_t WindowsFileSystem::FileSize(const std::string& windows_path) const {
  try {
    struct stat st {};
    if (!StatHost(ToHostPath(windows_path), st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
  } catch (const EInOutError&) {
    return -1;
  }
}

std::vector<std::string> WindowsFileSystem::SubFolders(const std::string& windows_path,
                                                       size_t max_count) const {
  std::vector<std::string> names;
  const std::string host = ToHostPath(windows_path);
  DirectoryReader folder(host);
  if (!folder.IsOpen()) throw EInOutError("Cannot read the folder \"" + windows_path + "\"");
  std::string entry;
  // The count limit applies in folder order before sorting, so with many folders the names
  // returned depend on that order.
  while (names.size() < max_count && folder.Next(entry)) {
    // Entries whose names begin with a dot are skipped, including ".", ".." and hidden folders.
    if (entry.empty() || entry[0] == '.') continue;
    struct stat st {};
    if (!StatHost(host == "/" ? "/" + entry : host + "/" + entry, st) || !S_ISDIR(st.st_mode))
      continue;
    std::string name;
    // Names that do not survive a round trip into CP1250, or that hold characters Windows forbids,
    // are left out.
    if (!HostNameToCp1250(entry, name) ||
        name.find_first_of("<>:\"|?*\\") != std::string::npos)
      continue;
    names.push_back(std::move(name));
  }
  // Sorting is by case-folded name, with byte order breaking ties, so "ABC" comes before "abc" and
  // both come before "abd".
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string fa = FoldCp1250(a), fb = FoldCp1250(b);
    return fa != fb ? fa < fb : a < b;
  });
  return names;
}

DiskSpace WindowsFileSystem::GetDriveSpace(char letter) const { return SpaceOf(DriveRoot(letter)); }

DiskSpace WindowsFileSystem::GetDiskSpace(const std::string& windows_path) const {
  try {
    const Parsed p = Parse(windows_path);
    // The deepest folder of the path that exists, found in one walk down.
    FolderWalk walk(DriveRoot(p.drive));
    // The walk starts at the drive root, so a path of which no folder exists reports the drive
    // root's space.
    std::string deepest = walk.HostPath();
    for (const std::string& part : p.parts) {
      walk.Step(part);
      if (!walk.InFolder()) break;
      deepest = walk.HostPath();
    }
    return SpaceOf(deepest);
  } catch (const EInOutError&) {
    return {};
  }
}

}  // namespace platform
