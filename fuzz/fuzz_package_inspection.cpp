// Fuzzes makesetup's reading of a setup file: the listing and the streaming
// verification (trailer, configuration, names, every payload method, ranges,
// the integrity key) on arbitrary bytes held in a memory stream. Every
// failure must be a named problem or a reader's own exception, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "packbuilder/package_inspection.h"
#include "platform/stream.h"
#include "setup/archive/power_arc_modules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const setup::ModuleRegistry registry;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    auto package =
        packbuilder::InspectedPackage::FromSetupFile(std::make_unique<platform::TMemoryStream>(bytes));
    (void)packbuilder::ListPackage(package);
    packbuilder::VerifyPackage(package, registry);
  } catch (const std::exception&) {
    // A problem named; nothing else to check.
  }
  return 0;
}
