#pragma once
// Loading of a shared library by file name and look-up of its entries by
// name. A plain name ("PowerRANK.dll") goes through the system's library
// search; a name holding a '/' is taken as a path. The name is used exactly
// as given: nothing is added to it. The name is program text, converted to
// the host's name through platform/host_path.h.
#include <string>

namespace platform {

class ModuleLibrary {
 public:
  ModuleLibrary() = default;
  // Loads the library; Loaded() tells whether it worked.
  explicit ModuleLibrary(const std::string& file_name);
  ~ModuleLibrary();

  ModuleLibrary(ModuleLibrary&& other) noexcept;
  ModuleLibrary& operator=(ModuleLibrary&& other) noexcept;
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  // Address of the named entry, or nullptr when the library has none.
  void* Entry(const char* name) const;
  // Releases the library; the object is empty afterwards.
  void Release();

 private:
  void* handle_ = nullptr;
};

}  // namespace platform
