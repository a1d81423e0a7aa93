#pragma once
// The operating-system services the setup wizard uses, in one place. The
// wizard computes with Windows-style paths ("C:\TIVRA 1.0\", a trailing "\"
// on folders it builds); an implementation maps them onto host folders.
// HostWizardSystem is the program's own; tests derive from it to stub the
// temporary path and the drive sizes.
#include <cstdint>
#include <string>
#include <vector>

namespace setup {

// Free bytes available to the user and total bytes of a drive; both -1 when
// the drive cannot be queried.
struct DriveSpace {
  int64_t free_bytes = -1;
  int64_t total_bytes = -1;
};

class WizardSystem {
 public:
  virtual ~WizardSystem() = default;

  // The host path of a Windows path ("C:\Temp\install.dat"); a path without
  // a drive is relative to the current folder.
  virtual std::string HostPath(const std::string& windows_path) const = 0;
  // The Windows path of an absolute host path.
  virtual std::string WindowsPath(const std::string& host_path) const = 0;

  // The system's temporary path, ending in "\"; empty when not available.
  virtual std::string TempPath() = 0;
  // The current folder without a trailing "\" (a drive root keeps its "\").
  virtual std::string GetCurrentDir() = 0;
  virtual bool SetCurrentDir(const std::string& windows_path) = 0;

  virtual bool DirectoryExists(const std::string& windows_path) = 0;
  // One level; false when it cannot be made (or exists already).
  virtual bool CreateDir(const std::string& windows_path) = 0;
  virtual bool FileExists(const std::string& windows_path) = 0;
  virtual bool DeleteFile(const std::string& windows_path) = 0;

  // The mapped drives, upper-case letters in order.
  virtual std::vector<char> Drives() = 0;
  virtual DriveSpace DiskSpace(char drive) = 0;
  // Names of the folders directly inside a folder, sorted.
  virtual std::vector<std::string> SubFolders(const std::string& windows_path) = 0;
};

// The host implementation: a prefix folder holds the Windows side; drive C
// is <prefix>/drive_c, every other existing <prefix>/drive_<letter> folder
// is that drive, and Z is the host's root "/".
class HostWizardSystem : public WizardSystem {
 public:
  // The prefix folder (made with drive_c when missing).
  explicit HostWizardSystem(std::string prefix);
  // PAKSET_PREFIX, else $XDG_DATA_HOME/pakset, else ~/.local/share/pakset.
  static std::string DefaultPrefix();

  std::string HostPath(const std::string& windows_path) const override;
  std::string WindowsPath(const std::string& host_path) const override;
  std::string TempPath() override;
  std::string GetCurrentDir() override;
  bool SetCurrentDir(const std::string& windows_path) override;
  bool DirectoryExists(const std::string& windows_path) override;
  bool CreateDir(const std::string& windows_path) override;
  bool FileExists(const std::string& windows_path) override;
  bool DeleteFile(const std::string& windows_path) override;
  std::vector<char> Drives() override;
  DriveSpace DiskSpace(char drive) override;
  std::vector<std::string> SubFolders(const std::string& windows_path) override;

  // Host folder of a drive ending in '/', or "" when the drive is not mapped.
  std::string DriveRoot(char drive) const;

 private:
  std::string prefix_;  // ends with '/'
};

}  // namespace setup
