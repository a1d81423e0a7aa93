#pragma once
// Carries out a removal plan: files, [TMP] names, shortcuts and launchers;
// then, when nothing was left, the log and the uninstaller's own file; then
// the folders, deepest first, each only when empty. A name already gone
// counts as removed; a symbolic link is removed as a link. When something is
// left, the log is rewritten (new file, then rename) to hold only what is
// left, so that a second run finishes the job.
#include <functional>
#include <string>
#include <vector>

#include "uninstaller/log_reader.h"
#include "uninstaller/removal_plan.h"

namespace uninstaller {

struct LeftName {
  std::string shown;   // Windows-1250
  std::string reason;  // English
};

struct RemovalResult {
  std::vector<LeftName> left;          // could not be removed
  std::vector<std::string> kept_folders;  // made by the installation, hold other things now
  std::vector<SkippedLine> skipped;    // log lines not used
  bool log_rewritten = false;

  bool EverythingGone() const { return left.empty() && skipped.empty(); }
};

// Called after every step with the steps done and their total.
using RemovalProgress = std::function<void(size_t done, size_t total)>;

RemovalResult RemoveInstallation(const RemovalPlan& plan, const LogText& log,
                                 const std::string& log_path,
                                 const RemovalProgress& progress = nullptr);

}  // namespace uninstaller
