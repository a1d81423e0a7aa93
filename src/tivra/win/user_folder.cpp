/*
 * Decides, on Windows, where the user's settings and data live. While the program's folder is
 * writable they stay beside the program; otherwise they go in a "tivra" folder under the roaming
 * (settings) or local (data) application-data known folder. ProcessKnownUserFolders asks the shell
 * for both folders, and the two-argument UserFilesFolder combines them with the program folder's
 * current access.
 */
#include "tivra/user_folder.h"

#include <shlobj.h>
#include "platform/win/windows_api.h"

#include "platform/files.h"
#include "platform/win/wide_text.h"

namespace tivra {
namespace {

constexpr const char* kOwnFolderName = "tivra";

std::string KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK && path)
    folder = platform::FromWidePath(path);
  // CoTaskMemFree accepts null, so the shell's buffer is released whether or not the call
  // succeeded.
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

KnownUserFolders ProcessKnownUserFolders() {
  return {KnownFolder(FOLDERID_RoamingAppData), KnownFolder(FOLDERID_LocalAppData)};
}

std::string UserFilesFolder(const std::string& exe_name, bool program_folder_read_only,
                            UserFiles kind, const KnownUserFolders& folders) {
  const std::string beside = platform::ExtractFilePath(exe_name);
  if (!program_folder_read_only) return beside;
  const std::string& base =
      kind == UserFiles::Settings ? folders.roaming_app_data : folders.local_app_data;
  // Nowhere else to go: the program's folder, where writing fails with a
  // message rather than landing in some other folder.
  if (base.empty()) return beside;
  return platform::IncludeTrailingDelimiter(base) + kOwnFolderName + "\\";
}

std::string UserFilesFolder(const std::string& exe_name, UserFiles kind) {
  return UserFilesFolder(exe_name, platform::DirectoryReadOnly(platform::ExtractFilePath(exe_name)),
                         kind, ProcessKnownUserFolders());
}

}  // namespace tivra
