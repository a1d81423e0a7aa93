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

namespace {

// Eight hexadecimal digits, either case; nothing for any other text.
std::optional<uint32_t> HexKeyValue(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  uint32_t value = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return value;
}

// The configuration key at the end of a text: its value and the number of
// bytes before its line. The key line is the text's last kConfigKeyLineSize
// bytes when they begin with the key's name; a last line that begins with
// the name in any other form is a damaged key.
struct ConfigKeyAtEnd {
  std::optional<uint32_t> key;
  size_t covered = 0;
};

ConfigKeyAtEnd FindConfigKey(std::string_view text) {
  const size_t size = text.size();
  const auto malformed = [](std::string_view line) {
    return EPackageError("The configuration's key line \"" +
                         std::string(line.substr(0, line.find_first_of("\r\n"))) +
                         "\" is not eight hexadecimal digits");
  };
  if (size >= kConfigKeyLineSize) {
    const std::string_view line = text.substr(size - kConfigKeyLineSize);
    if (line.substr(0, kConfigKeyName.size()) == kConfigKeyName) {
      const std::optional<uint32_t> value =
          line.substr(kConfigKeyName.size() + 8) == "\r\n"
              ? HexKeyValue(line.substr(kConfigKeyName.size(), 8))
              : std::nullopt;
      if (!value) throw malformed(line);
      return {value, size - kConfigKeyLineSize};
    }
  }
  // The last line, its own line break aside.
  const size_t before_end = size >= 2 ? text.rfind('\n', size - 2) : std::string_view::npos;
  const std::string_view last = text.substr(before_end == std::string_view::npos ? 0 : before_end + 1);
  if (last.substr(0, kConfigKeyName.size()) == kConfigKeyName) throw malformed(last);
  return {};
}

}  // namespace

std::optional<uint32_t> ReadIntegrityKey(const TBigIniFile& ini) {
  if (!ini.ValueExists("InstalSub", kIntegrityKey)) return std::nullopt;
  const std::string text = ini.ReadString("InstalSub", kIntegrityKey, "");
  const std::optional<uint32_t> value = HexKeyValue(text);
  if (!value)
    throw EPackageError(std::string("The integrity key ") + kIntegrityKey + " \"" + text +
                        "\" is not eight hexadecimal digits");
  return value;
}

std::string ConfigKeyLine(uint32_t crc) {
  return std::string(kConfigKeyName) + IntegrityKeyText(crc) + "\r\n";
}

std::string WithConfigKey(std::string config_text) {
  const uint32_t crc = Crc32Of(config_text);
  return config_text += ConfigKeyLine(crc);
}

ConfigKeyCheck CheckConfigKey(std::string_view config_text) {
  const ConfigKeyAtEnd found = FindConfigKey(config_text);
  ConfigKeyCheck check;
  check.key = found.key;
  if (check.key) check.actual = Crc32Of(config_text.substr(0, found.covered));
  return check;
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
    // The configuration first: a damaged one may hold a damaged container
    // key, and its names and ranges would be read next.
    if (!CheckConfigKey(platform::ReadFileBytes(ConfigPath(place))).Matches())
      return DamagedPackageMessage(offer);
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
