#pragma once
// One run of the uninstaller without its window: the context of an
// installation on this system, the end report's text, and the silent run.
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/windows_paths.h"
#include "uninstaller/removal.h"
#include "uninstaller/removal_plan.h"
#include "uninstaller/uninstaller_texts.h"

namespace uninstaller {

// The exit statuses: everything gone, something left, the log refused.
inline constexpr int kAllGone = 0;
inline constexpr int kSomethingLeft = 1;
inline constexpr int kLogRefused = 2;

// "uninstall.log" beside the program file, as a host path (UTF-8): the
// program may lie in a prefix whose host name Windows-1250 cannot hold.
std::string LogBesideProgram(const std::filesystem::path& program_file);

// The context over a prefix: the user's shell folders from its registry
// (read only, nothing is made), the launcher environment, the program's own
// file.
UninstallContext ContextFor(const platform::WindowsFileSystem& files, const std::string& log_path,
                            const std::filesystem::path& own_file,
                            const setup::EnvironmentLookup& env);

// The exit status of a finished removal.
int ExitStatusOf(const RemovalResult& result);

// The end message: the success text, or the headings with their names (at
// most a screenful of each).
std::string ResultMessage(const RemovalResult& result, const UninstallTexts& texts);

// One line per problem (UTF-8, "uninstaller: ..."), for standard error, in
// the language of the code.
std::string ProblemLines(const RemovalResult& result, const std::string& language_code = "3");

// The line of a refused log (UTF-8), `reason` program text.
std::string RefusedLine(const std::string& log_path, const std::string& reason,
                        const std::string& language_code = "3");

// Reads the log, removes what it lists and reports problems on `err`;
// returns the exit status. A log that is gone while the journal of a run
// ended after removing it remains is finished from that journal.
int RunSilent(const UninstallContext& context, std::ostream& err);
// The same over a log already read.
int RunSilent(const LogText& log, const UninstallContext& context, std::ostream& err);

}  // namespace uninstaller
