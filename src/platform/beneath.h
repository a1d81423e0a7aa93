#pragma once
// Files and folders reached beneath a folder that is already open, one name
// at a time, never through a symbolic link. A path is checked and then used
// by name leaves a gap in which a step can be swapped for a link; here every
// step is opened relative to the descriptor of the one above it with
// O_NOFOLLOW, so what is written or removed is what lies inside the folder
// the caller opened, whatever happens to the names meanwhile.
//
// Host names are UTF-8. Failures come back as error codes (ELOOP for a step
// that is a link, ENOTDIR for one that is no folder), so callers that report
// per name and callers that raise EInOutError can both use them.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

// An open folder, closed when the handle goes.
class FolderHandle {
 public:
  FolderHandle() = default;
  explicit FolderHandle(int fd) : fd_(fd) {}
  ~FolderHandle();
  FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// What lies at a name, the name itself not followed.
enum class EntryType { Missing, File, Folder, Link, Other };

// Opens a host folder by its whole path, links followed: a root the caller
// trusts (a drive's root, the folder the user chose, the user's own
// folders).
FolderHandle OpenFolder(const std::filesystem::path& host_folder, std::error_code& ec);

// The names of a relative host path, in order ("a/b/c" gives a, b, c); an
// absolute path, a "." or ".." step gives ec EINVAL.
std::vector<std::string> StepsOf(const std::filesystem::path& relative, std::error_code& ec);

// What lies at `name` in `folder`.
EntryType EntryTypeBeneath(const FolderHandle& folder, const std::string& name,
                           std::error_code& ec);

// Opens the folder `steps` below `root`, each step with O_NOFOLLOW: a step
// that is a link gives ELOOP, one that is missing ENOENT.
FolderHandle OpenBeneath(const FolderHandle& root, const std::vector<std::string>& steps,
                         std::error_code& ec);

// Opens the folder `name` in `parent`, making it when missing; a link at the
// name is removed and a real folder made in its place (the link's target is
// never entered). `made` tells whether a folder was made. A file at the name
// gives ENOTDIR.
FolderHandle MakeFolderBeneath(const FolderHandle& parent, const std::string& name, bool& made,
                               std::error_code& ec);

// Opens `name` in `folder` for reading and writing, making it (with `mode`,
// less the umask) when missing; the file is not emptied. A link at the name
// is removed and a new file made in its place, as is a file with other hard
// links, so the bytes written never reach another file. A folder or a device
// at the name gives EISDIR or EINVAL. Returns the descriptor, -1 on failure.
int OpenFileForWritingBeneath(const FolderHandle& folder, const std::string& name, mode_t mode,
                              std::error_code& ec);

// The names in `folder` ("." and ".." left out), at most `max_names`.
std::vector<std::string> NamesIn(const FolderHandle& folder, size_t max_names,
                                 std::error_code& ec);

// Removes `name` from `folder`: a file or a link as a name (unlinkat), or,
// when `as_folder`, an empty folder (ENOTEMPTY when it is not).
bool RemoveBeneath(const FolderHandle& folder, const std::string& name, bool as_folder,
                   std::error_code& ec);

}  // namespace platform
