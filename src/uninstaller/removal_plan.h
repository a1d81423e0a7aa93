#pragma once
// What an uninstallation removes, worked out from the log before anything is
// touched: the installed files, the [TMP] names, the shortcuts and their
// launchers, and the folders the installation made (deepest first). Every
// name comes from the log; a line whose name could reach beyond what an
// installation makes is skipped with its reason.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/windows_paths.h"
#include "install_rules/desktop_launcher.h"
#include "uninstaller/log_reader.h"

namespace uninstaller {

// Where the installation lies on this system.
struct UninstallContext {
  const platform::WindowsFileSystem* files = nullptr;  // the prefix's drive map
  std::string log_path;        // host path of the log (UTF-8)
  std::filesystem::path own_file;  // the running uninstaller (host, UTF-8); may be empty
  std::string programs_folder;  // the user's Start-menu "Programs" folder (Windows path)
  std::string desktop_folder;   // the user's "Desktop" folder (Windows path)
  setup::EnvironmentLookup env;  // where the launchers lie
};

// A key of the log, by position in LogText.
struct KeyRef {
  size_t section = 0;
  size_t key = 0;
  bool operator<(const KeyRef& o) const {
    return section != o.section ? section < o.section : key < o.key;
  }
};

enum class ItemKind { File, TempName, Shortcut, Launcher, Folder };

struct RemovalItem {
  ItemKind kind = ItemKind::File;
  std::string shown;            // the name messages show (Windows-1250)
  std::filesystem::path host;   // the host path (UTF-8)
  std::vector<KeyRef> keys;     // the log keys that stay while the item is left
  bool own_file = false;        // the running uninstaller: removed last
  // The folder trusted as it is (a drive's root, a launcher folder): the
  // steps from it down to `host` are opened one by one, never through a
  // symbolic link, when the item is removed.
  std::filesystem::path root;
};

// A name the log leads to that the plan already knows cannot be removed
// (a launcher's place taken by a symbolic link).
struct PlannedLeft {
  std::string shown;   // Windows-1250
  std::string reason;  // English
  std::vector<KeyRef> keys;
};

// A log line that names nothing this program may remove.
struct SkippedLine {
  std::string line;    // "[section] key=value"
  std::string reason;  // English, e.g. "has a '..' step"
  KeyRef key;
};

// A folder kept whatever it holds, and why.
struct ProtectedFolder {
  std::string shown;   // Windows-1250
  std::string reason;  // English, e.g. "names a drive root"
};

struct RemovalPlan {
  std::string product_name;   // the program group's name, else the folder's
  std::string target_folder;  // Windows path of the installation's folder
  std::vector<RemovalItem> items;  // in removal order, folders last
  std::vector<SkippedLine> skipped;
  // A default-location log records no target folder: the folder holding the
  // log joins the folders to remove (last of all, when empty), unless it is
  // a folder no installation makes; then it is kept and listed here.
  std::vector<ProtectedFolder> protected_folders;
  std::vector<PlannedLeft> left;

  size_t Count(ItemKind kind) const;
};

RemovalPlan PlanRemoval(const LogText& log, const UninstallContext& context);

}  // namespace uninstaller
