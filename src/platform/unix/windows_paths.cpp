/*
 * Maps Windows-style paths onto folders below a host prefix. Letters A to Y map to prefix/drive_x
 * folders, with the lower-case one tried first, and Z maps to the host root. Parse turns a Windows
 * path into a drive and checked name parts, resolving relative forms against a per-drive current
 * folder kept in drive_dirs_. HostOf then walks those parts from the drive root with FolderWalk,
 * and ToWindowsPath goes the other way by choosing the drive whose root is the longest leading
 * match. MakePrefix builds the C: system folders and, when no registry file exists yet, a user
 * profile.
 */
#include "platform/windows_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "platform/cp1250.h"
#include "platform/directory_reader.h"
#include "platform/folder_walk.h"
#include "platform/errors.h"
#include "platform/registry.h"

namespace platform {
namespace {

// Checked first in Parse, before any splitting.
constexpr size_t kMaxPathLength = 4096;  // longer Windows paths are refused
// Entries looked at in a folder when searching it for drives or for a name
// that differs only in case.
constexpr size_t kMaxScannedEntries = 100000;

// Either slash separates names in a Windows path.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsHostDir(const std::string& host) {
  struct stat st {};
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HostEntryExists(const std::string& host) {
  struct stat st {};
  // lstat, so a dangling symbolic link still counts as an existing entry.
  return lstat(host.c_str(), &st) == 0;
}

std::string JoinHost(const std::string& folder, const std::string& name) {
  // This avoids "//name" when the folder is the root.
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The parts of a host path, with "." dropped and ".." taking off the part
// before it (never above the root).
std::vector<std::string> SplitHost(const std::string& path) {
  // The splitting is purely textual and does not look at links: "/a/./b/../c" gives ["a","c"], and
  // "/../x" gives ["x"].
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    i = j + 1;
  }
  return parts;
}

std::string RealOrSame(const std::string& host) {
  char buf[PATH_MAX];
  // realpath resolves links, "." and ".."; it fails on a path that does not exist yet, which is
  // then kept as given.
  if (realpath(host.c_str(), buf)) return buf;
  return host;
}

bool MakeHostDirs(const std::string& host) {
  std::string built;
  for (const std::string& part : SplitHost(host)) {
    built += "/" + part;
    // The second IsHostDir accepts a folder another process made after the first check; an
    // existing file with the same name makes the whole call fail.
    if (!IsHostDir(built) && mkdir(built.c_str(), 0777) != 0 && !IsHostDir(built)) return false;
  }
  return IsHostDir(host);
}

// Characters Windows does not allow in a name.
bool ValidWindowsName(const std::string& name) {
  if (name.empty()) return false;
  // Names made only of dots are refused, since they would mean the current or parent folder.
  if (name.find_first_not_of('.') == std::string::npos) return false;  // ".", "..", "..."
  for (unsigned char c : name) {
    // Control characters below 0x20 are refused along with the punctuation Windows forbids.
    if (c < 0x20) return false;
    if (std::string_view("<>:\"|?*\\/").find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  }
  return true;
}

std::string HostUserName() {
  // USER is preferred when set and non-empty; otherwise the password entry of the real user id is
  // used, and "" when neither is available.
  if (const char* u = std::getenv("USER"); u && *u) return u;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return pw->pw_name;
  return {};
}

}  // namespace

bool HostNameToCp1250(const std::string& utf8, std::string& cp1250) {
  std::string converted = Utf8ToCp1250(utf8);
  // Converting back must give the same bytes; a UTF-8 name with characters CP1250 lacks fails the
  // test, and cp1250 is then left untouched.
  if (Cp1250ToUtf8(converted) != utf8) return false;
  cp1250 = std::move(converted);
  return true;
}

std::string DefaultPrefixFolder() {
  // The prefix comes from PAKSET_PREFIX, then XDG_DATA_HOME/pakset, then HOME/.local/share/pakset;
  // empty variables are skipped.
  if (const char* p = std::getenv("PAKSET_PREFIX"); p && *p) return p;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/pakset";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/pakset";
  throw EInOutError("No prefix folder: set PAKSET_PREFIX, XDG_DATA_HOME or HOME");
}

WindowsFileSystem::WindowsFileSystem(const std::string& prefix_folder, PrefixMaking making) {
  if (prefix_folder.empty()) throw EInOutError("Empty prefix folder");
  std::string absolute = prefix_folder;
  if (absolute[0] != '/') {
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) throw EInOutError("Cannot read the current folder");
    // A relative prefix is fixed against the current folder now, so a later chdir does not move
    // it.
    absolute = JoinHost(buf, absolute);
  }
  // A prefix that does not exist yet stays unresolved here and is resolved again after MakePrefix
  // has made it.
  prefix_ = RealOrSame(absolute);
  const std::string host_user = HostUserName();
  // If the host user name cannot be a Windows name, the profile is made under "user".
  if (!HostNameToCp1250(host_user, user_) || !ValidWindowsName(user_)) user_ = "user";
  // With any other making choice the folders are not touched until MakePrefix is called.
  if (making == PrefixMaking::Now) MakePrefix();
}

void WindowsFileSystem::MakePrefix() {
  if (!MakeHostDirs(prefix_))
    throw EInOutError("Cannot create the prefix folder \"" + Utf8ToCp1250(prefix_) + "\"");
  prefix_ = RealOrSame(prefix_);
  MakeContents();
}

WindowsFileSystem WindowsFileSystem::FromEnvironment() {
  return WindowsFileSystem(DefaultPrefixFolder());
}

void WindowsFileSystem::MakeContents() {
  // Making drive_c first matters: ToHostPath below needs DriveRoot('C') to find that folder.
  const std::string system32 = prefix_ + "/drive_c/Windows/System32";
  if (!MakeHostDirs(system32))
    throw EInOutError("Cannot create \"" + Utf8ToCp1250(system32) + "\"");
  CurrentUserRegistry registry(*this);
  // An existing registry file marks the profile as made, so a later start neither makes the
  // folders again nor overwrites the stored values.
  if (HostEntryExists(registry.FileName())) return;
  // A new profile, as Windows makes one for a new user.
  const std::string profile = "C:\\Users\\" + user_ + "\\";
  const std::string programs = profile + "Start Menu\\Programs";
  const std::string desktop = profile + "Desktop";
  for (const std::string& folder : {programs, desktop})
    if (!MakeHostDirs(ToHostPath(folder)))
      throw EInOutError("Cannot create \"" + folder + "\"");
  // The registry is written only after both folders exist, so if making them throws, no registry
  // file appears and the next start tries again.
  registry.WriteString(CurrentUserRegistry::kShellFoldersKey, "Programs", programs);
  registry.WriteString(CurrentUserRegistry::kShellFoldersKey, "Desktop", desktop);
}

std::vector<char> WindowsFileSystem::Drives() const {
  // C is always listed first, even without a drive_c folder, and Z is always last.
  std::vector<char> drives{'C'};
  DirectoryReader prefix(prefix_, kMaxScannedEntries);
  std::string name;
  while (prefix.Next(name)) {
    // Only names of exactly "drive_" plus one character are looked at.
    if (name.size() != 7 || name.compare(0, 6, "drive_") != 0) continue;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[6])));
    // C and Z are skipped because they are placed by hand; upper and lower case map to the same
    // letter, and duplicates are dropped below.
    if (letter < 'A' || letter > 'Z' || letter == 'C' || letter == 'Z') continue;
    if (!IsHostDir(prefix_ + "/" + name)) continue;
    if (std::find(drives.begin(), drives.end(), letter) == drives.end()) drives.push_back(letter);
  }
  // Only the letters after C are sorted, so C stays first.
  std::sort(drives.begin() + 1, drives.end());
  drives.push_back('Z');
  return drives;
}

bool WindowsFileSystem::DriveExists(char letter) const { return !DriveRoot(letter).empty(); }

std::string WindowsFileSystem::DriveRoot(char letter) const {
  const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  // Z is the host root, with no folder below the prefix.
  if (up == 'Z') return "/";
  if (up < 'A' || up > 'Y') return {};
  const char low = static_cast<char>(std::tolower(static_cast<unsigned char>(up)));
  // When both drive_x and drive_X exist, the lower-case one wins.
  for (char c : {low, up}) {
    const std::string root = prefix_ + "/drive_" + c;
    if (IsHostDir(root)) return RealOrSame(root);
  }
  return {};
}

WindowsFileSystem::Parsed WindowsFileSystem::Parse(const std::string& windows_path) const {
  if (windows_path.empty()) throw EInOutError("Empty path");
  if (windows_path.size() > kMaxPathLength) throw EInOutError("Path too long");
  // An embedded NUL is refused, since the host calls would cut the path at it.
  if (windows_path.find('\0') != std::string::npos) throw EInOutError("Invalid path");
  Parsed p;
  std::string rest;
  const bool has_drive = windows_path.size() >= 2 && windows_path[1] == ':' &&
                         std::isalpha(static_cast<unsigned char>(windows_path[0]));
  if (has_drive) {
    p.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(windows_path[0])));
    rest = windows_path.substr(2);
    // "D:foo" is relative to D's current folder, and "D:" alone is that folder itself.
    if (rest.empty() || !IsSeparator(rest[0])) {
      // Relative to the drive's current folder.
      Parsed base = Parse(DriveCurrentDir(p.drive));
      // The stored current folder is always an absolute "X:\..." text, so the recursive Parse ends
      // at once.
      p.parts = std::move(base.parts);
    }
  } else if (IsSeparator(windows_path[0])) {
    // A leading double separator ("\\server") is refused.
    if (windows_path.size() > 1 && IsSeparator(windows_path[1]))
      throw EInOutError("Network paths are not supported: \"" + windows_path + "\"");
    // "\foo" is rooted on the drive of the current folder.
    p.drive = Parse(GetCurrentDir()).drive;
    rest = windows_path;
  } else {
    // A plain relative path starts from the current folder's drive and parts.
    p = Parse(GetCurrentDir());
    rest = windows_path;
  }
  // Existence is checked only after the drive has been worked out from relative forms.
  if (!DriveExists(p.drive))
    throw EInOutError(std::string("Drive ") + p.drive + ": does not exist");
  size_t i = 0;
  // Using <= takes the last part even without a trailing separator: "C:\a\..\b\" gives parts
  // ["b"].
  while (i <= rest.size()) {
    size_t j = i;
    while (j < rest.size() && !IsSeparator(rest[j])) ++j;
    const std::string part = rest.substr(i, j - i);
    if (part == "..") {
      // A ".." at the drive root is dropped rather than refused.
      if (!p.parts.empty()) p.parts.pop_back();  // never above the drive root
    } else if (!part.empty() && part != ".") {
      if (!ValidWindowsName(part)) throw EInOutError("Invalid name in path \"" + windows_path + "\"");
      p.parts.push_back(part);
    }
    i = j + 1;
  }
  return p;
}

std::string WindowsFileSystem::Format(const Parsed& p) const {
  // Drive C with parts ["a","b"] gives "C:\a\b", and no parts gives "C:\".
  std::string out = std::string(1, p.drive) + ":\\";
  for (size_t i = 0; i < p.parts.size(); ++i) {
    if (i) out += '\\';
    out += p.parts[i];
  }
  return out;
}

std::string WindowsFileSystem::HostOf(const Parsed& p) const {
  const std::string root = DriveRoot(p.drive);
  if (root.empty()) throw EInOutError(std::string("Drive ") + p.drive + ": does not exist");
  // One walk from the drive root: each name is looked up in the folder the
  // walk stands in, not from the root again.
  FolderWalk walk(root);
  // Each step appends its name to the host path even when the folder is missing, so existing
  // folders take their on-disk case variant and the missing tail keeps the names as given.
  for (const std::string& part : p.parts) walk.Step(part);
  return walk.HostPath();
}

std::string WindowsFileSystem::ToHostPath(const std::string& windows_path) const {
  return HostOf(Parse(windows_path));
}

std::string WindowsFileSystem::ExpandFileName(const std::string& windows_path) const {
  return Format(Parse(windows_path));
}

std::string WindowsFileSystem::ToWindowsPath(const std::string& host_path) const {
  std::string absolute = host_path;
  // An empty host path means the current folder.
  if (absolute.empty() || absolute[0] != '/') {
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) throw EInOutError("Cannot read the current folder");
    absolute = absolute.empty() ? std::string(buf) : JoinHost(buf, absolute);
  }
  const std::vector<std::string> parts = SplitHost(absolute);
  Parsed best;
  best.drive = 'Z';
  size_t best_len = 0;
  for (char letter : Drives()) {
    if (letter == 'Z') continue;
    const std::vector<std::string> root = SplitHost(DriveRoot(letter));
    // Drives whose root is shorter than the best match so far, longer than the path, or empty are
    // skipped.
    if (root.size() < best_len || root.size() > parts.size() || root.empty()) continue;
    // Roots are compared name by name, so "/p/drive_c" does not match a path under "/p/drive_cx".
    if (!std::equal(root.begin(), root.end(), parts.begin())) continue;
    // On equal length the earlier drive in Drives order keeps the match; with no match the path
    // stays on Z with all its names.
    if (root.size() > best_len || best.drive == 'Z') {
      best.drive = letter;
      best_len = root.size();
    }
  }
  for (size_t i = best_len; i < parts.size(); ++i) {
    std::string name;
    // Every remaining host name must round-trip into CP1250 and be a valid Windows name, or the
    // whole path is refused.
    if (!HostNameToCp1250(parts[i], name) || !ValidWindowsName(name))
      throw EInOutError("The host name \"" + Utf8ToCp1250(parts[i]) +
                        "\" cannot be written as a Windows path");
    best.parts.push_back(std::move(name));
  }
  return Format(best);
}

std::string WindowsFileSystem::WindowsDir() const { return "C:\\Windows\\"; }

std::string WindowsFileSystem::SystemDir() const { return "C:\\Windows\\System32\\"; }

std::string WindowsFileSystem::TempPath() const {
  const char* t = std::getenv("TMPDIR");
  // TMPDIR when set and non-empty, otherwise /tmp, resolved through links before mapping.
  const std::string host = RealOrSame(t && *t ? t : "/tmp");
  try {
    std::string path = ToWindowsPath(host);
    // Format ends a bare drive root with a backslash already, so only deeper paths get one added.
    if (path.back() != '\\') path += '\\';
    return path;
  } catch (const EInOutError&) {
    return {};
  }
}

std::string WindowsFileSystem::GetCurrentDir() const {
  char buf[PATH_MAX];
  if (!getcwd(buf, sizeof buf)) throw EInOutError("Cannot read the current folder");
  // Throws when the host's current folder holds a name that cannot be written as a Windows path.
  return ToWindowsPath(buf);
}

bool WindowsFileSystem::SetCurrentDir(const std::string& windows_path) {
  try {
    const Parsed p = Parse(windows_path);
    if (chdir(HostOf(p).c_str()) != 0) return false;
    // The current folder is read back and recorded under the drive ToWindowsPath chose, which can
    // differ from p.drive when one drive root lies inside another.
    std::string now = GetCurrentDir();
    drive_dirs_[now[0]] = now;
    return true;
  } catch (const EInOutError&) {
    return false;
  }
}

std::string WindowsFileSystem::DriveCurrentDir(char letter) const {
  const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (const auto it = drive_dirs_.find(up); it != drive_dirs_.end()) return it->second;
  // A drive never made current through SetCurrentDir has its root as its current folder.
  return std::string(1, up) + ":\\";
}

}  // namespace platform
