#include "setup/archive/power_arc_modules.h"

#include <cstring>

namespace setup {

namespace {

// A module's option list and texts live in the module's memory; the copy
// stops at these bounds even when the list lacks its closing empty text.
constexpr int kMaxModuleOptions = 1024;
constexpr size_t kMaxOptionLength = 4096;

constexpr const char* kNoOptions[] = {""};

constexpr ModuleInfo kBuiltInModuleInfo = {
    POWERARC_MODULE_SIGNATURE,
    "BZIP",
    "BWT Compression engine\r\n"
    "Block-sorting compression after Burrows and Wheeler, decoded by libbz2.",
    kNoOptions,
    209,
    209,
    {'B', 'Z', 'I', 'P', '0', '0', '0', '1'},
};

std::vector<std::string> CopyOptions(const char* const* options) {
  std::vector<std::string> copy;
  if (options == nullptr) return copy;
  for (int i = 0; i < kMaxModuleOptions; ++i) {
    const char* text = options[i];
    if (text == nullptr || text[0] == '\0') break;
    copy.emplace_back(text, strnlen(text, kMaxOptionLength));
  }
  return copy;
}

template <typename Proc>
Proc EntryOf(const platform::ModuleLibrary& library, const char* name) {
  return reinterpret_cast<Proc>(library.Entry(name));
}

}  // namespace

const ModuleInfo& BuiltInModuleInfo() { return kBuiltInModuleInfo; }

ModuleRegistry::ModuleRegistry() {
  TPowerArcModule built_in;
  built_in.Info = &kBuiltInModuleInfo;
  built_in.Options = CopyOptions(kBuiltInModuleInfo.Options);
  modules_.push_back(std::move(built_in));
}

ModuleRegistry::~ModuleRegistry() { Clear(); }

void ModuleRegistry::LoadOptionalModules() {
  for (const char* name : kOptionalModuleNames) LoadModule(name);
}

int ModuleRegistry::LoadModule(const std::string& file_name) {
  platform::ModuleLibrary library(file_name);
  if (!library.Loaded()) return -1;

  const auto get_info = EntryOf<GetPowerArcModuleInfoProc>(library, "GetPowerArcModuleInfo");
  if (get_info == nullptr) return -1;  // the library is released on the way out
  const ModuleInfo* info = get_info();
  if (info == nullptr) return -1;

  // The identifier is compared while the library, which holds it, is still
  // loaded.
  const int existing = Find(info->ModuleId);
  if (existing >= 0) return existing;

  TPowerArcModule module;
  module.SetOptions = EntryOf<PowerArcUnusedProc>(library, "SetOptions");
  module.Compress = EntryOf<PowerArcUnusedProc>(library, "Compress");
  module.CompressMem = EntryOf<PowerArcUnusedProc>(library, "CompressMem");
  module.Decompress = EntryOf<PowerArcDecompressProc>(library, "Decompress");
  const bool signature_fits =
      info->Signature != nullptr && std::strcmp(info->Signature, POWERARC_MODULE_SIGNATURE) == 0;
  if (!signature_fits || module.SetOptions == nullptr || module.Compress == nullptr ||
      module.CompressMem == nullptr || module.Decompress == nullptr) {
    return -1;
  }

  module.Name = file_name;
  module.Info = info;
  module.Options = CopyOptions(info->Options);
  module.Handle = std::move(library);
  modules_.push_back(std::move(module));
  return Count() - 1;
}

int ModuleRegistry::Find(const char* module_id) const {
  for (size_t i = 0; i < modules_.size(); ++i) {
    const ModuleInfo* info = modules_[i].Info;
    if (info != nullptr &&
        std::memcmp(info->ModuleId, module_id, POWERARC_MODULE_ID_LENGTH) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void ModuleRegistry::Clear() {
  // Entries are dropped before their libraries go, so no entry ever points
  // into a released library.
  std::vector<TPowerArcModule> modules = std::move(modules_);
  modules_.clear();
  for (TPowerArcModule& module : modules) {
    module.Info = nullptr;
    module.Options.clear();
    module.Handle.Release();
  }
}

}  // namespace setup
