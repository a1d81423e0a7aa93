/*
 * Decides, on Linux, which folder holds the user's settings or data for a given program path. The
 * files stay beside the program unless it sits in a folder named "bin" or one the user cannot
 * write. Otherwise they go under the XDG folder for that kind, else under HOME's ".config" or
 * ".local/share", with "tivra/" added. ProcessUserEnvironment gathers those values and falls back
 * to the user database for the home folder. The two-argument UserFilesFolder passes them, with the
 * program folder's write access, to the four-argument form, which reads nothing from the process
 * itself.
 */
#include "tivra/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/files.h"
#include "platform/host_path.h"

namespace tivra {
namespace {

constexpr const char* kSharedProgramFolder = "bin";
constexpr const char* kOwnFolderName = "tivra";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string HomeFromUserDatabase() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the limit is indeterminate; the buffer then falls back to 16384 bytes.
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  // A failed lookup, an unknown uid or no home field all yield "", which the caller keeps as the
  // home value.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !pw.pw_dir)
    return {};
  return pw.pw_dir;
}

bool Absolute(const std::string& host_path) { return !host_path.empty() && host_path[0] == '/'; }

// The folder name that holds the program file: "bin" for "/usr/bin/tivra".
std::string ProgramFolderName(const std::string& exe_name) {
  std::string folder = platform::ExtractFilePath(exe_name);
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return platform::ExtractFileName(folder);
}

}  // namespace

UserEnvironment ProcessUserEnvironment() {
  UserEnvironment env{Env("HOME"), Env("XDG_CONFIG_HOME"), Env("XDG_DATA_HOME")};
  // A HOME that is empty or relative is replaced by the database entry.
  if (!Absolute(env.home)) env.home = HomeFromUserDatabase();
  return env;
}

std::string UserFilesFolder(const std::string& exe_name, bool program_folder_read_only,
                            UserFiles kind, const UserEnvironment& env) {
  const std::string beside = platform::ExtractFilePath(exe_name);
  const bool shared = ProgramFolderName(exe_name) == kSharedProgramFolder;
  // A copy in a writable folder not named "bin" keeps its files in its own folder.
  if (!shared && !program_folder_read_only) return beside;

  const std::string& xdg = kind == UserFiles::Settings ? env.xdg_config_home : env.xdg_data_home;
  std::string base;
  if (Absolute(xdg)) {
    base = xdg;
  } else if (Absolute(env.home)) {
    base = platform::IncludeTrailingDelimiter(env.home) +
           (kind == UserFiles::Settings ? ".config" : ".local/share");
  } else {
    // Nowhere else to go: the program's folder, where writing fails with a
    // message rather than landing in some other folder.
    return beside;
  }
  // The base is turned into program text before "tivra/" is added, so XDG_DATA_HOME=/home/u/data
  // gives "/home/u/data/tivra/".
  return platform::IncludeTrailingDelimiter(platform::FromHostPath(base)) + kOwnFolderName + "/";
}

std::string UserFilesFolder(const std::string& exe_name, UserFiles kind) {
  return UserFilesFolder(exe_name, platform::DirectoryReadOnly(platform::ExtractFilePath(exe_name)),
                         kind, ProcessUserEnvironment());
}

}  // namespace tivra
