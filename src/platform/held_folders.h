#pragma once
// Host paths whose folder names Windows-1250 cannot hold (a home or download
// folder named in Greek or Japanese) made reachable as program text: the
// folder is named through a handle kept open on it ("/proc/self/fd/N/..."),
// so that only the names below it, which the program can hold, are text.
#include <map>
#include <string>

namespace platform {

class HeldFolders {
 public:
  HeldFolders() = default;
  // Closes every handle: the paths handed out stop reaching their files.
  ~HeldFolders();
  HeldFolders(const HeldFolders&) = delete;
  HeldFolders& operator=(const HeldFolders&) = delete;

  // The host path (UTF-8) as program text that reaches the same file or
  // folder. A path the program can hold converts plainly. Otherwise the
  // deepest folder whose own name cannot be held is opened (once per folder)
  // and the path continues below its handle, keeping a trailing '/'. When
  // that folder cannot be opened (it does not exist yet) the plain
  // conversion is returned, whose use reports the folder.
  std::string Reach(const std::string& host_path);

 private:
  std::map<std::string, int> handles_;  // host folder -> O_PATH handle
};

}  // namespace platform
