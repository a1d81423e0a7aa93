#include "setup/wizard/wizard_system.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"

namespace setup {

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool HasDrive(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

std::string Slashes(std::string s, char from, char to) {
  std::replace(s.begin(), s.end(), from, to);
  return s;
}

}  // namespace

HostWizardSystem::HostWizardSystem(std::string prefix)
    : prefix_(platform::IncludeTrailingDelimiter(prefix)) {
  platform::ForceDirectories(prefix_ + "drive_c");
}

std::string HostWizardSystem::DefaultPrefix() {
  if (const char* p = std::getenv("PAKSET_PREFIX"); p && *p) return p;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/pakset";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/pakset";
}

std::string HostWizardSystem::DriveRoot(char drive) const {
  const char d = Upper(drive);
  if (d == 'Z') return "/";
  if (d == 'C') return prefix_ + "drive_c/";
  if (d < 'A' || d > 'Z') return {};
  const std::string root = prefix_ + "drive_" + static_cast<char>(std::tolower(d)) + "/";
  return platform::DirectoryExists(root) ? root : std::string{};
}

std::string HostWizardSystem::HostPath(const std::string& windows_path) const {
  if (!HasDrive(windows_path)) return Slashes(windows_path, '\\', '/');
  std::string root = DriveRoot(windows_path[0]);
  // An unmapped drive maps nowhere that exists.
  if (root.empty()) root = prefix_ + "unmapped_" + static_cast<char>(std::tolower(windows_path[0])) + "/";
  std::string rest = Slashes(windows_path.substr(2), '\\', '/');
  while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
  return root + rest;
}

std::string HostWizardSystem::WindowsPath(const std::string& host_path) const {
  // The drive whose root holds the path most closely.
  std::string best_root = "/";
  char best = 'Z';
  for (char d : const_cast<HostWizardSystem*>(this)->Drives()) {
    const std::string root = DriveRoot(d);
    const std::string bare = root.substr(0, root.size() - 1);
    if (root.size() > best_root.size() &&
        (host_path.compare(0, root.size(), root) == 0 || host_path == bare)) {
      best_root = root;
      best = d;
    }
  }
  std::string rest = host_path.size() > best_root.size() ? host_path.substr(best_root.size()) : "";
  return std::string(1, best) + ":\\" + Slashes(rest, '/', '\\');
}

std::string HostWizardSystem::TempPath() {
  const char* t = std::getenv("TMPDIR");
  std::string host = platform::IncludeTrailingDelimiter(t && *t ? t : "/tmp");
  if (!platform::DirectoryExists(host)) return {};
  std::string win = WindowsPath(host);
  if (win.back() != '\\') win += '\\';
  return win;
}

std::string HostWizardSystem::GetCurrentDir() {
  std::string host = platform::GetCurrentDir();
  std::string win = WindowsPath(host);
  if (win.size() > 3 && win.back() == '\\') win.pop_back();
  return win;
}

bool HostWizardSystem::SetCurrentDir(const std::string& windows_path) {
  return platform::SetCurrentDir(HostPath(windows_path));
}

bool HostWizardSystem::DirectoryExists(const std::string& windows_path) {
  return platform::DirectoryExists(HostPath(windows_path));
}

bool HostWizardSystem::CreateDir(const std::string& windows_path) {
  return platform::CreateDir(HostPath(windows_path));
}

bool HostWizardSystem::FileExists(const std::string& windows_path) {
  return platform::FileExists(HostPath(windows_path));
}

bool HostWizardSystem::DeleteFile(const std::string& windows_path) {
  return platform::DeleteFile(HostPath(windows_path));
}

std::vector<char> HostWizardSystem::Drives() {
  std::vector<char> drives;
  for (char d = 'A'; d <= 'Z'; ++d)
    if (!DriveRoot(d).empty()) drives.push_back(d);
  return drives;
}

DriveSpace HostWizardSystem::DiskSpace(char drive) {
  const std::string root = DriveRoot(drive);
  struct statvfs st {};
  if (root.empty() || statvfs(root.c_str(), &st) != 0) return {};
  return {static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize),
          static_cast<int64_t>(st.f_blocks) * static_cast<int64_t>(st.f_frsize)};
}

std::vector<std::string> HostWizardSystem::SubFolders(const std::string& windows_path) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(HostPath(windows_path), ec), end;
  // A folder of a huge number of entries lists its first ones only.
  constexpr size_t kMaxListed = 10000;
  for (; !ec && it != end && names.size() < kMaxListed; it.increment(ec)) {
    std::error_code dir_ec;
    if (it->is_directory(dir_ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace setup
