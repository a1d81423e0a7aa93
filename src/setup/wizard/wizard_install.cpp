// TForm1: the installation. Every payload entry is copied out of the working
// payload into its folder (target, Windows or system folder) in 32720-byte
// blocks with progress, folders are made on the way, the shortcuts of each
// entry are saved, and the uninstall log is written once at the end of a
// successful run. Before the first file is made the package's names and
// byte ranges are checked.
#include <algorithm>
#include <exception>
#include <vector>

#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/registry.h"
#include "platform/stream.h"
#include "platform/windows_file_stream.h"
#include "setup/install/desktop_launcher.h"
#include "setup/install/entry_safety.h"
#include "setup/install/launcher_names.h"
#include "setup/install/program_mode.h"
#include "setup/install/shortcuts.h"
#include "setup/install/uninstall_log.h"
#include "setup/progress.h"
#include "setup/wizard/wizard_window.h"

namespace setup {

namespace {

constexpr int64_t kCopyBlock = 32720;
constexpr forms::TColor kBlue = 0x0000FF;
constexpr size_t kLabelTail = 50;
constexpr const char* kLogName = "uninstall.log";

// Raised when the setup has been told to end while the installation runs
// (a signal, the close box): the run stops and cleans up quietly.
struct InstallationStopped {};

// A Windows path as the host path that the platform functions take.
std::string HostPathOf(const platform::WindowsFileSystem& fs, const std::string& windows_path) {
  return platform::FromHostPath(fs.ToHostPath(windows_path));
}

std::string WithBackslash(const std::string& folder) {
  return !folder.empty() && folder.back() == '\\' ? folder : folder + "\\";
}

// The end of a long path for a one-line label: "..." and its last 50
// characters.
std::string PathTail(const std::string& path) { return "..." + path.substr(path.size() - kLabelTail); }

// 100 - free * 100 / total, rounded; a drive that cannot be queried shows 0.
int DriveInUse(int64_t free, int64_t total) {
  if (total <= 0 || free < 0) return 0;
  return 100 - ProgressPercent(free, total);
}

// The user's shell folders from the registry; the key is made when absent.
class RegistryShellFolders : public ShellFolderSource {
 public:
  explicit RegistryShellFolders(platform::CurrentUserRegistry& registry) : registry_(registry) {}
  ShellFolderValues ReadShellFolders() override {
    const char* key = platform::CurrentUserRegistry::kShellFoldersKey;
    if (!registry_.KeyExists(key)) registry_.CreateKey(key);
    return {registry_.ReadString(key, "Programs"), registry_.ReadString(key, "Desktop")};
  }

 private:
  platform::CurrentUserRegistry& registry_;
};

// Shortcut files through the Windows side.
class ShortcutFiles : public WindowsFileSystem {
 public:
  explicit ShortcutFiles(const platform::WindowsFileSystem& fs) : fs_(fs) {}
  bool DirectoryExists(const std::string& path) override { return fs_.DirectoryExists(path); }
  bool CreateDir(const std::string& path) override { return fs_.CreateDir(path); }
  void WriteFile(const std::string& path, const std::string& bytes) override {
    platform::WindowsFileStream out(fs_, path, platform::FileMode::Create,
                                    platform::ShareMode::DenyWrite);
    if (out.Write(bytes.data(), static_cast<int64_t>(bytes.size())) !=
        static_cast<int64_t>(bytes.size()))
      throw platform::EInOutError("Write error on file \"" + path + "\"");
  }

 private:
  const platform::WindowsFileSystem& fs_;
};

// The freedesktop launchers of the shortcuts an entry got, placed and named
// by the shared rule (launcher_names.h). A program for this system starts
// itself; any other file opens in its viewer; an uninstaller that is no
// program here gets no launcher. A launcher that cannot be written is left
// out, as a link that cannot be saved.
void WriteLaunchers(const std::vector<MadeShortcut>& made, const EnvironmentLookup& env,
                    const platform::WindowsFileSystem& fs, bool is_program,
                    const std::string& group_name, const std::string& language_code) {
  for (const MadeShortcut& m : made) {
    if (m.kind == ShortcutKind::Uninstaller && !is_program) continue;
    const LauncherPlace place = LauncherPlaceOf(m.kind, m.name, group_name, language_code, env);
    if (place.folder.empty()) continue;
    try {
      DesktopLauncher launcher{place.name, HostPathOf(fs, m.target),
                               HostPathOf(fs, m.working_folder), is_program ? "" : "xdg-open"};
      WriteDesktopLauncher(place.folder, launcher);
    } catch (const std::exception&) {
    }
  }
}

}  // namespace

platform::WindowsFileSystem& TForm1::WindowsSide() { return system_.Files(); }

void TForm1::PumpInstallation() {
  App().ProcessMessages();
  if (ended_ || App().Terminated()) throw InstallationStopped{};
}

void TForm1::InstallFiles(InstallTarget variant) {
  InstallVariant = variant;
  ++InstallFilesCalls;
  try {
    RunInstallation(variant);
  } catch (const InstallationStopped&) {
    CleanUpStaging();
  } catch (const std::exception&) {
    Panel1.Visible = false;
    Fail();
  }
}

void TForm1::RunInstallation(InstallTarget variant) {
  const bool chosen = variant == InstallTarget::ChosenLocation;
  platform::WindowsFileSystem& fs = WindowsSide();
  const std::vector<ZaznamProg>& entries = Config.entries;
  const int32_t n = static_cast<int32_t>(entries.size());

  // Nothing is written for a package whose names could lead out of their
  // folders or whose entries reach past the working payload.
  CheckPackageNames(Config);
  CheckEntryRanges(entries, platform::FileSize(WorkingPayload));

  // The gauges.
  Panel6.Visible = false;
  GroupBox6.Width = 89;
  Panel6.Width = 100;
  Image2.Visible = Image3.Visible = Gauge2.Visible = true;
  if (Config.Task4 == "1") {
    Gauge1.ForeColor = kBlue;
    PlacePanel(Panel6, 30, kWizardOuterHeight - 270);
    Panel6.Visible = true;
  }

  const std::string windows_dir = fs.WindowsDir();
  std::string system_dir = windows_dir;
  if (fs.DirectoryExists(windows_dir + "system\\")) system_dir = windows_dir + "system\\";
  else if (fs.DirectoryExists(windows_dir + "system32\\")) system_dir = windows_dir + "system32\\";
  const platform::DiskSpace space = CurrentDriveSpace();
  int64_t free_bytes = space.free_bytes;
  int64_t written = 0;
  int32_t folder_count = 0;
  PlacePanel(Panel1, kWizardOuterWidth / 2 - 180, kWizardOuterHeight / 2 - 57);

  // The working payload, read front to back.
  fs.SetCurrentDir(StartDir);
  auto payload_file =
      std::make_unique<platform::TFileStream>(WorkingPayload, platform::FileMode::OpenRead);
  platform::TFileStream& payload = *payload_file;
  if (n > 0) payload.Seek(entries[0].AdrZac - 1, platform::SeekOrigin::Beginning);
  Gauge2.Progress = 0;
  const std::string header = LogHeaderLine(platform::Now());

  // The log; the file on disk changes only at the end.
  const std::string target = chosen ? DirectoryListBox1.Directory() : TargetRoot;
  std::string log_path;
  if (chosen) {
    Panel1.Visible = true;
    fs.SetCurrentDir(target);
    log_path = WithBackslash(target) + kLogName;
  } else {
    log_path = TargetRoot + kLogName;
  }
  UninstallLog log(HostPathOf(fs, log_path));
  LogOpened(log, header, Config.MenoTitul);
  if (chosen) {
    LogTargetFolder(log, target);
  } else {
    Caption = header;
    Panel1.Visible = true;
  }

  Label1.Visible = true;
  Label29.Visible = Label31.Visible = false;
  Label2.SetBounds(16, 40, 313, 16);
  Label20.SetBounds(250, 20, 90, 16);
  platform::CurrentUserRegistry registry(fs);
  RegistryShellFolders shell_folders(registry);
  ShortcutFiles shortcut_files(fs);
  std::vector<char> buffer(kCopyBlock);
  bool created_dir_logged = false;

  for (int32_t i = 0; i < n; ++i) {
    const ZaznamProg& entry = entries[i];
    const bool program_file = i < Config.Pocet;
    std::string folder;
    if (program_file) {
      folder = (chosen ? WithBackslash(target) : TargetRoot) + entry.folder;
      if (!created_dir_logged) {
        const std::string& made = chosen ? CreatedDir : CreatedDefaultTarget;
        if (!made.empty()) LogCreatedDir(log, made);
        created_dir_logged = true;
      }
    } else {
      folder = i < Config.Pocet + Config.WRP ? windows_dir : system_dir;
    }
    const std::string full_path = folder + entry.file_name;

    if (!chosen) LogInstalledFile(log, i, full_path);
    if (program_file && !fs.DirectoryExists(folder)) {
      bool last_failed = false;
      for (size_t k = 0; k < folder.size(); ++k) {
        if (folder[k] != '\\') continue;
        const std::string step = folder.substr(0, k + 1);
        if (fs.DirectoryExists(step)) continue;
        last_failed = !fs.ForceDirectories(step);
        if (last_failed) {
          App().ShowMessage(Texts().folder_not_created + " " + step);
        } else {
          ++folder_count;
          LogNewFolder(log, folder_count, step);
        }
      }
      if (chosen && last_failed) App().ShowMessage(Texts().folder_not_created);
    }
    if (chosen) LogInstalledFile(log, i, full_path);

    if (chosen) {
      Label2.Caption = program_file && full_path.size() > kLabelTail ? PathTail(full_path) : full_path;
    } else {
      Label2.Caption = entry.file_name.size() <= kLabelTail ? entry.file_name : PathTail(full_path);
    }
    Label20.Caption = "[" + platform::IntToStr(i) + " -> " + platform::IntToStr(n) + "]";
    Label20.Visible = true;
    ProgressBar1.Min = 0;
    ProgressBar1.Max = 100;

    // The copy, one block at a time.
    {
      payload.Seek(entry.AdrZac - 1, platform::SeekOrigin::Beginning);
      platform::WindowsFileStream out(fs, full_path, platform::FileMode::Create,
                                      platform::ShareMode::DenyWrite);
      const int64_t size = static_cast<int64_t>(entry.AdrKon) - entry.AdrZac + 1;
      int64_t left = size;
      for (int64_t block = 1; left > 0; ++block) {
        ProgressBar1.Position = ProgressPercent(block * kCopyBlock, size);
        const int64_t want = std::min(left, kCopyBlock);
        const int64_t got = platform::ReadUpTo(payload, buffer.data(), want);
        PumpInstallation();
        if (got != want)
          throw platform::EInOutError("The payload ends inside entry " + platform::IntToStr(i));
        if (out.Write(buffer.data(), got) != got)
          throw platform::EInOutError("Write error on file \"" + full_path + "\"");
        left -= got;
        written += got;
        free_bytes -= got;
        Gauge1.Progress = DriveInUse(free_bytes, space.total_bytes);
        Gauge2.Progress = ProgressPercent(written, Config.PayloadSize);
        PumpInstallation();
      }
    }
    // The package carries no permission bits: programs for this system
    // become executable, nothing else does.
    const bool is_program = ApplyProgramPermission(HostPathOf(fs, full_path));

    const std::vector<MadeShortcut> made =
        MakeShortcuts(Config, {i, entry.file_name, folder, full_path}, shell_folders,
                      shortcut_files, log);
    WriteLaunchers(made, InstallEnvironment, fs, is_program, ProgramGroupName(Config.MenoTitul),
                   LanguageCode);
    PumpInstallation();
  }

  LogClosingKeys(log, folder_count, n, Config.TempFiles);
  log.WriteOut();
  payload_file.reset();
  Gauge2.Progress = 100;
  CleanUpStaging();
  Panel1.Visible = false;
  App().ShowMessage(Texts().installation_done);
  EndSetup();
}

}  // namespace setup
