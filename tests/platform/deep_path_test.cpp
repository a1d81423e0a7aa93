// Deep paths cost work in proportion to their depth: the Windows side maps,
// tests, makes and measures a folder n names deep with file-system calls
// whose names resolve in a number of look-ups linear in n. Every path-taking
// call the platform makes is counted by the names of its path (the look-ups
// the kernel does for it); a walk from the root per level grows with n².
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdarg>
#include <filesystem>
#include <functional>

#include "platform/windows_paths.h"
#include "temp_prefix.h"

namespace {

// Name look-ups of the path-taking calls since the last reset.
size_t name_lookups = 0;

void Count(const char* path) {
  bool in_name = false;
  for (const char* c = path; *c; ++c) {
    if (*c != '/' && !in_name) ++name_lookups;
    in_name = *c != '/';
  }
}

// The mode an open call carries only when it may create a file.
mode_t ModeArgument(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, unsigned)) : 0;
}

}  // namespace

// The platform's calls, counted, then passed on (the test program is linked
// with --wrap for each of them).
extern "C" {
int __real_open(const char* path, int flags, ...);
int __real_openat(int folder, const char* path, int flags, ...);
int __real_stat(const char* path, struct stat* st);
int __real_lstat(const char* path, struct stat* st);
int __real_fstatat(int folder, const char* path, struct stat* st, int flags);
int __real_mkdir(const char* path, mode_t mode);
int __real_mkdirat(int folder, const char* path, mode_t mode);

int __wrap_open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  Count(path);
  return __real_open(path, flags, mode);
}
int __wrap_openat(int folder, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  Count(path);
  return __real_openat(folder, path, flags, mode);
}
int __wrap_stat(const char* path, struct stat* st) {
  Count(path);
  return __real_stat(path, st);
}
int __wrap_lstat(const char* path, struct stat* st) {
  Count(path);
  return __real_lstat(path, st);
}
int __wrap_fstatat(int folder, const char* path, struct stat* st, int flags) {
  Count(path);
  return __real_fstatat(folder, path, st, flags);
}
int __wrap_mkdir(const char* path, mode_t mode) {
  Count(path);
  return __real_mkdir(path, mode);
}
int __wrap_mkdirat(int folder, const char* path, mode_t mode) {
  Count(path);
  return __real_mkdirat(folder, path, mode);
}
}

namespace {

using platform::WindowsFileSystem;

// "C:\deep\a\a\...\a" with `depth` names below C:\deep, as the user may type it
// (`letter` 'a' or 'A'); the host folders are made in lower case.
std::string DeepWindowsPath(size_t depth, char letter) {
  std::string path = "C:\\deep";
  for (size_t i = 0; i < depth; ++i) path += std::string("\\") + letter;
  return path;
}

struct DepthCase {
  const char* name;
  bool folders_exist;  // the folders are there before the call
  char letter;         // the case the path is typed in
  std::function<void(const WindowsFileSystem&, const std::string&)> call;
};

class DeepPath : public TempPrefixTest,
                 public ::testing::WithParamInterface<DepthCase> {
 protected:
  // The look-ups of the case's call on a path `depth` names deep.
  size_t LookupsAt(size_t depth) {
    const DepthCase& c = GetParam();
    const std::string root = prefix_ + "/d" + std::to_string(depth);
    Save("PAKSET_PREFIX", root);
    WindowsFileSystem wfs(root);
    std::string host = root + "/drive_c/deep";
    for (size_t i = 0; i < depth && c.folders_exist; ++i) host += "/a";
    std::filesystem::create_directories(host);
    const std::string path = DeepWindowsPath(depth, c.letter);
    name_lookups = 0;
    c.call(wfs, path);
    const size_t lookups = name_lookups;
    if (!c.folders_exist) {
      EXPECT_TRUE(wfs.DirectoryExists(path)) << c.name << " at depth " << depth;
    }
    return lookups;
  }
};

TEST_P(DeepPath, CostsLookupsInProportionToItsDepth) {
  const size_t shallow = LookupsAt(100);
  const size_t deep = LookupsAt(400);
  EXPECT_GT(deep, shallow);
  // Four times the depth at most four times the look-ups (a + b·n); a walk
  // from the root per level costs sixteen times.
  EXPECT_LE(deep, 4 * shallow) << "100 levels: " << shallow << ", 400 levels: " << deep;
}

INSTANTIATE_TEST_SUITE_P(
    Platform, DeepPath,
    ::testing::Values(
        DepthCase{"Mapped", true, 'a',
                  [](const WindowsFileSystem& w, const std::string& p) { (void)w.ToHostPath(p); }},
        DepthCase{"MappedInOtherCase", true, 'A',
                  [](const WindowsFileSystem& w, const std::string& p) {
                    EXPECT_TRUE(w.DirectoryExists(p));
                  }},
        DepthCase{"Made", false, 'a',
                  [](const WindowsFileSystem& w, const std::string& p) {
                    EXPECT_TRUE(w.ForceDirectories(p));
                  }},
        DepthCase{"MadeFolderByFolder", false, 'A',
                  [](const WindowsFileSystem& w, const std::string& p) {
                    size_t made = 0;
                    EXPECT_TRUE(w.ForceDirectories(p, [&](const std::string&, bool ok) {
                      made += ok;
                    }));
                    EXPECT_GE(made, 100u);
                  }},
        DepthCase{"SpaceBelowAMissingFolder", false, 'a',
                  [](const WindowsFileSystem& w, const std::string& p) {
                    EXPECT_GT(w.GetDiskSpace(p).total_bytes, 0);
                    EXPECT_TRUE(w.ForceDirectories(p));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
