/*
 * Makes one installed entry's shortcuts in three passes: the ProgramFiles slots naming the entry,
 * the PlochaFiles slots naming it, then the uninstaller link. Every name is checked first, so an
 * unsafe name stops the entry before any folder, link or log key is made. Each link's keys are
 * logged whether or not its save succeeded.
 */
#include "setup/install/shortcuts.h"

#include "install_rules/entry_safety.h"
#include "install_rules/log_keys.h"
#include "setup/install/shell_link.h"
#include "setup/package/package_errors.h"

namespace setup {
namespace {

void RefuseUnsafeName(const std::string& name, const std::string& what) {
  const NameProblem p = ShortcutNameProblem(name);
  if (p != NameProblem::None)
    throw EPackageError(what + " \"" + name + "\" " + NameProblemText(p));
}

// Saves one link; a failure leaves the shortcut unmade and the run goes on.
bool SaveLink(ShortcutFileSystem& files, const std::string& link_path, const InstalledEntry& e) {
  // Any std::exception is caught, so ShellLinkBytes' length_error and a failed write both give
  // false.
  try {
    files.WriteFile(link_path, ShellLinkBytes(e.full_path, e.folder));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool SlotMakesShortcut(const ShortcutSlot& slot) { return !slot.name.empty(); }

std::string ProgramGroupFolder(const std::string& programs, const std::string& meno_titul) {
  return programs + "\\" + ProgramGroupName(meno_titul) + "\\";
}

std::vector<MadeShortcut> MakeShortcuts(const PackageConfig& config, const InstalledEntry& entry,
                                        ShellFolderSource& shell_folders,
                                        ShortcutFileSystem& files, UninstallLog& log) {
  const std::string group_name = ProgramGroupName(config.MenoTitul);
  const bool uninstaller = config.Task10 == "1" && entry.file_name == log_keys::kUninstallerFile;
  // The group name is checked only when some link will go into the group: a named ProgramFiles
  // slot of this entry, or the uninstaller.
  bool group_wanted = uninstaller;
  for (const ShortcutSlot& s : config.ProgramFiles) {
    if (s.entry != entry.entry || !SlotMakesShortcut(s)) continue;
    RefuseUnsafeName(s.name, "Shortcut");
    group_wanted = true;
  }
  for (const ShortcutSlot& s : config.PlochaFiles) {
    if (s.entry == entry.entry && SlotMakesShortcut(s)) RefuseUnsafeName(s.name, "Shortcut");
  }
  if (group_wanted) RefuseUnsafeName(group_name, "Program group");

  // The registry is read only after every check has passed. An empty Programs value makes the
  // group path start with "\".
  const ShellFolderValues folders = shell_folders.ReadShellFolders();
  const std::string group = ProgramGroupFolder(folders.programs, config.MenoTitul);
  std::vector<MadeShortcut> made;
  auto make = [&](ShortcutKind kind, const std::string& name, const std::string& link_path) {
    MadeShortcut m{kind, name, link_path, entry.full_path, entry.folder, false};
    m.saved = SaveLink(files, link_path, entry);
    made.push_back(m);
  };

  for (size_t slot = 0; slot < config.ProgramFiles.size(); ++slot) {
    const ShortcutSlot& s = config.ProgramFiles[slot];
    if (s.entry != entry.entry || !SlotMakesShortcut(s)) continue;
    // The result is ignored, and the call repeats for each slot of the entry, so after the first
    // call it fails on the existing folder.
    files.CreateDir(group);  // an existing group folder is fine
    make(ShortcutKind::ProgramGroup, s.name, group + s.name + ".lnk");
    log.WriteString(log_keys::kPrf, std::to_string(slot), "\\" + s.name + ".lnk");
    log.WriteString(log_keys::kPrff, std::to_string(slot), group_name);
  }
  // This is logged even when no slot names this entry, and the count includes unnamed slots.
  log.WriteString(log_keys::kPrfp, log_keys::kSlotCount, std::to_string(config.ProgramFiles.size()));

  for (size_t slot = 0; slot < config.PlochaFiles.size(); ++slot) {
    const ShortcutSlot& s = config.PlochaFiles[slot];
    if (s.entry != entry.entry || !SlotMakesShortcut(s)) continue;
    log.WriteString(log_keys::kPlf, std::to_string(slot), "\\" + s.name + ".lnk");
    make(ShortcutKind::Desktop, s.name, folders.desktop + "\\" + s.name + ".lnk");
  }
  log.WriteString(log_keys::kPlfp, log_keys::kSlotCount, std::to_string(config.PlochaFiles.size()));

  if (uninstaller) {
    // Unlike the program-group pass, the folder is made only when it is missing.
    if (!files.DirectoryExists(group)) files.CreateDir(group);
    make(ShortcutKind::Uninstaller, log_keys::kUninstallerLinkName,
         group + log_keys::kUninstallerLink);
    log.WriteString(log_keys::kPrlg, "0", log_keys::kUninstallerLink);
    log.WriteString(log_keys::kPrlff, "0", group_name);
  }
  return made;
}

}  // namespace setup
