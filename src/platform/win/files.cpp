#include "platform/files.h"

#include "platform/win/windows_api.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/fd_io.h"
#include "platform/host_path.h"
#include "platform/win/wide_text.h"

namespace platform {
namespace {

bool IsDelimiter(char c) { return c == '\\' || c == '/'; }

// Where the name part of a path starts: after its last delimiter or the
// colon of a drive ("C:name").
size_t NameStart(const std::string& path) {
  const auto pos = path.find_last_of("\\/:");
  return pos == std::string::npos ? 0 : pos + 1;
}

DWORD Attributes(const std::string& path) {
  if (path.empty() || !HostCanReach(path)) return INVALID_FILE_ATTRIBUTES;
  return GetFileAttributesW(WidePath(path).c_str());
}

// The length of a path's root ("C:\", "\\server\share\"), whose trailing
// delimiter belongs to it.
size_t RootLength(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && IsDelimiter(path[2])) return 3;
  if (path.size() >= 2 && IsDelimiter(path[0]) && IsDelimiter(path[1])) {
    size_t at = path.find_first_of("\\/", 2);
    if (at != std::string::npos) at = path.find_first_of("\\/", at + 1);
    return at == std::string::npos ? path.size() : at + 1;
  }
  return 0;
}

HANDLE OpenForBytes(const std::string& path, bool write) {
  ToHostPath(path);  // a name the program cannot hold raises EHostNameError
  return CreateFileW(WidePath(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | (write ? 0 : FILE_SHARE_WRITE | FILE_SHARE_DELETE),
                     nullptr, write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

}  // namespace

std::string ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return FromWidePath(std::wstring_view(buffer.data(), n));
    buffer.resize(buffer.size() * 2);  // cut short: a path longer than the buffer
  }
}

// Paths with characters Windows-1250 lacks reach their files through the
// escapes of FromWidePath; no folder needs to be held open.
std::string ReachableExecutablePath(HeldFolders&) { return ExecutablePath(); }

std::string ExtractFilePath(const std::string& path) { return path.substr(0, NameStart(path)); }

std::string ExtractFileName(const std::string& path) { return path.substr(NameStart(path)); }

std::string IncludeTrailingDelimiter(const std::string& path) {
  if (!path.empty() && IsDelimiter(path.back())) return path;
  return path + '\\';
}

bool FileExists(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryReadOnly(const std::string& path) {
  if (!DirectoryExists(path)) return false;
  // Whether this user may make files here is known only by trying: the
  // folder's access list, a read-only medium or a protected system folder
  // (Program Files without elevation) all refuse the same way.
  const std::wstring probe = WidePath(IncludeTrailingDelimiter(path) + "~tivra-write-probe.tmp");
  const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return false;
  }
  const DWORD error = GetLastError();
  return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT ||
         error == ERROR_NOT_SUPPORTED;
}

bool CreateDir(const std::string& path) {
  return HostCanReach(path) && CreateDirectoryW(WidePath(path).c_str(), nullptr) != 0;
}

bool ForceDirectories(const std::string& path) {
  if (!HostCanReach(path)) return false;
  std::string p = path;
  while (p.size() > RootLength(p) && IsDelimiter(p.back())) p.pop_back();
  if (p.empty()) return false;
  if (DirectoryExists(p)) return true;
  if (p.size() <= RootLength(p)) return false;  // a drive that is not there
  const std::string parent = ExtractFilePath(p);
  if (!parent.empty() && parent != p && !ForceDirectories(parent)) return false;
  return CreateDir(p) || DirectoryExists(p);
}

bool DeleteFile(const std::string& path) {
  return HostCanReach(path) && DeleteFileW(WidePath(path).c_str()) != 0;
}

int64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() || !HostCanReach(path) ||
      !GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return -1;
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string GetCurrentDir() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return {};
  std::wstring buffer(size, L'\0');
  const DWORD n = GetCurrentDirectoryW(size, buffer.data());
  if (n == 0 || n >= size) return {};
  std::string dir = FromWidePath(std::wstring_view(buffer.data(), n));
  // Only a root keeps its delimiter ("C:\").
  while (dir.size() > RootLength(dir) && IsDelimiter(dir.back())) dir.pop_back();
  return dir;
}

bool SetCurrentDir(const std::string& path) {
  return HostCanReach(path) && !path.empty() &&
         SetCurrentDirectoryW(WidePath(path).c_str()) != 0;
}

std::string ReadFileBytes(const std::string& path) {
  const HANDLE h = OpenForBytes(path, false);
  if (h == INVALID_HANDLE_VALUE)
    throw EInOutError("Cannot open file \"" + PathForMessage(path) + "\"");
  std::string bytes;
  char block[64 * 1024];
  DWORD n = 0;
  BOOL ok;
  while ((ok = ReadFile(h, block, sizeof block, &n, nullptr)) && n > 0) bytes.append(block, n);
  CloseHandle(h);
  if (!ok) throw EInOutError("Read error on file \"" + PathForMessage(path) + "\"");
  return bytes;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  const HANDLE h = OpenForBytes(path, true);
  if (h == INVALID_HANDLE_VALUE)
    throw EInOutError("Cannot create file \"" + PathForMessage(path) + "\"");
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    ok = WriteFile(h, bytes.data() + done, chunk, &n, nullptr) && n > 0;
    done += n;
  }
  CloseHandle(h);
  if (!ok) throw EInOutError("Write error on file \"" + PathForMessage(path) + "\"");
}

// Windows keeps no permission bits; the read-only attribute stands for the
// missing write bits.
uint32_t FilePermissions(const std::string& path) {
  const DWORD a = Attributes(path);
  if (a == INVALID_FILE_ATTRIBUTES)
    throw EInOutError("Cannot read the permissions of \"" + PathForMessage(path) + "\"");
  return (a & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
}

void SetFilePermissions(const std::string& path, uint32_t bits) {
  const DWORD a = Attributes(path);
  const DWORD wanted =
      (bits & 0222) ? (a & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)) : (a | FILE_ATTRIBUTE_READONLY);
  if (a == INVALID_FILE_ATTRIBUTES || !SetFileAttributesW(WidePath(path).c_str(), wanted))
    throw EInOutError("Cannot set the permissions of \"" + PathForMessage(path) + "\"");
}

}  // namespace platform
