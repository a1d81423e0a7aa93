#include "uninstaller/removal_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "install_rules/entry_safety.h"
#include "install_rules/launcher_names.h"
#include "install_rules/log_keys.h"
#include "install_rules/uninstall_log.h"

namespace uninstaller {
namespace lk = setup::log_keys;
namespace stdfs = std::filesystem;

namespace {

// A path checked for use, or the reason it cannot be used.
struct Checked {
  std::string windows;  // the path in its full form
  stdfs::path host;
  stdfs::path root;     // the drive's root folder
  std::string reason;   // empty when usable
};

std::vector<std::string> Steps(const std::string& rest) {
  std::vector<std::string> steps;
  std::string step;
  for (const char c : rest) {
    if (c == '\\' || c == '/') {
      steps.push_back(step);
      step.clear();
    } else {
      step += c;
    }
  }
  steps.push_back(step);
  return steps;
}

bool OnlyDots(const std::string& step) {
  return !step.empty() && step.find_first_not_of(". ") == std::string::npos;
}

std::string Fold(const std::string& windows_path) {
  std::string f = platform::FoldCp1250(windows_path);
  while (f.size() > 3 && f.back() == '\\') f.pop_back();
  return f;
}

// A host path without "." steps and without a trailing separator.
stdfs::path Trimmed(const stdfs::path& p) {
  stdfs::path t = p.lexically_normal();
  if (!t.has_filename() && t.has_relative_path()) t = t.parent_path();
  return t;
}

// True when the host folder `inner` is `outer` or lies below it.
bool HostIsOrBelow(const stdfs::path& inner, const stdfs::path& outer) {
  const stdfs::path rel = inner.lexically_relative(outer);
  return !rel.empty() && *rel.begin() != "..";
}

// True when `folder` is `path` or lies below it.
bool IsOrBelow(const std::string& folder, const std::string& path) {
  return folder == path || (folder.size() > path.size() && folder.compare(0, path.size(), path) == 0 &&
                            (path.back() == '\\' || folder[path.size()] == '\\'));
}

class Planner {
 public:
  Planner(const LogText& log, const UninstallContext& c) : log_(log), c_(c), fs_(*c.files) {
    AddProtected(fs_.WindowsDir(), "names the Windows folder");
    AddProtected(fs_.SystemDir(), "names a system folder");
    AddProtected(fs_.WindowsDir() + "system", "names a system folder");
    AddProtected(c.programs_folder, "names the Start-menu folder");
    AddProtected(c.desktop_folder, "names the desktop folder");
    for (const char letter : fs_.Drives()) AddProtectedHost(fs_.DriveRoot(letter), "names a drive root");
    // The host's own folders, whichever drive a line reaches them through.
    if (!c.env) return;
    const auto env = [&](const char* name) -> std::string {
      const std::optional<std::string> v = c.env(name);
      return v ? *v : std::string();
    };
    const std::string home = env("HOME");
    AddProtectedHost(home, "names the home folder");
    AddProtectedHost(setup::DesktopFolder(c.env), "names the host's desktop folder");
    AddProtectedHost(setup::ApplicationsFolder(c.env), "names the host's applications folder");
    const std::string data = env("XDG_DATA_HOME");
    AddProtectedHost(!data.empty() ? data : home.empty() ? "" : home + "/.local/share",
                     "names the host's data folder");
    const std::string config = env("XDG_CONFIG_HOME");
    AddProtectedHost(!config.empty() ? config : home.empty() ? "" : home + "/.config",
                     "names the host's configuration folder");
  }

  RemovalPlan Run();

 private:
  // A folder no line may name, nor any folder above it. Kept as host paths,
  // as given and with links resolved, so a line naming it through another
  // drive (Z:\ and the prefix's host path) meets it too.
  void AddProtectedHost(const stdfs::path& host, const char* reason) {
    if (host.empty() || !host.is_absolute()) return;
    protected_.push_back({Trimmed(host), reason});
    std::error_code ec;
    const stdfs::path real = stdfs::weakly_canonical(host, ec);
    if (!ec) protected_.push_back({Trimmed(real), reason});
  }
  void AddProtected(const std::string& windows_path, const char* reason) {
    if (windows_path.empty()) return;
    try {
      AddProtectedHost(fs_.ToHostPath(fs_.ExpandFileName(windows_path)), reason);
    } catch (const std::exception&) {
    }
  }
  Checked Check(const std::string& value) const;
  void Skip(KeyRef ref, const std::string& reason) {
    const LogSection& s = log_.sections[ref.section];
    const LogKey& k = s.keys[ref.key];
    plan_.skipped.push_back({"[" + s.name + "] " + k.name + "=" + k.value, reason, ref});
  }
  // The refs of a section's keys; empty when the section is missing.
  std::vector<KeyRef> KeysOf(const std::string& section) const {
    std::vector<KeyRef> refs;
    for (size_t i = 0; i < log_.sections.size(); ++i) {
      if (!setup::SameLogName(log_.sections[i].name, section)) continue;
      for (size_t k = 0; k < log_.sections[i].keys.size(); ++k) refs.push_back({i, k});
    }
    return refs;
  }
  const LogKey& Key(KeyRef r) const { return log_.sections[r.section].keys[r.key]; }
  std::optional<KeyRef> FindKey(const std::string& section, const std::string& key) const {
    for (const KeyRef r : KeysOf(section)) {
      if (setup::SameLogName(Key(r).name, key)) return r;
    }
    return std::nullopt;
  }
  void PlanFiles();
  void PlanTempNames();
  void PlanShortcuts();
  void PlanFolders();
  void AddFolder(const std::string& windows_path, std::vector<KeyRef> keys);
  void PlaceDefaultTarget();
  void AddShortcut(const std::string& link_windows, const std::string& launcher_name_rule,
                   setup::ShortcutKind kind, std::vector<KeyRef> keys);
  std::string ShortcutName(const std::string& value) const;

  const LogText& log_;
  const UninstallContext& c_;
  const platform::WindowsFileSystem& fs_;
  std::vector<std::pair<stdfs::path, std::string>> protected_;
  RemovalPlan plan_;
  // Installed files: their launcher texts and their keys.
  struct Installed {
    stdfs::path host_program;  // host paths, as the setup puts them into launchers
    stdfs::path host_folder;
    KeyRef key;
  };
  std::vector<Installed> installed_;
  std::vector<std::string> groups_;  // program-group folders (Windows paths)
  std::vector<RemovalItem> folders_;
};

Checked Planner::Check(const std::string& value) const {
  Checked out;
  if (value.size() < 3 || !std::isalpha(static_cast<unsigned char>(value[0])) ||
      value[1] != ':' || (value[2] != '\\' && value[2] != '/')) {
    out.reason = "is not a full Windows path";
    return out;
  }
  const std::vector<std::string> steps = Steps(value.substr(3));
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] == "..") {
      out.reason = "has a '..' step";
      return out;
    }
    if (OnlyDots(steps[i])) {
      out.reason = "has a dot step";
      return out;
    }
    if (steps[i].empty() && i + 1 != steps.size()) {
      out.reason = "has an empty step";
      return out;
    }
  }
  if (!fs_.DriveExists(static_cast<char>(std::toupper(static_cast<unsigned char>(value[0]))))) {
    out.reason = "names a drive that is not mapped";
    return out;
  }
  try {
    out.windows = fs_.ExpandFileName(value);
    if (out.windows.size() <= 3) {
      out.reason = "names a drive root";
      return out;
    }
    out.host = fs_.ToHostPath(out.windows);
    out.root = fs_.DriveRoot(out.windows[0]);
  } catch (const std::exception&) {
    out.reason = "cannot be named on this system";
    return out;
  }
  const stdfs::path host = Trimmed(out.host);
  for (const auto& [path, reason] : protected_) {
    if (HostIsOrBelow(path, host)) {
      out.reason = reason;
      return out;
    }
  }
  // No step between the drive root and the name may be a symbolic link:
  // removing through it would reach outside the folder the log names.
  stdfs::path walk = out.root;
  const stdfs::path relative = out.host.lexically_relative(out.root);
  if (!relative.empty() && *relative.begin() != "..") {
    auto last = relative.end();
    --last;
    for (auto it = relative.begin(); it != last; ++it) {
      walk /= *it;
      struct stat st {};
      if (lstat(walk.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        out.reason = "lies behind a symbolic link";
        return out;
      }
    }
  }
  return out;
}

void Planner::PlanFiles() {
  for (const KeyRef r : KeysOf(lk::kCopyPrg)) {
    const Checked p = Check(Key(r).value);
    if (!p.reason.empty()) {
      Skip(r, p.reason);
      continue;
    }
    RemovalItem item{ItemKind::File, p.windows, p.host, {r}, false, p.root};
    std::error_code ec;
    item.own_file = !c_.own_file.empty() && stdfs::equivalent(p.host, c_.own_file, ec);
    plan_.items.push_back(item);
    // The launcher fields as the setup writes them: the program and the
    // folder it was installed into.
    const std::string folder = p.windows.substr(0, p.windows.rfind('\\') + 1);
    try {
      installed_.push_back({fs_.ToHostPath(p.windows), fs_.ToHostPath(folder), r});
    } catch (const std::exception&) {
    }
  }
}

void Planner::PlanTempNames() {
  for (const KeyRef r : KeysOf(lk::kTmp)) {
    const std::string& name = Key(r).value;
    if (name.empty()) continue;  // a slot the package left without a name
    if (plan_.target_folder.empty()) {
      Skip(r, "has no installation folder to lie in");
      continue;
    }
    const setup::NameProblem problem = setup::PackagePathProblem(name);
    if (problem != setup::NameProblem::None) {
      Skip(r, setup::NameProblemText(problem));
      continue;
    }
    std::string folder = plan_.target_folder;
    if (folder.back() != '\\') folder += '\\';
    const Checked p = Check(folder + name);
    if (!p.reason.empty()) {
      Skip(r, p.reason);
      continue;
    }
    plan_.items.push_back({ItemKind::TempName, p.windows, p.host, {r}, false, p.root});
  }
}

// The shortcut's name out of a value "\name.lnk"; "" when it is not one.
std::string Planner::ShortcutName(const std::string& value) const {
  const std::string suffix = ".lnk";
  if (value.size() <= suffix.size() + 1 || value[0] != '\\' ||
      !setup::SameLogName(value.substr(value.size() - suffix.size()), suffix))
    return {};
  const std::string name = value.substr(1, value.size() - 1 - suffix.size());
  return setup::ShortcutNameProblem(name) == setup::NameProblem::None ? name : std::string();
}

void Planner::AddShortcut(const std::string& link_windows, const std::string& name,
                          setup::ShortcutKind kind, std::vector<KeyRef> keys) {
  const Checked p = Check(link_windows);
  if (!p.reason.empty()) {
    Skip(keys.front(), p.reason);
    return;
  }
  plan_.items.push_back({ItemKind::Shortcut, p.windows, p.host, keys, false, p.root});
  // The launchers the setup made beside it: by the shared naming rule (every
  // language for the uninstaller's), and only when the file holds exactly
  // what the setup writes for one of the installed files.
  std::vector<std::string> languages = {"3"};
  if (kind == setup::ShortcutKind::Uninstaller)
    languages.assign(setup::kLanguageCodes.begin(), setup::kLanguageCodes.end());
  const std::string group = kind == setup::ShortcutKind::Desktop ? "" : Key(keys.back()).value;
  std::set<stdfs::path> seen;
  for (const std::string& language : languages) {
    const setup::LauncherPlace place = setup::LauncherPlaceOf(kind, name, group, language, c_.env);
    if (place.folder.empty()) continue;
    const stdfs::path path = setup::LauncherPath(place.folder, place.name);
    if (!seen.insert(path).second) continue;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) continue;
    const std::string shown = platform::PathForMessage(platform::FromHostPath(path.string()));
    if (S_ISLNK(st.st_mode)) {
      // Whatever it leads to is not the launcher the setup wrote, and this
      // program does not remove it; the user hears of it.
      plan_.left.push_back({shown, "is a symbolic link, not the launcher the setup wrote", keys});
      continue;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > 65536) continue;
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) continue;
    text.resize(static_cast<size_t>(in.gcount()));
    for (const Installed& f : installed_) {
      bool ours = false;
      // The uninstaller's launcher names its prefix; one written by an
      // older setup does not.
      std::vector<std::vector<std::string>> argument_forms = {{}};
      if (kind == setup::ShortcutKind::Uninstaller)
        argument_forms.push_back({"--prefix", fs_.PrefixFolder()});
      for (const char* opener : {"", "xdg-open"}) {
        for (const std::vector<std::string>& arguments : argument_forms) {
          setup::DesktopLauncher launcher{place.name, f.host_program, f.host_folder, opener,
                                          arguments};
          try {
            ours = ours || text == setup::DesktopEntryText(launcher);
          } catch (const std::exception&) {
          }
        }
      }
      if (!ours) continue;
      std::vector<KeyRef> launcher_keys = keys;
      launcher_keys.push_back(f.key);
      plan_.items.push_back({ItemKind::Launcher, shown, path, launcher_keys, false, place.folder});
      break;
    }
  }
}

void Planner::PlanShortcuts() {
  auto group_folder = [&](KeyRef group_key, std::string& folder) {
    const std::string& group = Key(group_key).value;
    if (group.empty() || setup::ShortcutNameProblem(group) != setup::NameProblem::None) {
      Skip(group_key, "is no program-group name");
      return false;
    }
    if (c_.programs_folder.empty()) {
      Skip(group_key, "the user's Start-menu folder is not known");
      return false;
    }
    folder = c_.programs_folder + "\\" + group;
    const Checked g = Check(folder);
    if (g.reason.empty() &&
        std::none_of(groups_.begin(), groups_.end(),
                     [&](const std::string& x) { return setup::SameLogName(x, g.windows); }))
      groups_.push_back(g.windows);
    return true;
  };
  for (const KeyRef r : KeysOf(lk::kPrf)) {
    const std::string name = ShortcutName(Key(r).value);
    const std::optional<KeyRef> group = FindKey(lk::kPrff, Key(r).name);
    if (name.empty()) {
      Skip(r, "is no shortcut name");
      continue;
    }
    if (!group) {
      Skip(r, "has no program group");
      continue;
    }
    std::string folder;
    if (!group_folder(*group, folder)) continue;
    AddShortcut(folder + Key(r).value, name, setup::ShortcutKind::ProgramGroup, {r, *group});
  }
  for (const KeyRef r : KeysOf(lk::kPlf)) {
    const std::string name = ShortcutName(Key(r).value);
    if (name.empty()) {
      Skip(r, "is no shortcut name");
      continue;
    }
    if (c_.desktop_folder.empty()) {
      Skip(r, "the user's desktop folder is not known");
      continue;
    }
    AddShortcut(c_.desktop_folder + Key(r).value, name, setup::ShortcutKind::Desktop, {r});
  }
  for (const KeyRef r : KeysOf(lk::kPrlg)) {
    const std::optional<KeyRef> group = FindKey(lk::kPrlff, Key(r).name);
    if (!setup::SameLogName(Key(r).value, lk::kUninstallerLink)) {
      Skip(r, "is no uninstaller shortcut");
      continue;
    }
    if (!group) {
      Skip(r, "has no program group");
      continue;
    }
    std::string folder;
    if (!group_folder(*group, folder)) continue;
    AddShortcut(folder + "\\" + lk::kUninstallerLink, lk::kUninstallerLinkName,
                setup::ShortcutKind::Uninstaller, {r, *group});
  }
}

void Planner::AddFolder(const std::string& windows_path, std::vector<KeyRef> keys) {
  const Checked p = Check(windows_path);
  if (!p.reason.empty()) {
    if (!keys.empty()) Skip(keys.front(), p.reason);
    return;
  }
  for (RemovalItem& f : folders_) {
    if (setup::SameLogName(f.shown, p.windows)) {
      f.keys.insert(f.keys.end(), keys.begin(), keys.end());
      return;
    }
  }
  folders_.push_back({ItemKind::Folder, p.windows, p.host, keys, false, p.root});
}

void Planner::PlanFolders() {
  for (const KeyRef r : KeysOf(lk::kNewPath)) AddFolder(Key(r).value, {r});
  for (const KeyRef r : KeysOf(lk::kCreateDir)) AddFolder(Key(r).value, {r});
  for (const std::string& g : groups_) AddFolder(g, {});
  // Deepest first, so a folder is emptied of its subfolders before its turn.
  std::stable_sort(folders_.begin(), folders_.end(), [](const RemovalItem& a, const RemovalItem& b) {
    return std::count(a.shown.begin(), a.shown.end(), '\\') >
           std::count(b.shown.begin(), b.shown.end(), '\\');
  });
  PlaceDefaultTarget();
  plan_.items.insert(plan_.items.end(), folders_.begin(), folders_.end());
}

// A default-location log records neither its target folder nor whether the
// run made it; the log lies in that folder. So the folder holding the log
// joins the made folders, as every one of them only when it is empty, and
// last of all (the log and the uninstaller are gone by then). It is taken
// only when an installed file of the log lies in it, so a log read from
// another folder never puts that folder up for removal; a folder no
// installation makes (a drive root, the Windows or system folder, the
// Start-menu or desktop folder or one above them) is kept and reported.
void Planner::PlaceDefaultTarget() {
  if (log_.Find(lk::kDefDir) != nullptr || plan_.target_folder.empty()) return;
  const std::string target = Fold(plan_.target_folder);
  const bool holds_installed_file =
      std::any_of(plan_.items.begin(), plan_.items.end(), [&](const RemovalItem& i) {
        const std::string file = Fold(i.shown);
        return i.kind == ItemKind::File && file != target && IsOrBelow(file, target);
      });
  if (!holds_installed_file) return;
  const Checked p = Check(plan_.target_folder);
  if (!p.reason.empty()) {
    plan_.protected_folders.push_back({plan_.target_folder, p.reason});
    return;
  }
  // A NewPath key may name it too (the copy made it): it keeps that key but
  // moves to the end.
  RemovalItem item{ItemKind::Folder, p.windows, p.host, {}, false, p.root};
  for (auto it = folders_.begin(); it != folders_.end(); ++it) {
    if (Fold(it->shown) == target) {
      item.keys = it->keys;
      folders_.erase(it);
      break;
    }
  }
  // While it stays, the key of a file that lay in it stays in the log too
  // (the uninstaller's own, which stays with it, when it is one of them):
  // that is what tells a later run that this folder is the installation's.
  const RemovalItem* witness = nullptr;
  for (const RemovalItem& i : plan_.items) {
    const std::string file = Fold(i.shown);
    if (i.kind != ItemKind::File || file == target || !IsOrBelow(file, target)) continue;
    if (witness == nullptr || (i.own_file && !witness->own_file)) witness = &i;
  }
  item.keys.insert(item.keys.end(), witness->keys.begin(), witness->keys.end());
  // Only a logged folder above it, which cannot go before it, follows it.
  const auto above = std::find_if(folders_.begin(), folders_.end(), [&](const RemovalItem& f) {
    return IsOrBelow(target, Fold(f.shown));
  });
  folders_.insert(above, item);
}

RemovalPlan Planner::Run() {
  // The installation's folder: the chosen target, else the log's own folder.
  const std::optional<KeyRef> def_dir = FindKey(lk::kDefDir, lk::kPathKeyPrefix);
  if (def_dir && Check(Key(*def_dir).value).reason.empty()) {
    plan_.target_folder = Check(Key(*def_dir).value).windows;
  } else {
    try {
      const stdfs::path log_folder = stdfs::path(c_.log_path).parent_path();
      plan_.target_folder = fs_.ToWindowsPath(stdfs::absolute(log_folder).string());
    } catch (const std::exception&) {
    }
  }
  PlanFiles();
  PlanTempNames();
  PlanShortcuts();
  PlanFolders();

  for (const std::string section : {lk::kPrlff, lk::kPrff, lk::kFrom}) {
    if (!plan_.product_name.empty()) break;
    if (section == lk::kFrom) {
      plan_.product_name = log_.Value(lk::kFrom, lk::kProgramName);
    } else if (const LogSection* s = log_.Find(section); s && !s->keys.empty()) {
      plan_.product_name = s->keys.front().value;
    }
  }
  if (plan_.product_name.empty() && !plan_.target_folder.empty()) {
    std::string f = plan_.target_folder;
    while (f.size() > 3 && f.back() == '\\') f.pop_back();
    plan_.product_name = f.substr(f.rfind('\\') + 1);
  }
  return plan_;
}

}  // namespace

size_t RemovalPlan::Count(ItemKind kind) const {
  return static_cast<size_t>(std::count_if(items.begin(), items.end(),
                                           [kind](const RemovalItem& i) { return i.kind == kind; }));
}

RemovalPlan PlanRemoval(const LogText& log, const UninstallContext& context) {
  return Planner(log, context).Run();
}

}  // namespace uninstaller
