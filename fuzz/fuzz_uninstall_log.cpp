// Fuzzes the uninstaller's log reader and its removal plan: any bytes either
// are refused as a whole or give a plan whose every name is a full path
// without dot steps, below a drive root and never a drive root itself. The
// plan is only worked out (over a prefix of the target's own), nothing is
// removed.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/windows_paths.h"
#include "uninstaller/log_reader.h"
#include "uninstaller/removal_plan.h"

namespace {

struct Prefix {
  Prefix() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_uninstall_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
  }
  ~Prefix() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Prefix prefix;
  static const platform::WindowsFileSystem files(prefix.folder + "/prefix");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  uninstaller::LogText log;
  try {
    log = uninstaller::ParseLog(bytes);
  } catch (const uninstaller::ELogRefused&) {
    return 0;
  }
  uninstaller::UninstallContext context;
  context.files = &files;
  context.log_path = prefix.folder + "/prefix/drive_c/T/uninstall.log";
  context.programs_folder = "C:\\Users\\u\\Start Menu\\Programs";
  context.desktop_folder = "C:\\Users\\u\\Desktop";
  context.env = [&](const std::string& name) -> std::optional<std::string> {
    if (name == "XDG_DATA_HOME") return prefix.folder + "/data";
    return std::nullopt;
  };
  const uninstaller::RemovalPlan plan = uninstaller::PlanRemoval(log, context);
  for (const uninstaller::RemovalItem& item : plan.items) {
    if (item.kind == uninstaller::ItemKind::Launcher) continue;
    const std::string& p = item.shown;
    if (p.size() <= 3 || p[1] != ':' || p[2] != '\\') std::abort();
    std::string step;
    for (size_t i = 3; i <= p.size(); ++i) {
      if (i == p.size() || p[i] == '\\' || p[i] == '/') {
        if (step == "..") std::abort();
        step.clear();
      } else {
        step += p[i];
      }
    }
    if (item.host.empty() || item.host == "/") std::abort();
  }
  return 0;
}
