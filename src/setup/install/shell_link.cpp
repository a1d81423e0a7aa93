#include "setup/install/shell_link.h"

#include <stdexcept>

#include "platform/cp1250.h"

namespace setup {
namespace {

constexpr size_t kMaxStringChars = 32767;

void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void Patch32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The link class {00021401-0000-0000-C000-000000000046} in its stored form.
constexpr unsigned char kLinkClsid[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                          0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

std::string Header() {
  std::string h;
  Put32(h, kShellLinkHeaderSize);
  h.append(reinterpret_cast<const char*>(kLinkClsid), sizeof kLinkClsid);
  Put32(h, kHasLinkInfo | kHasWorkingDir | kIsUnicode);
  Put32(h, kFileAttributeArchive);
  h.append(24, '\0');  // creation, access and write times: not recorded
  Put32(h, 0);         // file size: not recorded
  Put32(h, 0);         // icon index
  Put32(h, kShowNormal);
  Put16(h, 0);         // hot key
  h.append(10, '\0');  // reserved
  return h;
}

// Link information: header of 0x24 bytes (with the UTF-16 offsets), the
// volume, the local base path in the code page, an empty common suffix, then
// the same two in UTF-16.
std::string LinkInfo(const std::string& target) {
  constexpr uint32_t kHeaderSize = 0x24;
  constexpr uint32_t kVolumeIdAndLocalBasePath = 0x1;
  std::string volume;
  Put32(volume, 0);  // size, patched below
  Put32(volume, kDriveFixed);
  Put32(volume, 0);     // serial number
  Put32(volume, 0x10);  // label offset: right after these four fields
  volume += '\0';       // empty label
  Patch32(volume, 0, static_cast<uint32_t>(volume.size()));

  const std::string base = target + '\0';
  const std::string suffix(1, '\0');
  const std::string base_wide = Cp1250ToUtf16Le(target) + std::string(2, '\0');
  const std::string suffix_wide(2, '\0');

  const uint32_t volume_at = kHeaderSize;
  const uint32_t base_at = volume_at + static_cast<uint32_t>(volume.size());
  const uint32_t suffix_at = base_at + static_cast<uint32_t>(base.size());
  const uint32_t base_wide_at = suffix_at + static_cast<uint32_t>(suffix.size());
  const uint32_t suffix_wide_at = base_wide_at + static_cast<uint32_t>(base_wide.size());
  const uint32_t total = suffix_wide_at + static_cast<uint32_t>(suffix_wide.size());

  std::string info;
  Put32(info, total);
  Put32(info, kHeaderSize);
  Put32(info, kVolumeIdAndLocalBasePath);
  Put32(info, volume_at);
  Put32(info, base_at);
  Put32(info, 0);  // no network location
  Put32(info, suffix_at);
  Put32(info, base_wide_at);
  Put32(info, suffix_wide_at);
  info += volume + base + suffix + base_wide + suffix_wide;
  return info;
}

// A counted UTF-16 string of the string data.
std::string CountedString(const std::string& cp1250) {
  std::string out;
  Put16(out, static_cast<uint32_t>(cp1250.size()));
  return out + Cp1250ToUtf16Le(cp1250);
}

}  // namespace

std::string Cp1250ToUtf16Le(const std::string& cp1250) {
  // Every Windows-1250 character lies in the basic plane: one unit each.
  const std::string utf8 = platform::Cp1250ToUtf8(cp1250);
  std::string out;
  out.reserve(cp1250.size() * 2);
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = c;
    size_t len = 1;
    if (c >= 0xE0 && i + 2 < utf8.size()) {
      cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
           (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
      len = 3;
    } else if (c >= 0xC0 && i + 1 < utf8.size()) {
      cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      len = 2;
    }
    Put16(out, cp);
    i += len;
  }
  return out;
}

std::string ShellLinkBytes(const std::string& target, const std::string& working_folder) {
  if (target.size() > kMaxStringChars || working_folder.size() > kMaxStringChars)
    throw std::length_error("A shortcut path is longer than 32767 characters");
  std::string out = Header() + LinkInfo(target) + CountedString(working_folder);
  Put32(out, 0);  // terminal block of the extra data
  return out;
}

}  // namespace setup
