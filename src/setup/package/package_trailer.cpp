/*
 * Inspects the end of a setup file, and the folder beside it, to decide what kind of package it
 * carries. CheckTrailer samples single bytes at fixed distances from the end: it turns one byte
 * into a payload method and compares three with the expected marks. CheckPackageForm decides
 * whether a side configuration file is used instead of the embedded one.
 */
#include "setup/package/package_trailer.h"

#include <array>

#include "platform/files.h"
#include "platform/held_folders.h"

namespace setup {
namespace {

// Seek to the offset and read up to 200 bytes; the first byte is the answer.
// An offset outside the file gives nothing.
std::optional<unsigned char> ByteAt(platform::TStream& s, int64_t size, int64_t offset) {
  // An offset before the start or at or past the end yields no byte. A file shorter than 101 bytes
  // therefore leaves the method unset instead of failing.
  if (offset < 0 || offset >= size) return std::nullopt;
  std::array<unsigned char, kTrailerReadSize> buf{};
  s.Seek(offset, platform::SeekOrigin::Beginning);
  // Only buf[0] is used from the 200-byte read.
  if (s.Read(buf.data(), kTrailerReadSize) <= 0) return std::nullopt;
  return buf[0];
}

}  // namespace

std::optional<PayloadMethod> MethodFromDigit(char digit) {
  switch (digit) {
    case '0': return PayloadMethod::Stored;
    case '1': return PayloadMethod::Lzrw1Blocks;
    case '2': return PayloadMethod::PowerArc;
    default: return std::nullopt;
  }
}

TrailerCheck CheckTrailer(platform::TStream& setup_file) {
  TrailerCheck result;
  const int64_t size = platform::StreamSize(setup_file);
  if (auto digit = ByteAt(setup_file, size, size - kMethodDigitBack))
    result.method = MethodFromDigit(static_cast<char>(*digit));
  const auto l = ByteAt(setup_file, size, size - kMarkLBack);
  const auto d = ByteAt(setup_file, size, size - kMarkDBack);
  const auto zero = ByteAt(setup_file, size, size - kMark0Back);
  // An empty optional never equals a char, so any missing byte makes the marks invalid.
  result.marks_valid = l == 'L' && d == 'D' && zero == '0';
  return result;
}

TrailerCheck CheckTrailer(const std::string& setup_path) {
  platform::TFileStream file(setup_path, platform::FileMode::OpenRead);
  return CheckTrailer(file);
}

PackageFormCheck CheckPackageForm(const std::string& setup_folder) {
  // An empty folder gives the bare name, which is then looked up relative to the current folder.
  const std::string path =
      setup_folder.empty() ? std::string(kSideConfigName)
                           : platform::IncludeTrailingDelimiter(setup_folder) + kSideConfigName;
  if (!platform::FileExists(path)) return PackageFormCheck::Embedded;
  const int64_t size = platform::FileSize(path);
  // Example: 399 bytes gives TooShort and 400 bytes gives SideFiles.
  return size >= kMinSideConfigSize ? PackageFormCheck::SideFiles : PackageFormCheck::TooShort;
}

std::string SetupProgramPath(platform::HeldFolders& held) {
  return platform::ReachableExecutablePath(held);
}

}  // namespace setup
