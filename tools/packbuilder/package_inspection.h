#pragma once
// Reading a finished package from the outside, for package authors: what it
// holds (the listing), whether it is whole (the verification, which decodes
// the whole payload without writing anything, in constant memory), and its
// files written under a folder (the extraction, with the installer's name
// checks). Works on both forms: a setup file, or the folder that holds
// "install.dat" and the payload file Meno.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/stream.h"
#include "setup/archive/power_arc_modules.h"
#include "setup/package/big_ini_file.h"
#include "setup/package/package_config.h"
#include "setup/package/package_integrity.h"
#include "setup/package/package_range_reader.h"
#include "setup/package/package_trailer.h"
#include "setup/package/payload_method.h"

namespace packbuilder {

// The first problem found in a package, in words (Windows-1250 program text).
class EPackageProblem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InspectedPackage {
 public:
  // A setup file (Embedded form), or a folder holding "install.dat" and the
  // payload file (SideFiles form). A package that cannot be read that far
  // (no trailer marks, a range that does not fit, a configuration that does
  // not match its key or does not parse) raises EPackageProblem.
  static InspectedPackage Open(const std::string& path);
  // The Embedded form from a stream that holds the whole setup file.
  static InspectedPackage FromSetupFile(std::unique_ptr<platform::TStream> setup_file);
  // The SideFiles form from the configuration text and the payload file.
  static InspectedPackage FromSideFiles(std::string config_text,
                                        std::unique_ptr<platform::TStream> payload_file);

  setup::PackageSource Source() const { return source_; }
  const setup::PackageConfig& Config() const { return config_; }
  const setup::TBigIniFile& Ini() const { return ini_; }
  const std::optional<uint32_t>& IntegrityKey() const { return crc_key_; }
  // The configuration's own key (Open has checked it).
  const setup::ConfigKeyCheck& ConfigKey() const { return config_key_; }
  // Embedded form: the trailer's method and the range.
  const std::optional<setup::PayloadMethod>& TrailerMethod() const { return trailer_method_; }
  const setup::PackageRange& Range() const { return range_; }
  int64_t ContainerSize() const { return container_size_; }
  // Bytes before entry 0: the licence text (0 without entries).
  int64_t LicenceSize() const;

  // Decodes the whole payload through `sink` (which may be a stream that
  // keeps nothing) and checks the trailer, the configuration, every entry
  // name and range and the container's key;
  // raises EPackageProblem naming the first problem. Returns the payload's
  // size.
  int64_t DecodePayload(const setup::ModuleRegistry& registry, platform::TStream& sink);

  // The container, bytes 0 .. ContainerSize()-1 (positioned at 0).
  platform::TStream& Container();

 private:
  InspectedPackage() = default;
  void ReadConfiguration(std::string text);
  void CheckNames() const;
  void CheckConfigKey() const;

  setup::PackageSource source_ = setup::PackageSource::Embedded;
  std::unique_ptr<platform::TStream> file_;       // setup file or side payload
  std::unique_ptr<platform::TStream> container_;  // window over file_
  std::optional<setup::PayloadMethod> trailer_method_;
  setup::PackageRange range_;
  int64_t container_size_ = 0;
  setup::TBigIniFile ini_ = setup::TBigIniFile::FromBytes("");
  setup::PackageConfig config_;
  std::optional<uint32_t> crc_key_;
  setup::ConfigKeyCheck config_key_;
};

// The listing: form, method, languages, title, default folder, licence size,
// integrity key and one line per entry (index, size, destination and its
// shortcuts). UTF-8 text for the terminal.
std::string ListPackage(const InspectedPackage& package);

// What a verification could vouch for, once nothing was wrong.
struct VerifiedPackage {
  bool container_key = false;  // the container matched Crc32
  bool config_key = false;     // the configuration matched Crc32Config
  bool bzip2_checked = false;  // PowerArc: the stream's own checksums matched
};

// Decodes and checks everything without writing; raises EPackageProblem.
VerifiedPackage VerifyPackage(InspectedPackage& package, const setup::ModuleRegistry& registry);

// makesetup --verify's line for a whole package: "ok: " and what was checked,
// or "ok, but the payload could not be checked" for a stored or LZRW1/KH
// package without the container key.
std::string VerifiedText(const VerifiedPackage& verified);

// Writes every entry (program files keeping their folders, Windows-folder
// files under "Windows/", system-folder files under "Windows/system/") and a
// non-empty licence as "licence.txt" under `folder` (a program-text path),
// after the same checks as VerifyPackage: nothing is written for a package
// with a problem. A folder that is not empty is refused unless `force`;
// existing files are then replaced, never written through a symbolic link.
// Returns the number of files written.
int ExtractPackage(InspectedPackage& package, const setup::ModuleRegistry& registry,
                   const std::string& folder, bool force);

}  // namespace packbuilder
