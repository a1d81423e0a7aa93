#include "setup/package/package_integrity.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "setup/package/package_errors.h"
#include "setup/package/package_staging.h"
#include "setup/package/payload_place.h"
#include "setup/texts/setup_texts.h"

namespace setup {

void Crc32Sum::Add(const void* bytes, size_t count) {
  const auto* p = static_cast<const Bytef*>(bytes);
  // zlib counts in unsigned int: long pieces go in parts.
  while (count > 0) {
    const size_t piece = std::min<size_t>(count, UINT_MAX);
    value_ = static_cast<uint32_t>(crc32(value_, p, static_cast<uInt>(piece)));
    p += piece;
    count -= piece;
  }
}

uint32_t Crc32Of(std::string_view bytes) {
  Crc32Sum sum;
  sum.Add(bytes.data(), bytes.size());
  return sum.Value();
}

std::string IntegrityKeyText(uint32_t crc) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(crc));
  return text;
}

std::optional<uint32_t> ReadIntegrityKey(const TBigIniFile& ini) {
  if (!ini.ValueExists("InstalSub", kIntegrityKey)) return std::nullopt;
  const std::string text = ini.ReadString("InstalSub", kIntegrityKey, "");
  uint32_t value = 0;
  bool hex = text.size() == 8;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) hex = false;
    value = value << 4 | static_cast<uint32_t>(digit & 0xF);
  }
  if (!hex)
    throw EPackageError(std::string("The integrity key ") + kIntegrityKey + " \"" + text +
                        "\" is not eight hexadecimal digits");
  return value;
}

uint32_t StreamCrc32(platform::TStream& stream, int64_t count) {
  std::vector<char> buffer(static_cast<size_t>(kCopyBlockSize) * 2);
  Crc32Sum sum;
  while (count > 0) {
    const int64_t want = std::min<int64_t>(count, static_cast<int64_t>(buffer.size()));
    const int64_t got = platform::ReadUpTo(stream, buffer.data(), want);
    if (got != want) throw platform::EInOutError("The package ends before its container does");
    sum.Add(buffer.data(), static_cast<size_t>(got));
    count -= got;
  }
  return sum.Value();
}

std::string DamagedPackageMessage(const LanguageOffer& offer) {
  return TextsFor(TextLanguage("", offer)).damaged_package;
}

std::optional<std::string> CheckPackageIntegrity(const PayloadPlace& place,
                                                 const PackageRange& range) {
  std::optional<TBigIniFile> ini;
  try {
    ini.emplace(ConfigPath(place));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const LanguageOffer offer = ReadLanguageOffer(*ini);
  try {
    const std::optional<uint32_t> expected = ReadIntegrityKey(*ini);
    if (!expected) return std::nullopt;
    uint32_t actual = 0;
    if (place.source == PackageSource::Embedded) {
      if (range.X < 0 || range.Y < range.X) return DamagedPackageMessage(offer);
      platform::TFileStream setup_file(place.setup_path, platform::FileMode::OpenRead);
      setup_file.SetPosition(range.X);
      actual = StreamCrc32(setup_file, int64_t{range.Y} - range.X);
    } else {
      const std::string meno = ini->ReadString("InstalSub", "Meno", "");
      platform::TFileStream payload(platform::IncludeTrailingDelimiter(place.start_dir) + meno,
                                    platform::FileMode::OpenRead);
      const int64_t size = payload.Size();
      payload.SetPosition(0);
      actual = StreamCrc32(payload, size);
    }
    if (actual == *expected) return std::nullopt;
  } catch (const std::exception&) {
    // A malformed key or a container that cannot be read in full.
  }
  return DamagedPackageMessage(offer);
}

}  // namespace setup
