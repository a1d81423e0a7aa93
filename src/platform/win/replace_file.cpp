#include "platform/replace_file.h"

#include <io.h>
#include "platform/win/windows_api.h"

#include <cerrno>
#include <fcntl.h>

#include "platform/errors.h"
#include "platform/fd_io.h"
#include "platform/host_path.h"
#include "platform/win/wide_text.h"

namespace platform {
namespace {

// A stale new file is removed and made afresh; another program racing for
// the same name cannot keep this going for ever.
constexpr int kCreateAttempts = 8;

// The wide path of a target's host path (UTF-8 of program text).
std::wstring WideOfHost(const std::string& host_path) { return WidePath(FromHostPath(host_path)); }

HANDLE OsHandle(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Whether a save running now holds the new file: it keeps the file open,
// shared for nothing but deletion, from its creation until it is renamed or
// removed. A link is looked at itself, never followed.
bool HeldByAnotherSave(const std::wstring& new_path) {
  const HANDLE h = CreateFileW(new_path.c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

// Whether the name still leads to the open file (the same file on the same
// volume).
bool NameLeadsTo(const std::wstring& path, HANDLE opened) {
  const HANDLE named = CreateFileW(path.c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  const bool same = GetFileInformationByHandle(named, &a) && GetFileInformationByHandle(opened, &b) &&
                    a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                    a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
  CloseHandle(named);
  return same;
}

}  // namespace

std::string FileReplacer::NewFileName(const std::string& host_path) {
  const auto slash = host_path.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? "" : host_path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? host_path : host_path.substr(slash + 1);
  return folder + "." + name + ".new";
}

FileReplacer::FileReplacer(std::string host_path, std::string shown_name)
    : host_path_(std::move(host_path)),
      shown_name_(std::move(shown_name)),
      new_path_(NewFileName(host_path_)) {
  // The new file lies in the target's folder, so that the final move stays
  // on one volume. It is always made new (CREATE_NEW never follows a link);
  // one that is there already was left by a save that was stopped, and is
  // removed first unless a save running now still writes it. Only deletion
  // is shared: the move below renames the file while it is still open, so
  // no other save can take it over in between.
  const std::wstring new_path = WideOfHost(new_path_);
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    h = CreateFileW(new_path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) break;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      SetLastError(error);
      Fail("Cannot create file");
    }
    if (HeldByAnotherSave(new_path)) FailBusy();
    if (!DeleteFileW(new_path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
      Fail("Cannot create file");
  }
  if (h == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_FILE_EXISTS);
    Fail("Cannot create file");
  }
  fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_WRONLY | _O_NOINHERIT);
  if (fd_ < 0) {
    DeleteFileW(new_path.c_str());
    CloseHandle(h);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    Fail("Cannot create file");
  }
}

FileReplacer::~FileReplacer() {
  if (!committed_) Discard();
}

void FileReplacer::Discard() {
  if (fd_ < 0) return;
  // Only this save's own file goes; another save may own the name by now.
  const std::wstring new_path = WideOfHost(new_path_);
  if (NameLeadsTo(new_path, OsHandle(fd_))) DeleteFileW(new_path.c_str());
  _close(fd_);
  fd_ = -1;
}

void FileReplacer::Fail(const std::string& what) {
  const std::string reason = SystemErrorText(GetLastError());
  Discard();
  throw EInOutError(what + " \"" + shown_name_ + "\": " + reason);
}

void FileReplacer::FailBusy() {
  Discard();
  throw EInOutError("The file \"" + shown_name_ + "\" is being saved by another program");
}

void FileReplacer::Write(std::string_view bytes) {
  if (fd_ < 0 || committed_) throw EInOutError("File not open \"" + shown_name_ + "\"");
  if (!WriteAll(fd_, bytes.data(), bytes.size())) {
    if (errno == ENOSPC) SetLastError(ERROR_DISK_FULL);
    Fail("Write error on file");
  }
}

void FileReplacer::Commit() {
  if (fd_ < 0 || committed_) throw EInOutError("File not open \"" + shown_name_ + "\"");
  const HANDLE h = OsHandle(fd_);
  if (!FlushFileBuffers(h)) Fail("Write error on file");
  const std::wstring new_path = WideOfHost(new_path_);
  if (!NameLeadsTo(new_path, h)) FailBusy();
  // The move replaces the target's name (a link in its place is replaced,
  // never written through) and returns once it is on the disk.
  if (!MoveFileExW(new_path.c_str(), WideOfHost(host_path_).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    Fail("Write error on file");
  committed_ = true;
  _close(fd_);
  fd_ = -1;
}

void ReplaceHostFile(const std::string& host_path, std::string_view bytes,
                     const std::string& shown_name) {
  FileReplacer replacer(host_path, shown_name);
  replacer.Write(bytes);
  replacer.Commit();
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
  ReplaceHostFile(ToHostPath(path), bytes, PathForMessage(path));
}

}  // namespace platform
