#include "platform/module_library.h"

#include <dlfcn.h>

#include <utility>

#include "platform/host_path.h"

namespace platform {

ModuleLibrary::ModuleLibrary(const std::string& file_name) {
  // RTLD_LOCAL keeps one module's entries from answering look-ups made in
  // another; RTLD_NOW makes a library with unresolved symbols fail here,
  // not half-way through a decompression.
  if (!file_name.empty() && HostCanReach(file_name))
    handle_ = dlopen(ToHostPath(file_name).c_str(), RTLD_NOW | RTLD_LOCAL);
}

ModuleLibrary::~ModuleLibrary() { Release(); }

ModuleLibrary::ModuleLibrary(ModuleLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

ModuleLibrary& ModuleLibrary::operator=(ModuleLibrary&& other) noexcept {
  if (this != &other) {
    Release();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

void* ModuleLibrary::Entry(const char* name) const {
  if (handle_ == nullptr || name == nullptr) return nullptr;
  return dlsym(handle_, name);
}

void ModuleLibrary::Release() {
  if (handle_ != nullptr) dlclose(std::exchange(handle_, nullptr));
}

}  // namespace platform
