/*
 * Walks and changes folders relative to an open folder descriptor without following symbolic links
 * at any step. OpenFolder gives the starting handle, StepsOf cuts a relative path into plain
 * names, and OpenBeneath opens those names one by one. The other calls create, inspect, list or
 * remove a single name inside an open folder. Where a link, or a file that has more than one name,
 * sits at a name to be made or written, only that name is unlinked and the attempt is repeated, at
 * most kReplaceAttempts times. Errors come back through the std::error_code argument.
 */
#include "platform/beneath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// A name swapped back for a link each time it is replaced cannot keep the
// replacement going for ever.
constexpr int kReplaceAttempts = 8;

// O_NOFOLLOW makes opening a link fail and O_DIRECTORY makes opening anything but a folder fail,
// so a step can only land on a real folder.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// This must run straight after the failing call, before anything else can change errno.
std::error_code Errno() { return {errno, std::generic_category()}; }

// A plain name is a single entry: not empty, not "." or "..", and with no slash, so it cannot
// climb out of or reach past the folder it is used in.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Opens the folder `name` in `parent` without following a link; ELOOP (not
// ENOTDIR) tells a link, so callers can name it.
int OpenStep(int parent, const std::string& name) {
  const int fd = ::openat(parent, name.c_str(), kFolderFlags);
  // Any failure other than ENOTDIR passes through unchanged. ENOTDIR is checked again without
  // following links, so a link reports ELOOP and anything else stays ENOTDIR.
  if (fd >= 0 || errno != ENOTDIR) return fd;
  struct stat st {};
  if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
    errno = ELOOP;
  else
    errno = ENOTDIR;
  return -1;
}

}  // namespace

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) ::close(fd_);
}

// The handle already held is closed before taking over the other's, and the other is left at -1,
// so only one of them closes the descriptor.
FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FolderHandle OpenFolder(const std::filesystem::path& host_folder, std::error_code& ec) {
  ec.clear();
  // This first open follows links within host_folder itself; only the steps below it are opened
  // without following.
  const int fd = ::open(host_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ec = Errno();
  return FolderHandle(fd);
}

std::vector<std::string> StepsOf(const std::filesystem::path& relative, std::error_code& ec) {
  ec.clear();
  std::vector<std::string> steps;
  if (relative.is_absolute()) {
    ec = std::make_error_code(std::errc::invalid_argument);
    return {};
  }
  for (const auto& part : relative) {
    const std::string name = part.string();
    // Empty parts are skipped, while a "." or ".." part rejects the whole path with an empty
    // result.
    if (name.empty()) continue;  // a trailing separator
    if (!PlainName(name)) {
      ec = std::make_error_code(std::errc::invalid_argument);
      return {};
    }
    steps.push_back(name);
  }
  return steps;
}

EntryType EntryTypeBeneath(const FolderHandle& folder, const std::string& name,
                           std::error_code& ec) {
  ec.clear();
  struct stat st {};
  if (::fstatat(folder.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return EntryType::Missing;
    ec = Errno();
    return EntryType::Other;
  }
  if (S_ISLNK(st.st_mode)) return EntryType::Link;
  if (S_ISDIR(st.st_mode)) return EntryType::Folder;
  if (S_ISREG(st.st_mode)) return EntryType::File;
  return EntryType::Other;
}

FolderHandle OpenBeneath(const FolderHandle& root, const std::vector<std::string>& steps,
                         std::error_code& ec) {
  ec.clear();
  // The root itself, as a handle of its own that the caller may close.
  FolderHandle current(::openat(root.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!current.IsOpen()) {
    ec = Errno();
    return {};
  }
  for (const std::string& step : steps) {
    if (!PlainName(step)) {
      ec = std::make_error_code(std::errc::invalid_argument);
      return {};
    }
    // Moving next into current closes the previous step's descriptor, so at most two descriptors
    // are open at once.
    FolderHandle next(OpenStep(current.Fd(), step));
    if (!next.IsOpen()) {
      ec = Errno();
      return {};
    }
    current = std::move(next);
  }
  return current;
}

FolderHandle MakeFolderBeneath(const FolderHandle& parent, const std::string& name, bool& made,
                               std::error_code& ec) {
  ec.clear();
  made = false;
  if (!PlainName(name)) {
    ec = std::make_error_code(std::errc::invalid_argument);
    return {};
  }
  // Each pass either opens the folder, removes a link standing at the name, or creates the folder;
  // the following pass then tries the open again.
  for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
    const int fd = OpenStep(parent.Fd(), name);
    if (fd >= 0) return FolderHandle(fd);
    // unlinkat with flags 0 removes the link itself and never its target, and the link having
    // already vanished (ENOENT) is accepted.
    if (errno == ELOOP) {
      // A link stands where the folder goes: only the link is removed.
      if (::unlinkat(parent.Fd(), name.c_str(), 0) != 0 && errno != ENOENT) break;
    } else if (errno != ENOENT) {
      break;
    }
    // EEXIST means something appeared at the name in the meantime, and the next pass opens or
    // examines it; made is set only when this call's mkdirat succeeds.
    if (::mkdirat(parent.Fd(), name.c_str(), 0777) == 0) {
      made = true;
    } else if (errno != EEXIST) {
      break;
    }
  }
  // A break leaves errno holding the failing call's value, and when the attempts run out errno
  // still holds an earlier failure; only an errno of 0 gives the too-many-links code.
  ec = errno != 0 ? Errno() : std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return {};
}

int OpenFileForWritingBeneath(const FolderHandle& folder, const std::string& name, mode_t mode,
                              std::error_code& ec) {
  ec.clear();
  if (!PlainName(name)) {
    ec = std::make_error_code(std::errc::invalid_argument);
    return -1;
  }
  for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
    // A FIFO planted at the name must not hold the open; O_NONBLOCK is
    // cleared once the name proves to be a plain file.
    const int fd = ::openat(folder.Fd(), name.c_str(),
                            O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    // ELOOP here means a link holds the name; any other error, such as EISDIR for a folder opened
    // read-write, is returned as it is.
    if (fd < 0) {
      if (errno != ELOOP) {
        ec = Errno();
        return -1;
      }
      // A link at the name: the name goes, never what it points at.
      if (::unlinkat(folder.Fd(), name.c_str(), 0) != 0 && errno != ENOENT) {
        ec = Errno();
        return -1;
      }
      continue;
    }
    struct stat st {};
    // fstat on the descriptor checks the object actually opened, not whatever the name refers to
    // by now.
    if (::fstat(fd, &st) != 0) {
      ec = Errno();
      ::close(fd);
      return -1;
    }
    // A FIFO, device or socket reached through the nonblocking open is refused here, and a folder
    // gets an error code of its own.
    if (!S_ISREG(st.st_mode)) {
      ::close(fd);
      ec = std::make_error_code(S_ISDIR(st.st_mode) ? std::errc::is_a_directory
                                                    : std::errc::invalid_argument);
      return -1;
    }
    // After the unlink, the next pass creates a fresh file at the name through O_CREAT, and the
    // other names keep the old content unchanged.
    if (st.st_nlink > 1) {
      // Another name shares these bytes: this name gets a file of its own.
      ::close(fd);
      if (::unlinkat(folder.Fd(), name.c_str(), 0) != 0 && errno != ENOENT) {
        ec = Errno();
        return -1;
      }
      continue;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // If F_GETFL fails, the descriptor is returned with O_NONBLOCK still set.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
  }
  // This is reached only after every attempt found either a link or a file with more than one
  // name.
  ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return -1;
}

std::vector<std::string> NamesIn(const FolderHandle& folder, size_t max_names,
                                 std::error_code& ec) {
  ec.clear();
  std::vector<std::string> names;
  // fdopendir takes over the descriptor it is given and reads through it, so a fresh descriptor
  // from "." leaves the caller's handle untouched.
  const int fd = ::openat(folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    ec = Errno();
    return names;
  }
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ec = Errno();
    ::close(fd);
    return names;
  }
  // Stops after max_names names, not counting "." and ".."; a max_names of 0 returns an empty list
  // without reading.
  while (names.size() < max_names) {
    // readdir returns null both at the end of the folder and on error, and only setting errno to 0
    // beforehand tells the two apart.
    errno = 0;
    const dirent* e = ::readdir(dir);
    if (e == nullptr) {
      if (errno != 0) ec = Errno();
      break;
    }
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool RemoveBeneath(const FolderHandle& folder, const std::string& name, bool as_folder,
                   std::error_code& ec) {
  ec.clear();
  if (!PlainName(name)) {
    ec = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  // as_folder selects AT_REMOVEDIR, which removes only an empty folder; with flags 0, a link is
  // removed rather than its target.
  if (::unlinkat(folder.Fd(), name.c_str(), as_folder ? AT_REMOVEDIR : 0) == 0) return true;
  ec = Errno();
  return false;
}

}  // namespace platform
