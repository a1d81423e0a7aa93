#pragma once
// Reading the names in a host folder. The reader owns the open folder handle
// and closes it however the reading ends, an exception included.
#include <cstddef>
#include <string>

namespace platform {

class DirectoryReader {
 public:
  // At most this many entries are read from one folder.
  static constexpr size_t kMaxEntries = 1000000;

  // Opens the folder at `host_path` (UTF-8); IsOpen() tells whether it could.
  explicit DirectoryReader(const std::string& host_path, size_t max_entries = kMaxEntries);
  // Opens the folder an open handle (O_PATH will do) stands for; the handle
  // stays the caller's.
  DirectoryReader(int folder_handle, size_t max_entries);
  ~DirectoryReader();
  DirectoryReader(const DirectoryReader&) = delete;
  DirectoryReader& operator=(const DirectoryReader&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  // The next entry's name ("." and ".." left out); false at the end, after
  // max_entries entries, or when the folder could not be opened.
  bool Next(std::string& name);

 private:
  void* handle_ = nullptr;  // the DIR of <dirent.h>
  size_t left_;
};

}  // namespace platform
