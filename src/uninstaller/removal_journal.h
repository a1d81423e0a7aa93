#pragma once
// The last steps of a removal, kept outside the installation. The log lies
// in the installation's folder, so it must go before that folder (and the
// folders above it that the installation made) can; a run killed between
// the two would leave empty folders that nothing names. Before the log goes,
// those folders are written into a journal in the user's state folder
// ($XDG_STATE_HOME, else ~/.local/state, then "pakset/uninstall/"), named
// after the log; a later run for the same log that finds the log gone
// finishes from the journal, and the journal goes last.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "install_rules/desktop_launcher.h"

namespace uninstaller {

// A folder still to remove: reached from `root` step by step.
struct JournalFolder {
  std::filesystem::path root;
  std::filesystem::path host;
  std::string shown;  // Windows-1250
};

// The journal's file for a log (its host path with links resolved); empty
// when no state folder is known.
std::filesystem::path JournalPath(const setup::EnvironmentLookup& env,
                                  const std::filesystem::path& log_host);

// Writes the journal (making its folder); false when it cannot be written.
bool WriteJournal(const std::filesystem::path& journal, const std::filesystem::path& log_host,
                  const std::vector<JournalFolder>& folders);

// The folders of a journal written for that log; nothing when there is none,
// it names another log or it cannot be read as one.
std::optional<std::vector<JournalFolder>> ReadJournal(const std::filesystem::path& journal,
                                                      const std::filesystem::path& log_host);

}  // namespace uninstaller
