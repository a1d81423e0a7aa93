#pragma once
// Files and folders. Paths are program text (Windows-1250); each function
// converts them to the host's names and back through platform/host_path.h. A
// path that names something the program cannot name (see kUnheldCharacter)
// never reaches a file: the queries answer false (or -1), the reads and
// writes raise EHostNameError naming the folder.
#include <cstdint>
#include <string>

namespace platform {

class HeldFolders;

// Full path of the running executable.
std::string ExecutablePath();
// The same as program text that reaches the file even when its folder's
// host name has a character Windows-1250 cannot hold (a download folder
// named in Greek): such a folder is named through a handle `held` keeps
// open ("/proc/self/fd/N/setup"), so the path lives as long as `held`.
std::string ReachableExecutablePath(HeldFolders& held);

// The folder part of a path, with its trailing '/' ("" when there is none).
std::string ExtractFilePath(const std::string& path);
// The name part of a path (after the last '/').
std::string ExtractFileName(const std::string& path);
// The path with a trailing '/' added when it lacks one.
std::string IncludeTrailingDelimiter(const std::string& path);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// True when the folder exists but this user may not write into it (its
// permissions or a read-only file system); false for a missing folder.
bool DirectoryReadOnly(const std::string& path);
// Creates one folder; false when it cannot.
bool CreateDir(const std::string& path);
// Creates a folder and every missing parent; false when it cannot.
bool ForceDirectories(const std::string& path);
bool DeleteFile(const std::string& path);
// Size of a file in bytes, or -1 when it cannot be read.
int64_t FileSize(const std::string& path);

// The current folder, without a trailing '/' (only the root is "/").
std::string GetCurrentDir();
bool SetCurrentDir(const std::string& path);

// The whole file as bytes; EInOutError when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// Replaces the file with the bytes; EInOutError when it cannot be written.
void WriteFileBytes(const std::string& path, const std::string& bytes);

// The permission bits (07777) of a file, not following a final symbolic
// link; EInOutError when they cannot be read.
uint32_t FilePermissions(const std::string& path);
// Sets the permission bits of a file; EInOutError when they cannot be set.
void SetFilePermissions(const std::string& path, uint32_t bits);

}  // namespace platform
