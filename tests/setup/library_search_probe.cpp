// A program of its own for the library-search test: the loader reads
// LD_LIBRARY_PATH only when a program starts, so the test starts this one
// with the search path it wants. It loads the optional module libraries the
// way the setup does at start and decodes a container of the module it
// should have found. Exit code 0 and "found PowerRANK.dll" when all holds;
// otherwise 1 and what was wrong.
#include <cstdio>
#include <string>

#include "archive_test_data.h"
#include "platform/stream.h"
#include "setup/archive/power_arc.h"
#include "setup/archive/power_arc_modules.h"

namespace {

int Fail(const std::string& what) {
  std::printf("%s\n", what.c_str());
  return 1;
}

}  // namespace

int main() {
  try {
    setup::ModuleRegistry registry;
    registry.LoadOptionalModules();
    if (registry.Count() != 2)
      return Fail("modules loaded: " + std::to_string(registry.Count()) + ", expected 2");
    const setup::TPowerArcModule& module = registry.Module(1);
    if (module.Name != "PowerRANK.dll") return Fail("module 1 is " + module.Name);
    const std::string id(module.Info->ModuleId, POWERARC_MODULE_ID_LENGTH);
    if (id != "TEST0001") return Fail("module 1 has the identifier " + id);
    const std::string payload = archive_test::MakePayload(20000);
    platform::TMemoryStream source(archive_test::XorContainer("TEST0001", payload));
    setup::TPowerArcDecompressStream stream(registry, source);
    if (archive_test::Drain(stream).bytes != payload) return Fail("decoded bytes differ");
    std::printf("found %s\n", module.Name.c_str());
    return 0;
  } catch (const std::exception& e) {
    return Fail(std::string("exception: ") + e.what());
  }
}
