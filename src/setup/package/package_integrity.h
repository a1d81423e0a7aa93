#pragma once
// The package's integrity keys, both CRC-32 (zlib's) in eight hexadecimal
// digits:
// - the container key, [InstalSub] Crc32: the payload container, the same
//   bytes in both forms (offsets X to Y-1 of the setup file, or the whole
//   side payload file Meno);
// - the configuration key, the configuration's last line
//   "Crc32Config=XXXXXXXX" CR LF: every byte of the configuration before
//   that line, the container key included. A setup that does not know it
//   reads it as one more key nobody asks for.
// A package without a key is taken as it is (packages made before the
// configuration key carry only the container key); a setup that finds a key
// checks it before its first question.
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
// The configuration key's line: the name, then eight hexadecimal digits and
// CR LF, always kConfigKeyLineSize bytes at the very end of the text.
inline constexpr const char* kConfigKey = "Crc32Config";
inline constexpr std::string_view kConfigKeyName = "Crc32Config=";
inline constexpr size_t kConfigKeyLineSize = kConfigKeyName.size() + 8 + 2;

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

// "Crc32Config=XXXXXXXX" CR LF for the CRC-32 of the text before it.
std::string ConfigKeyLine(uint32_t crc);
// The configuration text with its key line appended.
std::string WithConfigKey(std::string config_text);

// A configuration's key and the CRC-32 of the bytes it covers.
struct ConfigKeyCheck {
  std::optional<uint32_t> key;  // nothing: the configuration carries none
  uint32_t actual = 0;          // CRC-32 of the text before the key line
  bool Matches() const { return !key || *key == actual; }
};

// The configuration key of a text (a package's configuration read whole).
// A key line that is not eight hexadecimal digits and CR LF at the very end
// of the text (a last line that begins with the key's name in any other
// form) raises setup::EPackageError.
ConfigKeyCheck CheckConfigKey(std::string_view config_text);

// The CRC-32 of the next count bytes of the stream, read in blocks through
// one buffer; a stream that ends before raises platform::EInOutError.
uint32_t StreamCrc32(platform::TStream& stream, int64_t count);

// The setup texts' damaged-package message in the package's own language
// (TextLanguage: the first of Slovak, Czech, English it offers).
std::string DamagedPackageMessage(const LanguageOffer& offer);

// The start-up check, once the configuration is where ConfigPath says (the
// Embedded form has staged it; range is what its staging read): first the
// configuration against its key, then the container against its key.
// Nothing when every key the package carries matches (or it carries none);
// otherwise the damaged message to show: a wrong or malformed key, a
// container that cannot be read in full. A configuration that cannot be read
// at all gives nothing here: the steps that need it report it as before.
std::optional<std::string> CheckPackageIntegrity(const PayloadPlace& place,
                                                 const PackageRange& range);

}  // namespace setup
