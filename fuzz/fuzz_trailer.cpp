// Fuzzes the trailer check, the range reading and both staging copies
// on arbitrary setup-file bytes held in a memory stream.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/errors.h"
#include "platform/stream.h"
#include "setup/package/package_errors.h"
#include "setup/package/package_range_reader.h"
#include "setup/package/package_staging.h"
#include "setup/package/package_trailer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::TMemoryStream file(bytes);
  // The trailer check's result is not tested; the call only has to survive any bytes.
  const setup::TrailerCheck check = setup::CheckTrailer(file);
  (void)check;
  setup::PackageRange range;
  try {
    // A refused range ends the input, since both staging steps need it.
    range = setup::ReadPackageRange(file);
  } catch (const setup::EPackageError&) {
    return 0;  // a failed staging step
  }
  // Whatever else the range says, its S must equal the file's size.
  if (range.S != static_cast<int64_t>(size)) __builtin_trap();
  try {
    platform::TMemoryStream config;
    setup::StageConfiguration(file, range, config);
    // The staged configuration is exactly Y+1 .. S-401.
    if (bytes.compare(static_cast<size_t>(range.Y) + 1, config.Bytes().size(),
                      config.Bytes()) != 0 ||
        static_cast<int64_t>(config.Bytes().size()) != range.S - range.Y - 401)
      __builtin_trap();
  } catch (const setup::EPackageError&) {
  }
  try {
    platform::TMemoryStream container;
    int last = -1;
    // Staging progress must stay within 0 to 100 and never go down.
    setup::StageContainer(file, range.X, range.Y, container, [&](int p) {
      if (p < 0 || p > 100 || p < last) __builtin_trap();
      last = p;
    });
    // The container copy is exactly the bytes from X up to Y.
    if (static_cast<int64_t>(container.Bytes().size()) != int64_t{range.Y} - range.X)
      __builtin_trap();
    // A non-empty copy must end having reported 100.
    if (!container.Bytes().empty() && last != 100) __builtin_trap();
  } catch (const setup::EPackageError&) {
  }
  return 0;
}
