#include "setup/package/package_staging.h"

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include "platform/errors.h"

#include "setup/package/package_errors.h"
#include "setup/package/package_trailer.h"

namespace setup {

namespace {

enum class KernelCopy { Done, Unsupported };

// Copies one block from the source file's position to the target file's
// inside the kernel (copy_file_range), moving both positions on. When the
// kernel cannot copy between these two files at all (other file systems,
// an old kernel) and nothing of the block has moved yet, the caller copies
// through its buffer instead. A source that ends early is a short read.
KernelCopy CopyBlockInKernel(int in, int out, int64_t block, const std::string& source_name) {
  int64_t done = 0;
  while (done < block) {
    const ssize_t n =
        copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(block - done), 0);
    if (n > 0) {
      done += n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && done == 0 &&
        (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP ||
         errno == EBADF))
      return KernelCopy::Unsupported;
    if (n == 0) throw platform::EInOutError("Read error on \"" + source_name + "\"");
    throw platform::EInOutError("Write error while copying \"" + source_name + "\"");
  }
  return KernelCopy::Done;
}

// Reserves the target's blocks for the whole copy before the first block
// lands (keeping the file's size as it is), so that a file system with
// delayed allocation does not allocate afresh at the end of the file for
// every 32720-byte block (each of which ends inside a page); on ext4 this
// takes some 5 to 10 % off a 100 MB staging. Only a hint: a file system that
// cannot reserve, or a full disk, leaves the copy to find out for itself.
void ReserveTarget(int out, int64_t count) {
  const off_t at = lseek(out, 0, SEEK_CUR);
  if (at >= 0) (void)fallocate(out, FALLOC_FL_KEEP_SIZE, at, static_cast<off_t>(count));
}

}  // namespace

void CopyBlocks(platform::TStream& source, platform::TStream& target, int64_t count,
                const ProgressFn& progress) {
  if (count <= 0) return;
  const int64_t n = (count + kCopyBlockSize - 1) / kCopyBlockSize;
  // Between two files each block moves inside the kernel; other streams (and
  // files the kernel cannot copy between) go through one buffer.
  auto* source_file = dynamic_cast<platform::TFileStream*>(&source);
  auto* target_file = dynamic_cast<platform::TFileStream*>(&target);
  bool in_kernel = source_file && target_file;
  if (in_kernel) ReserveTarget(target_file->Handle(), count);
  std::unique_ptr<char[]> buffer;
  int64_t left = count;
  for (int64_t i = 1; i <= n; ++i) {
    const int64_t block = left < kCopyBlockSize ? left : kCopyBlockSize;
    if (in_kernel && CopyBlockInKernel(source_file->Handle(), target_file->Handle(), block,
                                       source_file->FileName()) == KernelCopy::Unsupported)
      in_kernel = false;
    if (!in_kernel) {
      if (!buffer) buffer = std::make_unique<char[]>(static_cast<size_t>(kCopyBlockSize));
      source.ReadBuffer(buffer.get(), block);
      target.WriteBuffer(buffer.get(), block);
    }
    left -= block;
    if (progress) progress(ProgressPercent(i, n));
  }
}

void StageConfiguration(platform::TStream& setup_file, const PackageRange& range,
                        platform::TStream& target) {
  const int64_t size = platform::StreamSize(setup_file);
  const int64_t start = static_cast<int64_t>(range.Y) + 1;
  const int64_t count = range.S - start - kTrailerSize;
  if (range.Y < 0 || count < 0 || range.S > size)
    throw EPackageError("Package range: the configuration does not fit the setup file");
  setup_file.Seek(start, platform::SeekOrigin::Beginning);
  CopyBlocks(setup_file, target, count);
}

void StageConfiguration(const std::string& setup_path, const PackageRange& range,
                        const std::string& target_path) {
  platform::TFileStream source(setup_path, platform::FileMode::OpenRead);
  platform::TFileStream target(target_path, platform::FileMode::OpenWrite);
  StageConfiguration(source, range, target);
}

void StageContainer(platform::TStream& setup_file, int32_t X, int32_t Y,
                    platform::TStream& target, const ProgressFn& progress) {
  const int64_t size = platform::StreamSize(setup_file);
  if (X < 0 || Y < X || Y > size)
    throw EPackageError("Package range: the container does not fit the setup file");
  setup_file.Seek(X, platform::SeekOrigin::Beginning);
  CopyBlocks(setup_file, target, static_cast<int64_t>(Y) - X, progress);
}

void StageContainer(const std::string& setup_path, int32_t X, int32_t Y,
                    const std::string& target_path, const ProgressFn& progress) {
  platform::TFileStream source(setup_path, platform::FileMode::OpenRead);
  platform::TFileStream target(target_path, platform::FileMode::OpenWrite);
  StageContainer(source, X, Y, target, progress);
}

}  // namespace setup
