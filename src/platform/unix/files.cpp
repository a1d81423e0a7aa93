/*
 * Wraps host file-system calls for paths in the program's own text form. Each query first checks
 * HostCanReach and maps the path with ToHostPath, and it reports failure as false, -1 or an empty
 * string. The calls that read, write or change permissions throw EInOutError instead, naming the
 * path through PathForMessage. ExecutablePath and GetCurrentDir turn host results back with
 * FromHostPath, while ReachableExecutablePath gives the raw link to HeldFolders::Reach. The
 * path-splitting helpers look only at '/'.
 */
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "platform/held_folders.h"
#include "platform/host_path.h"

namespace platform {

std::string ExecutablePath() {
  char buf[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length n; an
  // error or an empty result gives an empty string.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return FromHostPath(std::string(buf, static_cast<size_t>(n)));
}

std::string ReachableExecutablePath(HeldFolders& held) {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  // Unlike ExecutablePath, the host path is not converted here but handed to HeldFolders::Reach,
  // which may answer with a /proc/self/fd form when a name in it cannot be reached directly.
  return held.Reach(std::string(buf, static_cast<size_t>(n)));
}

std::string ExtractFilePath(const std::string& path) {
  const auto pos = path.find_last_of('/');
  // The trailing slash is kept: "a/b/c.txt" gives "a/b/", and a path with no slash gives "".
  return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string ExtractFileName(const std::string& path) {
  const auto pos = path.find_last_of('/');
  // "a/b/c.txt" gives "c.txt", "a/b/" gives "", and a path with no slash comes back whole.
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string IncludeTrailingDelimiter(const std::string& path) {
  // An empty path becomes "/", and a path that already ends in a slash gets no second one.
  if (!path.empty() && path.back() == '/') return path;
  return path + '/';
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to a regular file counts, while folders, devices and dangling
  // links give false.
  return HostCanReach(path) && stat(ToHostPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  // The empty path is refused before any host call.
  return !path.empty() && HostCanReach(path) && stat(ToHostPath(path).c_str(), &st) == 0 &&
         S_ISDIR(st.st_mode);
}

bool DirectoryReadOnly(const std::string& path) {
  if (!DirectoryExists(path)) return false;
  // access succeeding means the folder is writable, so it is not read-only; only the three
  // permission-like errno values count as read-only, and any other failure gives false.
  if (access(ToHostPath(path).c_str(), W_OK) == 0) return false;
  return errno == EACCES || errno == EROFS || errno == EPERM;
}

bool CreateDir(const std::string& path) {
  // Fails when the name already exists or its parent folder is missing; the 0777 mode is further
  // narrowed by the process umask.
  return HostCanReach(path) && mkdir(ToHostPath(path).c_str(), 0777) == 0;
}

bool ForceDirectories(const std::string& path) {
  if (!HostCanReach(path)) return false;
  // Trailing slashes are stripped below, but a lone "/" keeps its size of 1 and stays as it is.
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return false;
  if (DirectoryExists(p)) return true;
  const std::string parent = ExtractFilePath(p);
  // Parents are made first, recursively: "/a/b/" becomes "/a/b" with parent "/a/", which becomes
  // "/a" with parent "/" that already exists. A relative "a" has parent "", so no recursion
  // happens, and the parent != p test stops a self-call.
  if (!parent.empty() && parent != p && !ForceDirectories(parent)) return false;
  // If mkdir fails because another process made the folder meanwhile, the folder still counts as
  // present.
  return CreateDir(p) || DirectoryExists(p);
}

bool DeleteFile(const std::string& path) {
  return HostCanReach(path) && unlink(ToHostPath(path).c_str()) == 0;
}

int64_t FileSize(const std::string& path) {
  struct stat st {};
  // Missing, unreachable and non-regular paths (folders included) all give -1, so 0 means an empty
  // regular file.
  if (!HostCanReach(path) || stat(ToHostPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return -1;
  return static_cast<int64_t>(st.st_size);
}

std::string GetCurrentDir() {
  char buf[PATH_MAX];
  // getcwd fails, for example when the path does not fit PATH_MAX, and this gives an empty string
  // rather than throwing.
  if (!getcwd(buf, sizeof buf)) return {};
  return FromHostPath(buf);
}

bool SetCurrentDir(const std::string& path) {
  return HostCanReach(path) && chdir(ToHostPath(path).c_str()) == 0;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(ToHostPath(path), std::ios::binary);
  // Opening goes straight to ToHostPath without HostCanReach, so an unreachable path shows up here
  // as a failed open.
  if (!in) throw EInOutError("Cannot open file \"" + PathForMessage(path) + "\"");
  std::ostringstream ss;
  ss << in.rdbuf();
  // Only bad() counts as a read error; an empty file copies nothing and returns "".
  if (in.bad()) throw EInOutError("Read error on file \"" + PathForMessage(path) + "\"");
  return ss.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  // trunc empties an existing file before writing, so a write that fails leaves a shortened file
  // behind.
  std::ofstream out(ToHostPath(path), std::ios::binary | std::ios::trunc);
  if (!out) throw EInOutError("Cannot create file \"" + PathForMessage(path) + "\"");
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The flush comes before the check, so an error in writing out the buffered bytes is reported
  // here and not lost in the destructor.
  out.flush();
  if (!out) throw EInOutError("Write error on file \"" + PathForMessage(path) + "\"");
}

uint32_t FilePermissions(const std::string& path) {
  struct stat st {};
  // lstat reports a symbolic link's own mode, not that of its target.
  if (lstat(ToHostPath(path).c_str(), &st) != 0)
    throw EInOutError("Cannot read the permissions of \"" + PathForMessage(path) + "\"");
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
  // file-type bits.
  return static_cast<uint32_t>(st.st_mode & 07777);
}

void SetFilePermissions(const std::string& path, uint32_t bits) {
  if (chmod(ToHostPath(path).c_str(), static_cast<mode_t>(bits & 07777)) != 0)
    throw EInOutError("Cannot set the permissions of \"" + PathForMessage(path) + "\"");
}

}  // namespace platform
