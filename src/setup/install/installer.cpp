#include "setup/install/installer.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "platform/beneath.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/stream.h"
#include "platform/windows_file_stream.h"
#include "install_rules/entry_safety.h"
#include "install_rules/launcher_names.h"
#include "install_rules/program_mode.h"
#include "setup/install/shortcuts.h"
#include "install_rules/uninstall_log.h"
#include "setup/package/package_staging.h"
#include "setup/package/payload_cut.h"
#include "setup/progress/progress.h"

namespace setup {

namespace {

constexpr size_t kLabelTail = 50;

std::string WithBackslash(const std::string& folder) {
  return !folder.empty() && folder.back() == '\\' ? folder : folder + "\\";
}

// "..." and the last 50 characters of a long path.
std::string PathTail(const std::string& path) { return "..." + path.substr(path.size() - kLabelTail); }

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
class WindowsShortcutFiles : public ShortcutFileSystem {
 public:
  explicit WindowsShortcutFiles(const platform::WindowsFileSystem& fs) : fs_(fs) {}
  bool DirectoryExists(const std::string& path) override { return fs_.DirectoryExists(path); }
  bool CreateDir(const std::string& path) override { return fs_.CreateDir(path); }
  // Written beneath its folder: a link planted at the shortcut's name is
  // replaced, never written through.
  void WriteFile(const std::string& path, const std::string& bytes) override {
    const std::string host = fs_.ToHostPath(path);
    std::error_code ec;
    const platform::FolderHandle folder =
        platform::OpenFolder(std::filesystem::path(host).parent_path(), ec);
    const int fd = folder.IsOpen() ? platform::OpenFileForWritingBeneath(
                                         folder, std::filesystem::path(host).filename().string(),
                                         0666, ec)
                                   : -1;
    if (fd < 0) throw platform::EInOutError("Cannot create file \"" + path + "\". " + ec.message());
    platform::WindowsFileStream out(fd, path, platform::FileMode::Create,
                                    platform::ShareMode::DenyWrite);
    out.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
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
      // The prefix's host names go into the launcher as the host spells
      // them, whatever characters its folders hold.
      DesktopLauncher launcher{place.name, fs.ToHostPath(m.target),
                               fs.ToHostPath(m.working_folder), is_program ? "" : "xdg-open"};
      // The uninstaller is told the prefix it belongs to: the menu starts it
      // without the setup's environment.
      if (m.kind == ShortcutKind::Uninstaller) launcher.arguments = {"--prefix", fs.PrefixFolder()};
      WriteDesktopLauncher(place.folder, launcher);
    } catch (const std::exception&) {
    }
  }
}

// The system folder: "system\" under the Windows folder if it exists, else
// "system32\", else the Windows folder itself.
std::string SystemFolder(const platform::WindowsFileSystem& fs, const std::string& windows_dir) {
  if (fs.DirectoryExists(windows_dir + "system\\")) return windows_dir + "system\\";
  if (fs.DirectoryExists(windows_dir + "system32\\")) return windows_dir + "system32\\";
  return windows_dir;
}

// The host name of the last step of a Windows path, as the Windows side
// finds it (an existing name that differs only in case is taken).
std::string HostNameOf(const platform::WindowsFileSystem& fs, const std::string& windows_path) {
  return std::filesystem::path(fs.ToHostPath(windows_path)).filename().string();
}

// Makes the folder of a program file and opens it. The steps down to the
// target folder are the user's choice and are taken as they are (made with
// their parents when missing); every step inside the target is opened
// beneath the one above it, made when missing, and a link found there is
// replaced by a real folder, so no entry lands outside the target. Each
// folder made is passed to `made`; one that cannot be made is reported, as
// is every step after it, and the handle comes back closed.
platform::FolderHandle MakeEntryFolder(const platform::WindowsFileSystem& fs,
                                       const std::string& target, const std::string& folder,
                                       const std::function<void(const std::string&)>& made,
                                       InstallProgress& progress) {
  // Down to the target folder: the folders the user chose, made in one walk
  // from the drive root (a path of n names costs n steps).
  bool failed = false;
  const std::string& top = folder.size() < target.size() ? folder : target;
  if (!fs.DirectoryExists(top)) {
    fs.ForceDirectories(top, [&](const std::string& step, bool made_now) {
      if (made_now) {
        made(step);
      } else {
        failed = true;
        progress.FolderNotMade(step);
      }
    });
  }
  platform::FolderHandle current;
  if (!failed) {
    std::error_code ec;
    current = platform::OpenFolder(fs.ToHostPath(top), ec);
    if (!current.IsOpen()) {
      failed = true;
      progress.FolderNotMade(top);
    }
  }
  // Below the target: every step opened beneath its parent, a link planted
  // at a step's name replaced by a folder.
  for (size_t k = top.size(); k < folder.size(); ++k) {
    if (folder[k] != '\\') continue;
    const std::string step = folder.substr(0, k + 1);
    if (failed) {
      progress.FolderNotMade(step);
      continue;
    }
    bool made_now = false;
    std::error_code ec;
    platform::FolderHandle next;
    try {
      next = platform::MakeFolderBeneath(current, HostNameOf(fs, step), made_now, ec);
    } catch (const platform::EInOutError&) {
    }
    if (!next.IsOpen()) {
      failed = true;
      progress.FolderNotMade(step);
      continue;
    }
    current = std::move(next);
    if (made_now) made(step);
  }
  if (failed) return {};
  return current;
}

// Opens an entry's file in its open folder for the copy; EInOutError "Cannot
// create file" when the folder could not be opened or the file made.
int OpenEntryFile(const platform::WindowsFileSystem& fs, const platform::FolderHandle& folder,
                  const std::string& full_path) {
  std::error_code ec = std::make_error_code(std::errc::no_such_file_or_directory);
  int fd = -1;
  if (folder.IsOpen()) fd = platform::OpenFileForWritingBeneath(folder, HostNameOf(fs, full_path),
                                                                0666, ec);
  if (fd < 0)
    throw platform::EInOutError("Cannot create file \"" + full_path + "\". " + ec.message());
  return fd;
}

}  // namespace

std::string ProgressFileLabel(InstallTarget variant, bool program_file,
                              const std::string& file_name, const std::string& full_path) {
  if (variant == InstallTarget::ChosenLocation)
    return program_file && full_path.size() > kLabelTail ? PathTail(full_path) : full_path;
  return file_name.size() <= kLabelTail ? file_name : PathTail(full_path);
}

int DriveInUse(int64_t free_bytes, int64_t total_bytes) {
  if (total_bytes <= 0 || free_bytes < 0) return 0;
  return 100 - ProgressPercent(free_bytes, total_bytes);
}

Installer::Installer(const PackageConfig& config, platform::WindowsFileSystem& files,
                     InstallProgress& progress)
    : config_(config), files_(files), progress_(progress) {}

void Installer::Run(const InstallRequest& request) {
  const bool chosen = request.variant == InstallTarget::ChosenLocation;
  const std::vector<ZaznamProg>& entries = config_.entries;
  const int32_t n = static_cast<int32_t>(entries.size());

  // Nothing is written for a package whose names could lead out of their
  // folders or whose entries reach past the working payload.
  CheckPackageNames(config_);
  CheckEntryRanges(entries, platform::FileSize(request.working_payload));
  progress_.GaugesPrepared(config_.Task4 == "1");

  const std::string windows_dir = files_.WindowsDir();
  const std::string system_dir = SystemFolder(files_, windows_dir);
  int64_t free_bytes = request.space.free_bytes;
  int64_t written = 0;
  int32_t folder_count = 0;

  // The working payload, read front to back.
  files_.SetCurrentDir(request.start_dir);
  platform::TFileStream payload(request.working_payload, platform::FileMode::OpenRead);
  if (n > 0) payload.Seek(entries[0].AdrZac - 1, platform::SeekOrigin::Beginning);
  const std::string header = LogHeaderLine(platform::Now());

  // The log; the file on disk changes only at the end.
  const std::string target = chosen ? WithBackslash(request.target) : request.target;
  if (chosen) files_.SetCurrentDir(request.target);
  UninstallLog log = UninstallLog::OnWindowsSide(files_, target + kUninstallLogName);
  LogOpened(log, header, config_.MenoTitul);
  if (chosen) LogTargetFolder(log, request.target);
  progress_.LogOpened(header);

  platform::CurrentUserRegistry registry(files_);
  RegistryShellFolders shell_folders(registry);
  WindowsShortcutFiles shortcut_files(files_);
  bool created_dir_logged = false;

  for (int32_t i = 0; i < n; ++i) {
    const ZaznamProg& entry = entries[i];
    const EntryDestination destination = config_.DestinationOf(i);
    const bool program_file = destination == EntryDestination::TargetFolder;
    std::string folder;
    if (program_file) {
      folder = target + entry.folder;
      // The default-location log records no made target folder.
      if (chosen && !created_dir_logged) {
        if (!request.created_dir.empty()) LogCreatedDir(log, request.created_dir);
        created_dir_logged = true;
      }
    } else {
      folder = destination == EntryDestination::WindowsFolder ? windows_dir : system_dir;
    }
    const std::string full_path = folder + entry.file_name;

    if (!chosen) LogInstalledFile(log, i, full_path);
    // The entry's folder, open: for a program file reached beneath the
    // target folder with every link inside the target replaced.
    platform::FolderHandle entry_folder;
    if (program_file) {
      entry_folder = MakeEntryFolder(files_, target, folder, [&](const std::string& step) {
        ++folder_count;
        LogNewFolder(log, folder_count, step);
      }, progress_);
      if (chosen && !entry_folder.IsOpen()) progress_.LastFolderNotMade();
    } else {
      std::error_code ec;
      entry_folder = platform::OpenFolder(files_.ToHostPath(folder), ec);
    }
    if (chosen) LogInstalledFile(log, i, full_path);
    progress_.EntryStarted(
        {i, n, ProgressFileLabel(request.variant, program_file, entry.file_name, full_path),
         full_path});

    // The copy, one block at a time, into a file opened beneath its folder:
    // a link planted at its name is replaced, never written through.
    {
      payload.Seek(entry.AdrZac - 1, platform::SeekOrigin::Beginning);
      platform::WindowsFileStream out(OpenEntryFile(files_, entry_folder, full_path), full_path,
                                      platform::FileMode::Create, platform::ShareMode::DenyWrite);
      const int64_t size = static_cast<int64_t>(entry.AdrKon) - entry.AdrZac + 1;
      CopyInBlocks(payload, out, size, [&](int64_t block, int64_t block_bytes) {
        written += block_bytes;
        free_bytes -= block_bytes;
        progress_.BlockCopied({ProgressPercent(block * kCopyBlockSize, size),
                               DriveInUse(free_bytes, request.space.total_bytes),
                               ProgressPercent(written, config_.PayloadSize)});
        progress_.Pump();
      });
    }
    // The package carries no permission bits: programs for this system
    // become executable, nothing else does.
    const bool is_program = ApplyProgramPermission(files_, full_path);

    const std::vector<MadeShortcut> made = MakeShortcuts(
        config_, {i, entry.file_name, folder, full_path}, shell_folders, shortcut_files, log);
    WriteLaunchers(made, request.environment, files_, is_program,
                   ProgramGroupName(config_.MenoTitul), request.language_code);
    progress_.Pump();
  }

  LogClosingKeys(log, folder_count, n, config_.TempFiles);
  log.WriteOut();
}

}  // namespace setup
