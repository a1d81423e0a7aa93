#include "setup/package/staging_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "platform/host_path.h"
#include "setup/package/package_errors.h"

namespace setup {

namespace {

// Opens host_path as a new file: O_EXCL makes the kernel refuse any existing
// entry, links included, and O_NOFOLLOW keeps a link in the last place from
// being followed even where O_EXCL would not apply.
int OpenNew(const std::string& host_path) {
  return ::open(host_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string("\\/:\0", 4)) == std::string::npos;
}

StagingFolder::StagingFolder(const std::string& folder) {
  std::string absolute = folder;
  if (absolute.empty() || absolute.front() != '/') {
    std::string current = platform::GetCurrentDir();
    if (current.empty() || current.back() != '/') current += '/';
    absolute = current + absolute;
  }
  if (absolute.back() != '/') absolute += '/';
  folder_ = absolute;
}

std::string StagingFolder::PathOf(const std::string& name) const {
  if (!IsPlainFileName(name))
    throw EPackageError("The staging name \"" + name + "\" is not a plain file name");
  return folder_ + name;
}

std::string StagingFolder::CreateNew(const std::string& name) {
  const std::string path = PathOf(name);
  const std::string host = platform::ToHostPath(path);
  int fd = OpenNew(host);
  if (fd < 0 && errno == EEXIST) {
    // A file left by an earlier run of this user may go; anything else under
    // a staging name is not ours to touch.
    struct stat st {};
    if (lstat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
        unlink(host.c_str()) == 0)
      fd = OpenNew(host);
    else
      throw EPackageError("The staging file \"" + path + "\" exists and is not ours to replace");
  }
  if (fd < 0)
    throw EPackageError("Cannot create the staging file \"" + path + "\". " +
                        std::strerror(errno));
  ::close(fd);
  if (!Created(name)) created_.push_back(name);
  return path;
}

bool StagingFolder::Created(const std::string& name) const {
  return std::find(created_.begin(), created_.end(), name) != created_.end();
}

void StagingFolder::Remove(const std::string& name, std::ostream& errors) {
  const auto it = std::find(created_.begin(), created_.end(), name);
  if (it == created_.end()) return;
  const std::string path = folder_ + name;
  if (unlink(platform::ToHostPath(path).c_str()) != 0 && errno != ENOENT) {
    errors << "setup: cannot delete \"" << path << "\": " << std::strerror(errno) << '\n';
    return;
  }
  created_.erase(it);
}

bool StagingFolder::RemoveAll(std::ostream& errors) {
  const std::vector<std::string> names = created_;
  for (const std::string& name : names) Remove(name, errors);
  return created_.empty();
}

}  // namespace setup
