#pragma once
// Reading, writing, seeking and sizing an open file descriptor, shared by the
// file streams, the pipe and the file replacement. Interrupted calls are
// retried; every failure of the stream helpers raises EInOutError naming the
// file as the stream knows it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/stream.h"

namespace platform {

// Opens the file at `path` (program text) in `mode`, not inherited by child
// processes; -1 with errno set when it cannot. POSIX opens a folder for
// reading (its reads then fail), Windows refuses it (EISDIR). A path the
// program cannot name raises EHostNameError.
int OpenFd(const std::string& path, FileMode mode);
void CloseFileFd(int fd);
// Whether an open descriptor is a folder's.
bool IsDirectoryFd(int fd);
// Creates (or empties) the file at `path` for buffered binary writing;
// nullptr with errno set when it cannot.
std::FILE* CreateCFile(const std::string& path);

// The one write-all loop: writes every byte, retrying interrupted and short
// writes. False on failure, with errno telling why (EIO for a write that
// moved nothing); some bytes may have been written by then.
bool WriteAll(int fd, const void* buffer, size_t count);

// Reads up to count bytes; fewer only at the end of the file.
int64_t ReadFd(int fd, void* buffer, int64_t count, const std::string& name);
// Writes all count bytes.
int64_t WriteFd(int fd, const void* buffer, int64_t count, const std::string& name);
// Moves the position; returns the new one.
int64_t SeekFd(int fd, int64_t offset, SeekOrigin origin, const std::string& name);
int64_t SizeOfFd(int fd, const std::string& name);

}  // namespace platform
