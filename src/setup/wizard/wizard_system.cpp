#include "setup/wizard/wizard_system.h"

#include "platform/host_path.h"

namespace setup {

WizardSystem::WizardSystem(platform::WindowsFileSystem& files) : files_(files) {}

std::string WizardSystem::HostPath(const std::string& windows_path) const {
  if (windows_path.empty()) return {};
  std::string host = platform::FromHostPath(files_.ToHostPath(windows_path));
  const char last = windows_path.back();
  if ((last == '\\' || last == '/') && (host.empty() || host.back() != '/')) host += '/';
  return host;
}

std::string WizardSystem::TempPath() const { return files_.TempPath(); }

platform::DiskSpace WizardSystem::DiskSpace(const std::string& windows_path) const {
  return files_.GetDiskSpace(windows_path);
}

}  // namespace setup
