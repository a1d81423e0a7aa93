#pragma once
// Checks made before the installation writes its first file: every entry
// name must stay inside its destination folder, every shortcut name inside
// its shortcut folder, and every entry's byte range must lie inside the
// working payload.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setup/package/package_config.h"

namespace setup {

enum class NameProblem {
  None,
  NoFileName,        // empty, or ends with a separator
  Absolute,          // starts with '\' or '/'
  Drive,             // holds ':' (a drive such as "C:", or a stream)
  DotStep,           // a step made only of dots (and blanks): "..", "."
  Separator,         // a shortcut or group name holding '\' or '/'
  ControlCharacter,  // a byte below 0x20 or 0x7F
};

// A readable reason ("has a '..' step").
std::string NameProblemText(NameProblem problem);

// An entry's path inside the package ("manual\manual.html"), its folder part
// followed by its file name. '\' and '/' both count as separators, since the
// host takes '/' as one.
NameProblem PackagePathProblem(const std::string& package_path);

// A shortcut name or the program-group name: one plain name. An empty name
// passes (an empty shortcut slot makes no shortcut).
NameProblem ShortcutNameProblem(const std::string& name);

// Two entries that Windows would install as one file: the same installed
// name without regard to letter case (Windows-1250 folding; "A.txt" and
// "a.txt", "Sub\x" and "sub\x"), or one entry's file where another needs a
// folder ("sub" and "Sub\x"). An installed name is the folder part and file
// name for a program file, the file name alone for the Windows and system
// folders. Folder parts that differ only in case are one folder, which is no
// clash by itself.
struct NameClash {
  size_t first = 0;   // positions in config.entries
  size_t second = 0;
  // false: both entries are one file (first is the earlier entry);
  // true: first's file stands where second needs a folder.
  bool as_folder = false;
};
std::optional<NameClash> FindNameClash(const PackageConfig& config);

// Refuses a package whose entry paths or shortcut names could lead outside
// their folders, or whose entries clash (FindNameClash):
// setup::EPackageError naming the first offender. The group
// name (first 30 characters of MenoTitul) is checked when a program-group or
// uninstaller shortcut could be made.
void CheckPackageNames(const PackageConfig& config);

// Refuses entries whose byte range does not lie inside a working payload of
// payload_size bytes (see CheckPayloadRange): setup::EPackageError naming
// the entry.
void CheckEntryRanges(const std::vector<ZaznamProg>& entries, int64_t payload_size);

}  // namespace setup
