// Arbitrary bytes as a PowerArc container, decoded through the built-in
// module the way the setup reads a staged container: 4096 bytes at a time
// until Read returns 0 or less. Only the stream's own errors may come out.
// The built-in module decodes on worker threads; the same bytes also go
// through the serial decoder, and any difference in the bytes, the Read
// results or the error stops the run.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/stream.h"
#include "setup/archive/bzlib.h"
#include "setup/archive/power_arc.h"
#include "setup/archive/power_arc_modules.h"

namespace {
// A few bytes of bzip2 can stand for hundreds of megabytes; past this much
// output an input has shown all it can.
constexpr int64_t kOutputCap = int64_t{8} << 20;

struct Outcome {
  uint64_t hash = 1469598103934665603ull;
  int64_t total = 0;
  int64_t last = 0;
  std::string error;

  bool operator==(const Outcome& o) const {
    return hash == o.hash && total == o.total && last == o.last && error == o.error;
  }
};

// Reads to the end, the first error or the output cap; progress, when
// reported, must keep up with the bytes delivered.
template <typename Stream>
Outcome Decode(Stream& stream) {
  Outcome out;
  int64_t reported = 0;
  stream.OnProgress = [&reported](int64_t t) { reported = t; };
  char block[4096];
  try {
    while (out.total < kOutputCap) {
      out.last = stream.Read(block, sizeof block);
      if (out.last <= 0) break;
      if (out.last > static_cast<int64_t>(sizeof block)) __builtin_trap();
      for (int64_t i = 0; i < out.last; ++i)
        out.hash = (out.hash ^ static_cast<unsigned char>(block[i])) * 1099511628211ull;
      out.total += out.last;
    }
    if (stream.Seek(0, platform::SeekOrigin::Current) != out.total) __builtin_trap();
    if (reported < out.total) __builtin_trap();
  } catch (const setup::EPowerArcError& e) {
    out.error = std::string("EPowerArcError: ") + e.what();
  } catch (const setup::EBZCompressionError& e) {
    out.error = std::string("EBZCompressionError: ") + e.what();
  } catch (const setup::EBZDecompressionError& e) {
    out.error = std::string("EBZDecompressionError: ") + e.what();
  } catch (const setup::EBZip2Error& e) {
    out.error = std::string("EBZip2Error: ") + e.what();
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const setup::ModuleRegistry registry;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::TMemoryStream source(bytes);
  // One to three workers, chosen by the input so that a finding replays.
  const setup::ParallelBZOptions options{1 + static_cast<int>(size % 3)};
  Outcome parallel;
  bool built_in = false;
  try {
    setup::TPowerArcDecompressStream stream(registry, source, options);
    built_in = stream.ModuleIndex() == 0;
    parallel = Decode(stream);
  } catch (const setup::EPowerArcError&) {
    return 0;  // no module of this identifier
  }
  if (!built_in) return 0;

  platform::TMemoryStream serial_source(bytes.substr(8));
  setup::TBZDecompressionStream serial(serial_source);
  if (!(Decode(serial) == parallel)) __builtin_trap();
  return 0;
}
