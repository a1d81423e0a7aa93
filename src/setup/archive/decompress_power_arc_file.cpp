/*
 * Copies the decoded bytes of a PowerArc container file into a newly created file through one
 * 4096-byte buffer, counting the bytes written.
 */
#include "setup/archive/decompress_power_arc_file.h"

#include <vector>

#include "platform/stream.h"
#include "setup/archive/power_arc.h"

namespace setup {

namespace {
constexpr int64_t kBlockSize = 4096;
}

int64_t DecompressPowerArcFile(const ModuleRegistry& registry, const std::string& source_path,
                               const std::string& output_path, const ProgressFn& progress) {
  platform::TFileStream source(source_path, platform::FileMode::OpenRead);
  platform::TFileStream output(output_path, platform::FileMode::Create);
  std::vector<char> block(kBlockSize);
  int64_t written = 0;
  {
    TPowerArcDecompressStream stream(registry, source);
    stream.OnProgress = progress;
    for (;;) {
      const int64_t n = stream.Read(block.data(), kBlockSize);
      // A failing stream raises instead of returning, leaving the output partly written.
      if (n <= 0) break;
      output.WriteBuffer(block.data(), n);
      written += n;
    }
  }  // the stream goes before the files close
  return written;
}

}  // namespace setup
