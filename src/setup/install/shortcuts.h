#pragma once
// The shortcut step of the installation: after an entry's file is written,
// the Start-menu shortcuts (in the program group), the desktop shortcuts and
// the uninstaller shortcut that the package asks for that entry are saved as
// shell link files and recorded in the uninstall log.
//
// Paths here are Windows-style Windows-1250 text ("C:\TIVRA 1.0\tivra.exe");
// the folder and file operations go through ShortcutFileSystem, which maps
// them onto the host.
#include <cstdint>
#include <string>
#include <vector>

#include "install_rules/launcher_names.h"
#include "install_rules/uninstall_log.h"
#include "setup/package/package_config.h"

namespace setup {

// The user's shell folders as the registry holds them (HKEY_CURRENT_USER,
// "Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders").
struct ShellFolderValues {
  std::string programs;  // value "Programs"; empty when missing
  std::string desktop;   // value "Desktop"; empty when missing
};

// Reads the shell folders. Called once per entry: the registry key is opened
// (made when absent), read and released in one call. A failure to open it
// propagates and ends the installation.
class ShellFolderSource {
 public:
  virtual ~ShellFolderSource() = default;
  virtual ShellFolderValues ReadShellFolders() = 0;
};

// The folder and file operations the shortcut step needs, on Windows-style
// paths.
class ShortcutFileSystem {
 public:
  virtual ~ShortcutFileSystem() = default;
  virtual bool DirectoryExists(const std::string& windows_path) = 0;
  // Creates one folder (not its parents); false when it cannot, an existing
  // folder included.
  virtual bool CreateDir(const std::string& windows_path) = 0;
  // Creates or replaces a file with the bytes; platform::EInOutError when it
  // cannot.
  virtual void WriteFile(const std::string& windows_path, const std::string& bytes) = 0;
};

// The entry whose shortcuts are made: its number, file name, destination
// folder D and full path F (F = D followed by the file name).
struct InstalledEntry {
  int32_t entry = 0;
  std::string file_name;
  std::string folder;
  std::string full_path;
};

// One shortcut the step saved (or tried to: a failed save is not an error).
struct MadeShortcut {
  ShortcutKind kind = ShortcutKind::ProgramGroup;
  std::string name;       // "Tivra 1.0", or "uninstaller"
  std::string link_path;  // G + name + ".lnk", or Desktop + "\" + name + ".lnk"
  std::string target;     // F
  std::string working_folder;  // D
  bool saved = false;     // the link file was written
};

// A slot that names a shortcut: a slot whose keys were missing in the package
// has an empty name and makes no shortcut (it would be a file named ".lnk").
bool SlotMakesShortcut(const ShortcutSlot& slot);

// The program-group folder G: the Programs value, "\", the first 30
// characters of MenoTitul, "\".
std::string ProgramGroupFolder(const std::string& programs, const std::string& meno_titul);

// Makes the shortcuts of one entry and writes their keys into the log:
//  - for every ProgramFiles slot (in slot order) naming the entry: the group
//    folder G is created as a single folder (failure ignored), the link saved
//    as G + name + ".lnk", PRF / slot = "\" + name + ".lnk" and PRFF / slot =
//    group name logged; then PRFP / PC = the number of ProgramFiles slots (also 0);
//  - for every PlochaFiles slot naming the entry: PLF / slot logged and the
//    link saved as Desktop + "\" + name + ".lnk"; then PLFP / PC = the number
//    of PlochaFiles slots (also 0);
//  - when Task10 is "1" and the file name is exactly "uninstaller.exe": G is
//    created when missing, the link saved as G + "uninstaller.lnk", PRLG / 0 =
//    "uninstaller.lnk" and PRLFF / 0 = group name logged.
// Slots without a name are skipped (see SlotMakesShortcut) but counted in
// PC. Every link targets F and starts in D. A link that cannot be saved is
// skipped and still logged; ReadShellFolders failures propagate. A shortcut
// or group name that could lead out of its folder (see ShortcutNameProblem)
// raises EPackageError before anything of the entry is made. Returns the
// shortcuts in the order they were made.
std::vector<MadeShortcut> MakeShortcuts(const PackageConfig& config, const InstalledEntry& entry,
                                        ShellFolderSource& shell_folders,
                                        ShortcutFileSystem& files, UninstallLog& log);

}  // namespace setup
