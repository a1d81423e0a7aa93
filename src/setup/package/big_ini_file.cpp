/*
 * Reads a package configuration into platform::IniText once, either from a file or from bytes
 * already in memory. Every later read answers from that parsed text, and ReadInteger converts
 * ReadString's result through StrToInt.
 */
#include "setup/package/big_ini_file.h"

#include "platform/convert.h"
#include "platform/files.h"

namespace setup {

TBigIniFile::TBigIniFile(const std::string& path)
    : text_(platform::ReadFileBytes(path)) {}

TBigIniFile TBigIniFile::FromBytes(const std::string& bytes) {
  TBigIniFile f;
  f.text_ = platform::IniText(bytes);
  return f;
}

std::string TBigIniFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& default_value) const {
  return text_.ReadString(section, key, default_value);
}

int32_t TBigIniFile::ReadInteger(const std::string& section, const std::string& key,
                                 const std::string& default_text) const {
  return platform::StrToInt(ReadString(section, key, default_text));
}

bool TBigIniFile::ValueExists(const std::string& section, const std::string& key) const {
  // Read's optional tells an absent key from one present with any value, which a ReadString
  // default alone cannot.
  return text_.Read(section, key).has_value();
}

}  // namespace setup
