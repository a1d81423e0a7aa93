/*
 * Turns host paths into text the program can reach, even when some folder name in the path cannot
 * be reached directly. The folder up to the deepest such name is opened once as an O_PATH handle
 * and cached in handles_ by its host path. The result is /proc/self/fd/<handle> followed by the
 * rest of the path. Every handle stays open until the HeldFolders is destroyed.
 */
#include "platform/held_folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>

#include "platform/host_path.h"

namespace platform {

HeldFolders::~HeldFolders() {
  for (const auto& [folder, handle] : handles_) ::close(handle);
}

std::string HeldFolders::Reach(const std::string& host_path) {
  const std::string text = FromHostPath(host_path);
  // A path that is reachable as text is returned converted; no handle is opened for it.
  if (HostCanReach(text) || host_path.empty()) return text;
  if (host_path[0] != '/') {
    // Relative to the current folder: the same path from the root.
    char current[PATH_MAX];
    if (!::getcwd(current, sizeof current)) return text;
    // When the current folder is "/", current[1] is the terminating zero, so "x" becomes "/x"
    // rather than "//x".
    const std::string absolute = std::string(current) + (current[1] ? "/" : "") + host_path;
    return Reach(absolute);
  }
  // The end of the deepest name that cannot be held: the folder ends there.
  size_t folder_end = 0;
  for (size_t start = 1; start <= host_path.size();) {
    size_t end = host_path.find('/', start);
    if (end == std::string::npos) end = host_path.size();
    // Every name is tested and folder_end moves to the end of the last failing one. With "/a/X/c"
    // where only X fails, the folder is "/a/X" and the rest "/c"; if the last name fails, the
    // whole path becomes the folder.
    if (!HostCanReach(FromHostPath(host_path.substr(start, end - start)))) folder_end = end;
    start = end + 1;
  }
  const std::string folder = host_path.substr(0, folder_end);
  auto found = handles_.find(folder);
  if (found == handles_.end()) {
    const int handle = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // If the folder cannot be opened, the unreachable text form is returned unchanged.
    if (handle < 0) return text;
    found = handles_.emplace(folder, handle).first;
  }
  return "/proc/self/fd/" + std::to_string(found->second) +
         FromHostPath(host_path.substr(folder_end));
}

}  // namespace platform
