#include "setup/session/chosen_folder.h"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "setup/session/exit_status.h"
#include "setup/session/setup_ended.h"

namespace setup {

namespace {

[[noreturn]] void Refuse(const std::string& text, const std::string& folder) {
  throw ESetupEnded(kExitRefused, text + " " + folder);
}

std::string ParentOf(const std::string& windows_path) {
  const size_t cut = windows_path.find_last_of('\\');
  return cut <= 2 ? windows_path.substr(0, 3) : windows_path.substr(0, cut);
}

bool IsDriveRoot(const std::string& windows_path) { return windows_path.size() <= 3; }

// The path's names below its drive, folded for comparison.
std::vector<std::string> FoldedNames(const std::string& windows_path) {
  std::vector<std::string> names;
  size_t start = 3;
  while (start < windows_path.size()) {
    size_t end = windows_path.find('\\', start);
    if (end == std::string::npos) end = windows_path.size();
    names.push_back(platform::FoldCp1250(windows_path.substr(start, end - start)));
    start = end + 1;
  }
  return names;
}

// Folders of the Windows side and of the host that hold the system's own
// files, or hold every user's or program's folders.
bool IsProtected(const std::string& windows_path) {
  if (IsDriveRoot(windows_path)) return true;
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(windows_path[0])));
  const std::vector<std::string> names = FoldedNames(windows_path);
  if (drive == 'C') {
    if (names[0] == "WINDOWS") return true;
    if (names[0] == "USERS" && names.size() <= 2) return true;
  }
  if (drive == 'Z') {
    if (names.size() == 1) return true;
    static constexpr std::array<std::string_view, 13> kSystemTrees = {
        "BIN", "BOOT", "DEV", "ETC", "LIB", "LIB32", "LIB64", "LIBX32", "PROC", "RUN", "SBIN",
        "SYS", "USR"};
    for (const std::string_view tree : kSystemTrees)
      if (names[0] == tree) return true;
    if (names[0] == "VAR" && names.size() <= 2) return true;
  }
  return false;
}

std::string RealHostPath(const std::string& host) {
  char real[PATH_MAX];
  if (::realpath(host.c_str(), real) == nullptr) return host;
  return real;
}

}  // namespace

ChosenFolder ResolveChosenFolder(const std::string& dir, const platform::WindowsFileSystem& files,
                                 const SetupTexts& texts) {
  const std::string shown = platform::Utf8ToCp1250(dir);
  const bool windows_form = dir.size() >= 2 && dir[1] == ':';
  const bool absolute = windows_form ? dir.size() >= 3 && (dir[2] == '\\' || dir[2] == '/')
                                     : !dir.empty() && dir[0] == '/';
  if (!absolute) Refuse(texts.dir_not_absolute, shown);
  if (platform::Cp1250ToUtf8(shown) != dir) Refuse(texts.dir_unheld_name, shown);
  std::string windows;
  struct stat prefix_st {};
  if (windows_form && std::toupper(static_cast<unsigned char>(shown[0])) == 'C' &&
      ::stat(files.PrefixFolder().c_str(), &prefix_st) != 0) {
    // Drive C of a prefix not made yet: nothing lies on it, so the path is
    // only put in its plain form here ("C:\a\b", one separator each).
    windows = "C:";
    for (size_t i = 2; i < shown.size();) {
      size_t j = i;
      while (j < shown.size() && shown[j] != '\\' && shown[j] != '/') ++j;
      const std::string part = shown.substr(i, j - i);
      if (part == "." || part == "..") Refuse(texts.dir_parent_missing, shown);
      if (!part.empty()) windows += "\\" + part;
      i = j + 1;
    }
    if (windows.size() == 2) windows += "\\";
  } else {
    try {
      windows = files.ExpandFileName(windows_form ? shown : files.ToWindowsPath(dir));
    } catch (const platform::EInOutError&) {
      Refuse(texts.dir_unheld_name, shown);
    }
  }
  if (IsProtected(windows)) Refuse(texts.dir_protected, windows);
  const std::string parent = ParentOf(windows);
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(windows[0])));
  if (!files.DriveExists(drive)) {
    // Drive C comes with the prefix, which is made only after the package
    // has passed: then nothing lies on it but what the prefix brings.
    if (drive != 'C' || !IsDriveRoot(parent)) Refuse(texts.dir_parent_missing, parent);
    return {windows, false};
  }

  ChosenFolder chosen;
  std::string real;
  try {
    const std::string host = files.ToHostPath(windows);
    struct stat st {};
    if (::stat(host.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) Refuse(texts.dir_is_file, windows);
      chosen.exists = true;
      real = RealHostPath(host);
    } else if (::lstat(host.c_str(), &st) == 0) {
      // A link to nothing: the folder would be made somewhere else.
      Refuse(texts.dir_is_file, windows);
    } else {
      const std::string parent_host = files.ToHostPath(parent);
      if (::stat(parent_host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        Refuse(texts.dir_parent_missing, parent);
      real = RealHostPath(parent_host) + "/" + host.substr(host.find_last_of('/') + 1);
    }
    chosen.target = files.ToWindowsPath(real);
  } catch (const platform::EInOutError&) {
    Refuse(texts.dir_unheld_name, windows);
  }
  if (IsProtected(chosen.target)) Refuse(texts.dir_protected, chosen.target);
  // The user's home and the prefix hold everything else of the user's.
  const char* home = std::getenv("HOME");
  if ((home && *home && real == RealHostPath(home)) || real == files.PrefixFolder())
    Refuse(texts.dir_protected, chosen.target);
  return chosen;
}

}  // namespace setup
