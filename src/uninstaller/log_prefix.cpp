/*
 * Works out which prefix folder an uninstall log belongs to. PrefixOfLog first collects
 * candidates: each ancestor folder named "drive_<letter>" that really is the root its parent
 * prefix maps for that letter, nearest first. The launcher's named prefix is added last. It
 * returns the first candidate that Agrees accepts. Agrees rebuilds the candidate's drive map
 * without making the prefix, then checks that the log's target folder, or else one of its copied
 * files, lands at or below the log's own folder.
 */
#include "uninstaller/log_prefix.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/cp1250.h"
#include "platform/windows_paths.h"
#include "install_rules/log_keys.h"

namespace uninstaller {
namespace stdfs = std::filesystem;
namespace lk = setup::log_keys;

namespace {

stdfs::path Canonical(const stdfs::path& p) {
  std::error_code ec;
  // Both calls share ec; on any error the path is only normalized lexically, so comparisons still
  // see a cleaned path.
  const stdfs::path real = stdfs::weakly_canonical(stdfs::absolute(p, ec), ec);
  return ec ? p.lexically_normal() : real;
}

bool StrictlyBelow(const stdfs::path& inner, const stdfs::path& outer) {
  const stdfs::path rel = inner.lexically_relative(outer);
  // An empty result (no relation) and "." (the same folder) both fail, so /p/drive_c/app/f gives
  // "f" and counts as below /p/drive_c/app, while that folder itself does not.
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// Whether the drive map of `prefix` puts the log where the log says it is.
bool Agrees(const LogText& log, const stdfs::path& log_folder, const std::string& prefix) {
  try {
    const platform::WindowsFileSystem fs(prefix, platform::PrefixMaking::Later);
    if (!fs.DriveExists('C')) return false;
    const LogSection* def_dir = log.Find(lk::kDefDir);
    // When the log names a target folder, that comparison alone decides; the copied files are not
    // looked at.
    if (def_dir != nullptr && !def_dir->keys.empty()) {
      const std::string target = fs.ExpandFileName(log.Value(lk::kDefDir, lk::kPathKeyPrefix));
      return platform::FoldCp1250(target) ==
             platform::FoldCp1250(fs.ToWindowsPath(log_folder.string()));
    }
    const LogSection* files = log.Find(lk::kCopyPrg);
    // A log that names neither a target folder nor copied files agrees with any prefix that has a
    // C drive.
    if (files == nullptr || files->keys.empty()) return true;
    for (const LogKey& k : files->keys) {
      try {
        // One copied file below the log's folder is enough; a file whose path cannot be mapped is
        // skipped, not fatal.
        if (StrictlyBelow(Canonical(fs.ToHostPath(k.value)), log_folder)) return true;
      } catch (const std::exception&) {
      }
    }
  } catch (const std::exception&) {
  }
  return false;
}

}  // namespace

std::string PrefixOfLog(const LogText& log, const std::string& log_path,
                        const std::string& named_prefix) {
  const stdfs::path log_folder = Canonical(log_path).parent_path();
  std::vector<std::string> candidates;
  for (stdfs::path folder = log_folder; folder.has_relative_path(); folder = folder.parent_path()) {
    const std::string name = folder.filename().string();
    if (name.size() != 7 || name.compare(0, 6, "drive_") != 0) continue;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[6])));
    // Only letters A to Y count; a "drive_z" folder is never a candidate.
    if (letter < 'A' || letter > 'Y') continue;
    try {
      const std::string prefix = folder.parent_path().string();
      const platform::WindowsFileSystem fs(prefix, platform::PrefixMaking::Later);
      // The folder counts only when the prefix's own map puts that letter's root exactly here, so
      // a folder merely named "drive_c" elsewhere is not taken.
      if (Canonical(fs.DriveRoot(letter)) == folder) candidates.push_back(prefix);
    } catch (const std::exception&) {
    }
  }
  if (!named_prefix.empty()) candidates.push_back(Canonical(named_prefix).string());
  for (const std::string& prefix : candidates) {
    if (Agrees(log, log_folder, prefix)) return prefix;
  }
  // The message tells apart a log with no candidate at all from candidates that all disagreed.
  throw ELogRefused(candidates.empty()
                        ? "the log lies on no drive of a prefix, so its installation cannot be told"
                        : "no prefix the log lies in agrees with the folders the log names");
}

}  // namespace uninstaller
