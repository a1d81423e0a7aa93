#include "setup/install/program_mode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/errors.h"

namespace setup {

bool IsProgramForThisSystem(std::string_view first_bytes) {
  return first_bytes.starts_with(std::string_view("\x7F" "ELF", 4)) ||
         first_bytes.starts_with("#!");
}

bool ApplyProgramPermission(const std::string& host_path) {
  const int fd = open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    throw platform::EInOutError("Cannot open " + host_path + ": " + std::strerror(errno));
  char head[4];
  ssize_t got = 0;
  bool read_ok = true;
  while (got < static_cast<ssize_t>(sizeof head)) {
    const ssize_t n = read(fd, head + got, sizeof head - static_cast<size_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) read_ok = false;
    if (n <= 0) break;
    got += n;
  }
  struct stat st {};
  const bool stat_ok = fstat(fd, &st) == 0;
  const bool program = IsProgramForThisSystem(std::string_view(head, static_cast<size_t>(got)));
  mode_t mode = st.st_mode & 07777;
  mode = program ? (mode | S_IXUSR) : (mode & ~static_cast<mode_t>(S_IXUSR | S_IXGRP | S_IXOTH));
  const bool ok = stat_ok && read_ok && (mode == (st.st_mode & 07777) || fchmod(fd, mode) == 0);
  const int saved_errno = errno;
  close(fd);
  if (!ok)
    throw platform::EInOutError("Cannot set the permissions of " + host_path + ": " +
                                std::strerror(saved_errno));
  return program;
}

}  // namespace setup
