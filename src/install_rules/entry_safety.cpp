/*
 * Checks the names a package installs and the shortcuts it makes. PackagePathProblem and
 * ShortcutNameProblem classify one name each. FindNameClash folds every installed name into a tree
 * of folded steps to find two entries Windows would treat as one file, or a file that is also
 * needed as a folder. CheckPackageNames runs these checks in that order and raises EPackageError
 * naming the entry. CheckEntryRanges adds the entry's index to each payload range error.
 */
#include "install_rules/entry_safety.h"

#include <map>

#include "platform/cp1250.h"
#include "install_rules/uninstall_log.h"
#include "setup/package/package_errors.h"
#include "setup/package/payload_cut.h"

namespace setup {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasControlCharacter(const std::string& s) {
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes below 0x20 and DEL count as control characters; bytes from 0x80 up pass.
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// A step that Windows would read as "." or ".." (it drops trailing dots and
// blanks), or that is one already.
bool IsDotStep(const std::string& step) {
  // Example: ".", "..", "..." and ". ." are dot steps; ".a" and "" are not.
  return !step.empty() && step.front() == '.' &&
         step.find_first_not_of(". ") == std::string::npos;
}

// The folded steps of an installed name: the destination first, then the
// folder steps and the file name, empty steps dropped ("a\\b" is "a\b").
std::vector<std::string> InstalledSteps(const PackageConfig& config, const ZaznamProg& e) {
  std::vector<std::string> steps;
  std::string path;
  // Windows and system entries install by file name alone, so their folder is not part of the
  // name. Each destination gets its own root step; only root steps have parent 0, so a root never
  // meets a real step.
  switch (config.DestinationOf(e.index)) {
    case EntryDestination::TargetFolder:
      steps.push_back("<target>");
      path = e.folder + e.file_name;
      break;
    case EntryDestination::WindowsFolder:
      steps.push_back("<Windows>");
      path = e.file_name;
      break;
    case EntryDestination::SystemFolder:
      steps.push_back("<system>");
      path = e.file_name;
      break;
  }
  std::string step;
  // The appended '\' flushes the last step, and the empty steps from doubled or leading separators
  // are skipped. Example: a target entry with folder "a\\b/" and name "C.txt" gives <target> and
  // then the folded a, b and C.txt.
  for (const char c : path + '\\') {
    if (!IsSeparator(c)) {
      step += c;
    } else if (!step.empty()) {
      steps.push_back(platform::FoldCp1250(step));
      step.clear();
    }
  }
  return steps;
}

std::string EntryText(const ZaznamProg& e) {
  return std::to_string(e.index) + " \"" + e.folder + e.file_name + "\"";
}

}  // namespace

std::optional<NameClash> FindNameClash(const PackageConfig& config) {
  // The installed names as a tree of folded steps, each node keyed by its
  // parent and its step, so that every name costs its own length however
  // deep it lies and however many entries share its folders.
  struct Node {
    size_t id = 0;
    bool file = false;  // a file's name, else a folder on the way to one
    size_t entry = 0;   // the position of the first entry that needs it
  };
  std::map<std::pair<size_t, std::string>, Node> nodes;
  size_t next_id = 1;
  for (size_t at = 0; at < config.entries.size(); ++at) {
    const std::vector<std::string> steps = InstalledSteps(config, config.entries[at]);
    // An entry that yields only its root step has no name to place and is skipped.
    if (steps.size() < 2) continue;  // no name at all: refused as such
    size_t parent = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
      const bool last = i + 1 == steps.size();
      // try_emplace adds a node only for a new (parent, step) pair; an existing node keeps its
      // first entry and its file flag.
      const auto [it, fresh] = nodes.try_emplace({parent, steps[i]}, Node{next_id, last, at});
      if (fresh) {
        ++next_id;
      } else if (last) {
        // The file's name is taken by another file, or by a folder.
        if (it->second.file) return NameClash{it->second.entry, at, false};
        return NameClash{at, it->second.entry, true};
      } else if (it->second.file) {
        return NameClash{it->second.entry, at, true};
      }
      // The next step is keyed under this node's id.
      parent = it->second.id;
    }
  }
  return std::nullopt;
}

std::string NameProblemText(NameProblem problem) {
  switch (problem) {
    case NameProblem::None: return "is safe";
    case NameProblem::NoFileName: return "names no file";
    case NameProblem::Absolute: return "is an absolute path";
    case NameProblem::Drive: return "names a drive";
    case NameProblem::DotStep: return "has a '..' or '.' step";
    case NameProblem::Separator: return "holds a folder separator";
    case NameProblem::ControlCharacter: return "holds a control character";
  }
  return "is not valid";
}

NameProblem PackagePathProblem(const std::string& package_path) {
  // Checks run in order and the first problem found is reported. Example: "a\\" is NoFileName,
  // "\\a" is Absolute, and "C:x" is Drive.
  if (package_path.empty() || IsSeparator(package_path.back())) return NameProblem::NoFileName;
  if (IsSeparator(package_path.front())) return NameProblem::Absolute;
  if (package_path.find(':') != std::string::npos) return NameProblem::Drive;
  if (HasControlCharacter(package_path)) return NameProblem::ControlCharacter;
  size_t start = 0;
  // The bound includes size so that the last step is checked. A doubled separator gives an empty
  // step, which IsDotStep passes.
  while (start <= package_path.size()) {
    size_t end = start;
    while (end < package_path.size() && !IsSeparator(package_path[end])) ++end;
    if (IsDotStep(package_path.substr(start, end - start))) return NameProblem::DotStep;
    start = end + 1;
  }
  return NameProblem::None;
}

NameProblem ShortcutNameProblem(const std::string& name) {
  // An empty name passes here; callers that need a name, such as WriteDesktopLauncher, refuse it
  // themselves.
  if (name.empty()) return NameProblem::None;
  for (const char c : name) {
    if (IsSeparator(c)) return NameProblem::Separator;
  }
  if (name.find(':') != std::string::npos) return NameProblem::Drive;
  if (HasControlCharacter(name)) return NameProblem::ControlCharacter;
  if (IsDotStep(name)) return NameProblem::DotStep;
  return NameProblem::None;
}

void CheckPackageNames(const PackageConfig& config) {
  for (const ZaznamProg& e : config.entries) {
    const std::string path = e.folder + e.file_name;
    const NameProblem p = PackagePathProblem(path);
    if (p != NameProblem::None)
      throw EPackageError("Package entry " + std::to_string(e.index) + " \"" + path + "\" " +
                          NameProblemText(p));
  }
  // Each name has already been validated before FindNameClash splits the names into steps.
  if (const auto clash = FindNameClash(config)) {
    // The clash holds positions in config.entries, not entry indexes.
    const ZaznamProg& a = config.entries[clash->first];
    const ZaznamProg& b = config.entries[clash->second];
    if (clash->as_folder)
      throw EPackageError("Package entry " + EntryText(a) + " is a file where package entry " +
                          EntryText(b) + " needs a folder of that name (letter case aside)");
    throw EPackageError("Package entries " + EntryText(a) + " and " + EntryText(b) +
                        " are one file to Windows: their names differ at most in letter case");
  }
  // The program group is checked only when it will be made: when Task10 is "1" or some
  // program-menu shortcut has a name. Desktop shortcuts do not count.
  bool group_used = config.Task10 == "1";
  // Messages name the list and the slot's zero-based position, so PFM2 is the third program-menu
  // slot.
  auto check_slots = [&](const std::vector<ShortcutSlot>& slots, const char* list) {
    for (size_t i = 0; i < slots.size(); ++i) {
      const NameProblem p = ShortcutNameProblem(slots[i].name);
      if (p != NameProblem::None)
        throw EPackageError(std::string("Shortcut ") + list + std::to_string(i) + " \"" +
                            slots[i].name + "\" " + NameProblemText(p));
    }
  };
  check_slots(config.ProgramFiles, "PFM");
  check_slots(config.PlochaFiles, "PLM");
  for (const ShortcutSlot& s : config.ProgramFiles) group_used = group_used || !s.name.empty();
  if (group_used) {
    const std::string group = ProgramGroupName(config.MenoTitul);
    const NameProblem p = ShortcutNameProblem(group);
    if (p != NameProblem::None)
      throw EPackageError("Program group \"" + group + "\" " + NameProblemText(p));
  }
}

void CheckEntryRanges(const std::vector<ZaznamProg>& entries, int64_t payload_size) {
  for (const ZaznamProg& e : entries) {
    try {
      CheckPayloadRange(e.AdrZac, e.AdrKon, payload_size);
    } catch (const EPackageError& err) {
      // Rethrown with the entry index in front, so the message tells whose range falls outside the
      // payload.
      throw EPackageError("Package entry " + std::to_string(e.index) + ": " + err.what());
    }
  }
}

}  // namespace setup
