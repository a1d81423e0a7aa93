/*
 * Maps the wizard's Windows-style paths onto host paths through a WindowsFileSystem and passes
 * temporary-path and disk-space queries on to it. When a mapped host path cannot be reached by
 * name, HostPath names it through an O_PATH descriptor on the drive's root folder, opened once per
 * drive letter and kept in drive_handles_ until the destructor closes it. CurrentFolder prefers
 * the Windows current folder; on failure it records the error and falls back to the host working
 * folder through held_folders_.
 */
#include "setup/wizard/wizard_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>

#include "platform/host_path.h"

namespace setup {

WizardSystem::WizardSystem(platform::WindowsFileSystem& files) : files_(files) {}

WizardSystem::~WizardSystem() {
  for (const auto& [letter, handle] : drive_handles_)
    if (handle >= 0) ::close(handle);
}

WizardSystem::StartFolder WizardSystem::CurrentFolder() const {
  StartFolder start;
  try {
    start.windows = files_.GetCurrentDir();
    start.host = HostPath(start.windows);
    return start;
  } catch (const std::exception& e) {
    // Both paths are cleared so that no half-built result survives the exception.
    start.windows.clear();
    start.host.clear();
    start.problem = e.what();
  }
  char current[PATH_MAX];
  if (::getcwd(current, sizeof current) != nullptr) {
    start.host = held_folders_.Reach(current);
    // An empty host path tells the caller that no usable folder was found.
    if (!platform::HostCanReach(start.host)) start.host.clear();
  }
  return start;
}

int WizardSystem::DriveFolderHandle(char letter, const std::string& drive_root) const {
  const auto found = drive_handles_.find(letter);
  if (found != drive_handles_.end()) return found->second;
  const int handle = ::open(drive_root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  // A failed open (-1) is cached too, so the drive is not tried again; callers check for a handle
  // below 0.
  drive_handles_[letter] = handle;
  return handle;
}

std::string WizardSystem::HostPath(const std::string& windows_path) const {
  if (windows_path.empty()) return {};
  const std::string host_name = files_.ToHostPath(windows_path);
  std::string host = platform::FromHostPath(host_name);
  if (!platform::HostCanReach(host)) {
    // Only the drive's own folder may be unnameable: the rest of the path
    // are Windows names. A name inside the drive that the program cannot
    // hold keeps the plain form, whose use reports that folder.
    const char letter = files_.ExpandFileName(windows_path)[0];
    const std::string root = files_.DriveRoot(letter);
    // The prefix must end on a separator: a root "/p/drive_d" matches "/p/drive_d/x" but not
    // "/p/drive_dx".
    const bool inside = !root.empty() && root != "/" &&
                        host_name.compare(0, root.size(), root) == 0 &&
                        (host_name.size() == root.size() || host_name[root.size()] == '/');
    const std::string inner = inside ? platform::FromHostPath(host_name.substr(root.size())) : "";
    const int handle = inside ? DriveFolderHandle(letter, root) : -1;
    if (handle >= 0 && platform::HostCanReach(inner))
      host = "/proc/self/fd/" + std::to_string(handle) + inner;
  }
  const char last = windows_path.back();
  // A folder path ending in "\" or "/" keeps a trailing "/" on the host side.
  if ((last == '\\' || last == '/') && (host.empty() || host.back() != '/')) host += '/';
  return host;
}

std::string WizardSystem::TempPath() const { return files_.TempPath(); }

platform::DiskSpace WizardSystem::DiskSpace(const std::string& windows_path) const {
  return files_.GetDiskSpace(windows_path);
}

}  // namespace setup
