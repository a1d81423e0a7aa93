#include "platform/folder_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/cp1250.h"
#include "platform/directory_reader.h"
#include "platform/windows_paths.h"

namespace platform {
namespace {

// Entries looked at when searching a folder for a name that differs only in
// case.
constexpr size_t kMaxScannedEntries = 100000;

// The entry of a folder whose name differs from `name` only in case, the
// first in byte order; "" when there is none.
std::string CaseVariant(int folder, const std::string& name) {
  std::string match;
  const std::string folded = FoldCp1250(name);
  DirectoryReader reader(folder, kMaxScannedEntries);
  std::string entry, entry_name;
  while (reader.Next(entry)) {
    if (!HostNameToCp1250(entry, entry_name) || FoldCp1250(entry_name) != folded) continue;
    if (match.empty() || entry < match) match = entry;
  }
  return match;
}

}  // namespace

FolderWalk::FolderWalk(const std::string& host_folder)
    : host_(host_folder),
      folder_(open(host_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

FolderWalk::~FolderWalk() { Leave(-1); }

void FolderWalk::Leave(int next_folder) {
  if (folder_ >= 0) close(folder_);
  folder_ = next_folder;
}

bool FolderWalk::Step(const std::string& name, bool make) {
  const std::string exact = Cp1250ToUtf8(name);
  std::string taken = exact;
  bool exists = false;
  if (folder_ >= 0) {
    struct stat st {};
    exists = fstatat(folder_, exact.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists) {
      const std::string variant = CaseVariant(folder_, name);
      exists = !variant.empty();
      if (exists) taken = variant;
    }
    made_ = !exists && make && mkdirat(folder_, exact.c_str(), 0777) == 0;
    // A folder another program made meanwhile is as good as one made here.
    if (!exists && make)
      exists = made_ || fstatat(folder_, exact.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  } else {
    made_ = false;
  }
  host_ = host_ == "/" ? "/" + taken : host_ + "/" + taken;
  Leave(exists ? openat(folder_, taken.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1);
  return exists;
}

}  // namespace platform
