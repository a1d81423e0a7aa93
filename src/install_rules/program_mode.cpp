/*
 * Decides from at most a file's first four bytes whether it is a program, then adds the owner's
 * execute bit to a program or clears all three execute bits on anything else. The host-path
 * overload uses the platform permission calls. The Windows-path overload maps the name to the host
 * and uses stat and chmod directly.
 */
#include "install_rules/program_mode.h"

#include <sys/stat.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "platform/windows_file_stream.h"

namespace setup {

namespace {

constexpr uint32_t kOwnerExecute = 0100;
constexpr uint32_t kAnyExecute = 0111;

// The new permission bits of a file whose first bytes are head.
uint32_t ProgramBits(uint32_t old_bits, bool program) {
  // In octal, a program at 0644 becomes 0744, and a non-program at 0755 becomes 0644.
  return program ? (old_bits | kOwnerExecute) : (old_bits & ~kAnyExecute);
}

}  // namespace

bool IsProgramForThisSystem(std::string_view first_bytes) {
  return first_bytes.starts_with(std::string_view("\x7F" "ELF", 4)) ||
         first_bytes.starts_with("#!");
}

bool ApplyProgramPermission(const std::string& path) {
  char head[4];
  int64_t got = 0;
  {
    platform::TFileStream file(path, platform::FileMode::OpenRead);
    got = platform::ReadUpTo(file, head, sizeof head);
  }
  // Only the bytes actually read form the view, so a file shorter than a prefix cannot match it,
  // and an empty file is no program.
  const bool program = IsProgramForThisSystem(std::string_view(head, static_cast<size_t>(got)));
  const uint32_t old_bits = platform::FilePermissions(path);
  const uint32_t bits = ProgramBits(old_bits, program);
  if (bits != old_bits) platform::SetFilePermissions(path, bits);
  return program;
}

}  // namespace setup

namespace setup {

bool ApplyProgramPermission(const platform::WindowsFileSystem& files,
                            const std::string& windows_path) {
  char head[4];
  int64_t got = 0;
  {
    platform::WindowsFileStream file(files, windows_path, platform::FileMode::OpenRead);
    got = platform::ReadUpTo(file, head, sizeof head);
  }
  const bool program = IsProgramForThisSystem(std::string_view(head, static_cast<size_t>(got)));
  const std::string host = files.ToHostPath(windows_path);
  struct stat st {};
  if (stat(host.c_str(), &st) != 0)
    throw platform::EInOutError("Cannot read the permissions of " + windows_path);
  // Masks off the file-type bits of st_mode and keeps the permission, setuid, setgid and sticky
  // bits that chmod accepts.
  const uint32_t old_bits = st.st_mode & 07777;
  const uint32_t bits = ProgramBits(old_bits, program);
  if (bits != old_bits && chmod(host.c_str(), bits) != 0)
    throw platform::EInOutError("Cannot change the permissions of " + windows_path);
  return program;
}

}  // namespace setup
