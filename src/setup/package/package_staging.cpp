/*
 * Copies the two parts of an embedded package out of the setup file: the configuration text lying
 * between the container's end and the trailer, and the container itself. Each stream overload
 * checks its offsets against the stream's real size before seeking, then hands a byte count to
 * CopyBlocks. The path overloads only open the source read-only and the existing target for
 * writing.
 */
#include "setup/package/package_staging.h"

#include "platform/block_copy.h"
#include "platform/errors.h"

#include "setup/package/package_errors.h"
#include "setup/package/package_trailer.h"

namespace setup {

void CopyBlocks(platform::TStream& source, platform::TStream& target, int64_t count,
                const ProgressFn& progress) {
  // Turns platform::CopyBlocks's block counter into a percentage; with no callback set, the
  // reports are dropped.
  platform::CopyBlocks(source, target, count, kCopyBlockSize, [&](int64_t block, int64_t blocks) {
    if (progress) progress(ProgressPercent(block, blocks));
  });
}

void StageConfiguration(platform::TStream& setup_file, const PackageRange& range,
                        platform::TStream& target) {
  const int64_t size = platform::StreamSize(setup_file);
  // Example: S = 10000 and Y = 5000 give start 5001 and count 10000 - 5001 - 400 = 4599, which
  // covers offsets 5001 through 9599 and ends just before the trailer.
  const int64_t start = static_cast<int64_t>(range.Y) + 1;
  const int64_t count = range.S - start - kTrailerSize;
  // Comparing range.S with the measured size refuses a range read from a larger file.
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
  // The count is formed in 64 bits. For example, X = 100 and Y = 600 copy 500 bytes, offsets 100
  // through 599.
  CopyBlocks(setup_file, target, static_cast<int64_t>(Y) - X, progress);
}

void StageContainer(const std::string& setup_path, int32_t X, int32_t Y,
                    const std::string& target_path, const ProgressFn& progress) {
  platform::TFileStream source(setup_path, platform::FileMode::OpenRead);
  platform::TFileStream target(target_path, platform::FileMode::OpenWrite);
  StageContainer(source, X, Y, target, progress);
}

}  // namespace setup
