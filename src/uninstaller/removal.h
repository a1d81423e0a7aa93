#pragma once
// Carries out a removal plan: files, [TMP] names, shortcuts and launchers;
// then the folders, deepest first, each only when empty, except those that
// hold the log or the uninstaller; then, when nothing else is left, the
// uninstaller's own file, the log and last those folders (through a journal,
// removal_journal.h). Every name is removed beneath its folder opened step
// by step without following a link, so a step swapped for a link after the
// plan was made is not followed. A name already gone counts as removed; a
// symbolic link is removed as a link. When something is left, the log (and
// the uninstaller) stays, rewritten (new file, then rename) to hold only
// what is left, so that a second run finishes the job; a run killed at any
// moment leaves the log or the journal for the next run.
#include <functional>
#include <optional>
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
  std::vector<ProtectedFolder> protected_folders;  // kept whatever they hold
  bool log_rewritten = false;

  // Nothing the log names is left: no name that could not be removed, no
  // line skipped and no folder kept for other files.
  bool EverythingGone() const { return left.empty() && skipped.empty() && kept_folders.empty(); }
};

// Called after every step with the steps done and their total.
using RemovalProgress = std::function<void(size_t done, size_t total)>;

// `env` tells where the journal goes (none without a state folder).
RemovalResult RemoveInstallation(const RemovalPlan& plan, const LogText& log,
                                 const std::string& log_path,
                                 const RemovalProgress& progress = nullptr,
                                 const setup::EnvironmentLookup& env = nullptr);

// A run whose log is gone: when the journal of that log remains (a run was
// ended after removing the log), removes the folders it lists and then the
// journal. Nothing when there is no journal for that log.
std::optional<RemovalResult> FinishFromJournal(const std::string& log_path,
                                               const setup::EnvironmentLookup& env);

}  // namespace uninstaller
