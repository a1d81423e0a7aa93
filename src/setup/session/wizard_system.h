#pragma once
// The operating-system services of the setup wizard: the platform's Windows
// side (drives, folders, files and the user's registry over one prefix
// folder). The wizard computes with Windows paths ("C:\TIVRA 1.0\", a
// trailing "\" on folders it builds) and reaches the host only through it.
//
// Two questions are virtual, the system's temporary path and the space of a
// drive, so that tests can ask the wizard what it does when the temporary
// path falls back to the current folder or a drive is nearly full; the
// program answers both from the platform.
#include <string>

#include "platform/held_folders.h"
#include "platform/registry.h"
#include "platform/windows_paths.h"

namespace setup {

class WizardSystem {
 public:
  // The program's Windows side; the object must outlive the wizard. Only
  // the reference is kept here, so a derived class may hand in a member of
  // its own.
  explicit WizardSystem(platform::WindowsFileSystem& files);
  virtual ~WizardSystem();
  WizardSystem(const WizardSystem&) = delete;
  WizardSystem& operator=(const WizardSystem&) = delete;

  platform::WindowsFileSystem& Files() const { return files_; }
  // The user's registry in the prefix (read afresh on every call).
  platform::CurrentUserRegistry Registry() const { return platform::CurrentUserRegistry(files_); }

  // A Windows path as a host path in program text, the form the platform's
  // file functions (streams, files.h) take. A folder keeps its trailing
  // separator; "" (the current folder) stays "". EInOutError when the path
  // cannot be mapped.
  //
  // The drive's own folder may have a host name that Windows-1250 cannot
  // hold (the prefix lies under the user's home, which may be named in
  // Greek or Japanese). The path is then named below that folder, through a
  // handle this object keeps open on it ("/proc/self/fd/N/.local/...";
  // platform::HeldFolders), so that only the names below it, which the
  // program can hold, have to be program text.
  std::string HostPath(const std::string& windows_path) const;

  // The process's current folder, as the wizard records it at its start.
  struct StartFolder {
    std::string windows;  // its Windows path; empty when it has none
    std::string host;     // a host path in program text that reaches it
    std::string problem;  // why there is no Windows path
  };
  // A folder whose host name cannot be written as a Windows path (one named
  // in Greek, where a user starts the setup from a file manager) still has a
  // host path, through a handle this object keeps open on it
  // ("/proc/self/fd/N").
  StartFolder CurrentFolder() const;

  // The system's temporary path, ending in "\"; empty when not available.
  virtual std::string TempPath() const;
  // Free bytes available to the user and total bytes of the file system
  // that holds a Windows path; both -1 when it cannot be queried.
  virtual platform::DiskSpace DiskSpace(const std::string& windows_path) const;

 private:
  platform::WindowsFileSystem& files_;
  mutable platform::HeldFolders held_folders_;  // see HostPath and CurrentFolder
};

}  // namespace setup
