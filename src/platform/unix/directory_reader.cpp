/*
 * Reads the names in a folder one at a time, opened either by host path or from an open folder
 * descriptor, and stops once max_entries entries have been read.
 */
#include "platform/directory_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace platform {

DirectoryReader::DirectoryReader(const std::string& host_path, size_t max_entries)
    : handle_(opendir(host_path.c_str())), left_(max_entries) {}

// A failure in openat or fdopendir leaves handle_ null, so Next returns false at once instead of
// raising.
DirectoryReader::DirectoryReader(int folder_handle, size_t max_entries) : left_(max_entries) {
  const int fd = openat(folder_handle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  handle_ = fdopendir(fd);
  if (!handle_) close(fd);
}

DirectoryReader::~DirectoryReader() {
  if (handle_) closedir(static_cast<DIR*>(handle_));
}

bool DirectoryReader::Next(std::string& name) {
  if (!handle_) return false;
  while (left_ > 0) {
    const dirent* e = readdir(static_cast<DIR*>(handle_));
    if (!e) return false;
    // left_ counts every entry read, "." and ".." included, so a limit of 2 may yield no names at
    // all.
    --left_;
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    name = e->d_name;
    return true;
  }
  return false;
}

}  // namespace platform
