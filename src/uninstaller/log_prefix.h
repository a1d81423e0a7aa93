#pragma once
// Which prefix an installation's log belongs to. The setup that wrote the
// log mapped its drives over one prefix folder; the uninstaller must work
// on that same prefix, whatever its own environment says (its menu launcher
// starts it without the setup's PAKSET_PREFIX), and must never make one.
#include <string>

#include "uninstaller/log_reader.h"

namespace uninstaller {

// The prefix folder (host path, UTF-8) of the log at `log_path`: a folder
// above the log one of whose "drive_<letter>" folders holds it, the nearest
// first, else `named_prefix` (the launcher's --prefix; may be empty); of
// these the first whose drive map agrees with the log (its [DefDir] names
// the log's folder, else one of its installed files lies below that folder;
// a log that names neither agrees with any). ELogRefused when there is none.
std::string PrefixOfLog(const LogText& log, const std::string& log_path,
                        const std::string& named_prefix);

}  // namespace uninstaller
