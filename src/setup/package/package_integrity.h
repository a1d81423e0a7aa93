#pragma once
// The package's integrity key: [InstalSub] Crc32 holds the CRC-32 (zlib's)
// of the payload container, the same bytes in both forms (offsets X to Y-1
// of the setup file, or the whole side payload file Meno), in eight
// hexadecimal digits. A package without the key is taken as it is; a setup
// that finds the key checks the container against it before its first
// question.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/stream.h"
#include "setup/package/big_ini_file.h"
#include "setup/package/package_config.h"
#include "setup/package/package_range_reader.h"

namespace setup {

struct PayloadPlace;

inline constexpr const char* kIntegrityKey = "Crc32";

// A CRC-32 taken over bytes that arrive piece by piece.
class Crc32Sum {
 public:
  void Add(const void* bytes, size_t count);
  uint32_t Value() const { return value_; }

 private:
  uint32_t value_ = 0;
};

uint32_t Crc32Of(std::string_view bytes);

// The key's value: eight upper-case hexadecimal digits ("0A1B2C3D").
std::string IntegrityKeyText(uint32_t crc);

// The key of the configuration: nothing when it is absent; a value that is
// not eight hexadecimal digits raises setup::EPackageError.
std::optional<uint32_t> ReadIntegrityKey(const TBigIniFile& ini);

// The CRC-32 of the next count bytes of the stream, read in blocks through
// one buffer; a stream that ends before raises platform::EInOutError.
uint32_t StreamCrc32(platform::TStream& stream, int64_t count);

// The setup texts' damaged-package message in the package's own language
// (TextLanguage: the first of Slovak, Czech, English it offers).
std::string DamagedPackageMessage(const LanguageOffer& offer);

// The start-up check, once the configuration is where ConfigPath says (the
// Embedded form has staged it; range is what its staging read). Nothing when
// the package has no key or its container matches the key; otherwise the
// damaged message to show: a wrong or malformed key, a container that cannot
// be read in full. A configuration that cannot be read at all gives nothing
// here: the steps that need it report it as before.
std::optional<std::string> CheckPackageIntegrity(const PayloadPlace& place,
                                                 const PackageRange& range);

}  // namespace setup
