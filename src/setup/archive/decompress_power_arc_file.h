#pragma once
// Decompression of a PowerArc container file into a new file, the way the
// setup turns a staged container into its working payload.
#include <cstdint>
#include <string>

#include "setup/archive/power_arc_modules.h"
#include "setup/archive/bzlib.h"

namespace setup {

// Opens source_path, creates output_path anew, and copies the decoded bytes
// across in blocks of 4096 until the stream's Read returns 0 or less;
// progress, when set, gets the running total. Returns the bytes written.
// Stream failures raise EPowerArcError or EBZip2Error, file failures
// EInOutError; the output file may then be incomplete.
int64_t DecompressPowerArcFile(const ModuleRegistry& registry, const std::string& source_path,
                               const std::string& output_path,
                               const ProgressFn& progress = {});

}  // namespace setup
