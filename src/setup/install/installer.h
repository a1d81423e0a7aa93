#pragma once
// The installation as a library: every payload entry copied out of the
// working payload into its folder (target, Windows or system folder) in
// 32720-byte blocks, the folders made on the way, program permissions, the
// shortcuts and launchers of each entry, and the uninstall log written once
// at the end of a successful run. Before the first file is made the
// package's names and byte ranges are checked.
//
// The installer knows no window: it reports what it does through
// InstallProgress, whose Pump may raise SetupStopped to end the run. Windows
// paths are Windows-1250 text; every file inside a drive is reached through
// the platform's Windows side, so the prefix's own host name never needs to
// be written in Windows-1250.
#include <cstdint>
#include <string>

#include "platform/windows_paths.h"
#include "install_rules/desktop_launcher.h"
#include "install_rules/log_keys.h"
#include "setup/package/package_config.h"

namespace setup {

// Where the installation goes: the offered folder or the chosen one.
enum class InstallTarget { DefaultLocation, ChosenLocation };

inline constexpr const char* kUninstallLogName = log_keys::kFileName;

struct InstallRequest {
  InstallTarget variant = InstallTarget::DefaultLocation;
  // The target folder as a Windows path: TargetRoot ("C:\TIVRA 1.0\") in
  // the default-location variant, the chosen folder (no trailing "\" except
  // at a drive root) in the chosen-location variant.
  std::string target;
  // Chosen-location variant: the folder made for the target ("Vytvor a
  // nastav", or `setup --silent --dir` making it), or empty; logged as
  // CreateDir / NewDir. The default-location variant logs no such key, so
  // the value is not used there (the uninstaller takes the log's own folder
  // as that installation's target).
  std::string created_dir;
  // The setup's language code ("1", "2", "3"): names the uninstaller's
  // launcher.
  std::string language_code;
  // The current folder when the setup started (Windows path): made current
  // again before the working payload is opened.
  std::string start_dir;
  // The working payload as a host path in program text.
  std::string working_payload;
  // Free and total bytes of the target drive when the run starts (both -1
  // when unknown).
  platform::DiskSpace space;
  // Where freedesktop launchers go; the default answers nothing, so none is
  // written.
  EnvironmentLookup environment = [](const std::string&) -> std::optional<std::string> {
    return std::nullopt;
  };
};

// One entry about to be copied.
struct EntryStart {
  int32_t index = 0;
  int32_t count = 0;         // n, the number of entries
  std::string label;         // what the progress panel shows (ProgressFileLabel)
  std::string full_path;     // F
};

// After each block of an entry's copy.
struct BlockProgress {
  int entry_percent = 0;    // k * 32720 * 100 / size, at most 100
  int drive_in_use = 0;     // 100 - free * 100 / total
  int overall_percent = 0;  // bytes written * 100 / PayloadSize
};

// What the installation tells its user. Every method has a default that
// does nothing, so a caller overrides only what it shows.
class InstallProgress {
 public:
  virtual ~InstallProgress() = default;
  // The package's names and ranges passed: show_gauges is Task4 "1".
  virtual void GaugesPrepared(bool show_gauges) { (void)show_gauges; }
  // The log is open; header_line is its FROM / ProgramDate value.
  virtual void LogOpened(const std::string& header_line) { (void)header_line; }
  virtual void EntryStarted(const EntryStart& entry) { (void)entry; }
  virtual void BlockCopied(const BlockProgress& progress) { (void)progress; }
  // A folder of an entry's path could not be made (the walk goes on).
  virtual void FolderNotMade(const std::string& folder) { (void)folder; }
  // Chosen-location variant: the entry's last folder could not be made.
  virtual void LastFolderNotMade() {}
  // Lets the user act; raises SetupStopped when the setup must end. Called
  // after every block and after every entry.
  virtual void Pump() {}
};

// The progress panel's file text: chosen-location variant: F, shortened to
// "..." and its last 50 characters for a program file whose F is longer;
// default-location variant: the file name when it has at most 50
// characters, else "..." and the last 50 characters of F.
std::string ProgressFileLabel(InstallTarget variant, bool program_file,
                              const std::string& file_name, const std::string& full_path);

// 100 - free * 100 / total, rounded; a drive that cannot be queried gives 0.
int DriveInUse(int64_t free_bytes, int64_t total_bytes);

class Installer {
 public:
  Installer(const PackageConfig& config, platform::WindowsFileSystem& files,
            InstallProgress& progress);

  // Runs the installation. Returns when every entry is installed and the
  // log is written. A refused package, a file that cannot be written, a
  // failing shortcut step raise exceptions (files and folders made so far
  // stay; the log on disk is unchanged); SetupStopped from Pump passes
  // through.
  void Run(const InstallRequest& request);

 private:
  const PackageConfig& config_;
  platform::WindowsFileSystem& files_;
  InstallProgress& progress_;
};

}  // namespace setup
