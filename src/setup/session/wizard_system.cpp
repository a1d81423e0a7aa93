/*
 * Answers the wizard's system questions through the platform's Windows file system. Each mapped
 * host path goes through held_folders_, so a folder whose own name is not program text is reached
 * by its handle.
 */
#include "setup/session/wizard_system.h"

#include <unistd.h>

#include <climits>

#include "platform/host_path.h"

namespace setup {

WizardSystem::WizardSystem(platform::WindowsFileSystem& files) : files_(files) {}

WizardSystem::~WizardSystem() = default;

WizardSystem::StartFolder WizardSystem::CurrentFolder() const {
  StartFolder start;
  try {
    start.windows = files_.GetCurrentDir();
    start.host = HostPath(start.windows);
    return start;
  } catch (const std::exception& e) {
    // Both fields are cleared so a Windows path never stands without its host path.
    start.windows.clear();
    start.host.clear();
    start.problem = e.what();
  }
  char current[PATH_MAX];
  if (::getcwd(current, sizeof current) != nullptr) {
    start.host = held_folders_.Reach(current);
    if (!platform::HostCanReach(start.host)) start.host.clear();
  }
  return start;
}

std::string WizardSystem::HostPath(const std::string& windows_path) const {
  if (windows_path.empty()) return {};
  std::string host = held_folders_.Reach(files_.ToHostPath(windows_path));
  const char last = windows_path.back();
  // A Windows folder path keeps its trailing separator: "C:\A\" maps to a host path ending in '/'.
  if ((last == '\\' || last == '/') && (host.empty() || host.back() != '/')) host += '/';
  return host;
}

std::string WizardSystem::TempPath() const { return files_.TempPath(); }

platform::DiskSpace WizardSystem::DiskSpace(const std::string& windows_path) const {
  return files_.GetDiskSpace(windows_path);
}

}  // namespace setup
