/*
 * Decides from a file's first bytes whether it is a program for this system (an ELF header or a
 * "#!" line) and sets its permission bits to match: a program gains the owner's execute bit, and
 * any other file loses every execute bit.
 */
#include "setup/install/program_mode.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/stream.h"

namespace setup {

namespace {

constexpr uint32_t kOwnerExecute = 0100;
constexpr uint32_t kAnyExecute = 0111;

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
  // A file shorter than four bytes gives a shorter view, and an empty file counts as no program.
  const bool program = IsProgramForThisSystem(std::string_view(head, static_cast<size_t>(got)));
  const uint32_t old_bits = platform::FilePermissions(path);
  const uint32_t bits = program ? (old_bits | kOwnerExecute) : (old_bits & ~kAnyExecute);
  // The bits are written only when they change.
  if (bits != old_bits) platform::SetFilePermissions(path, bits);
  return program;
}

}  // namespace setup
