/*
 * Turns the package configuration into a PackageConfig. ReadPackageConfig reads the [InstalSub]
 * values and bounded counts, takes the payload method from Task8, and fills the shortcut and [TMP]
 * lists. It then reads Pocet+WSP+WRP entries from [SuboryProjekt], calling on_entry after each
 * one. A count out of bounds or a value that is not a number raises platform::EConvertError and
 * stops the reading part way. DestinationOf maps an entry number to its install place using Pocet
 * and WRP, and ReadLanguageOffer reads the [LG] flags separately.
 */
#include "setup/package/package_config.h"

#include "platform/convert.h"
#include "platform/errors.h"

namespace setup {
namespace {

const char* const kInstalSub = "InstalSub";
const char* const kSubory = "SuboryProjekt";
const char* const kTmp = "TMP";
// This default marks a key as absent: a slot stays default-filled (entry 0, empty name) unless its
// keys are present.
const char* const kAbsent = "?";

std::string Num(int64_t v) { return platform::IntToStr(v); }

// A count key: converted, and refused when beyond the bound (or negative,
// unless negative values simply mean "none").
int32_t ReadCount(const TBigIniFile& ini, const char* key, int32_t bound,
                  bool negative_allowed) {
  // An absent key reads as "0", so a missing count means none; a value that is not a number raises
  // inside ReadInteger.
  const int32_t v = ini.ReadInteger(kInstalSub, key, "0");
  if ((v < 0 && !negative_allowed) || v > bound)
    throw platform::EConvertError(std::string("'") + Num(v) + "' is not a valid count for " +
                                  key);
  return v;
}

std::vector<ShortcutSlot> ReadShortcuts(const TBigIniFile& ini, const char* count_key,
                                        const std::string& entry_key,
                                        const std::string& name_key) {
  std::vector<ShortcutSlot> slots;
  const int32_t count = ReadCount(ini, count_key, kMaxListSlots, true);
  // ReadCount lets negative PF or PL counts through, and they simply give an empty list here.
  if (count <= 0) return slots;
  slots.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const std::string entry = ini.ReadString(kInstalSub, entry_key + Num(i), kAbsent);
    const std::string name = ini.ReadString(kInstalSub, name_key + Num(i), kAbsent);
    // Both keys must be present, and the entry text must still be a decimal number, or StrToInt
    // raises.
    if (entry != kAbsent && name != kAbsent) {
      slots[static_cast<size_t>(i)].entry = platform::StrToInt(entry);
      slots[static_cast<size_t>(i)].name = name;
    }
  }
  return slots;
}

}  // namespace

EntryDestination PackageConfig::DestinationOf(int32_t entry) const {
  // Entries below Pocet go to the target folder, the next WRP to the Windows folder, and the rest
  // to the system folder. With Pocet 3 and WRP 2, entry 4 gives WindowsFolder and entry 5 gives
  // SystemFolder.
  if (entry < Pocet) return EntryDestination::TargetFolder;
  if (entry < static_cast<int64_t>(Pocet) + WRP) return EntryDestination::WindowsFolder;
  return EntryDestination::SystemFolder;
}

PayloadMethod MethodFromTask8(const std::string& task8) {
  if (task8 == "1") return PayloadMethod::Lzrw1Blocks;
  if (task8 == "2") return PayloadMethod::PowerArc;
  return PayloadMethod::Stored;
}

void SplitPackagePath(const std::string& path, std::string& folder, std::string& name) {
  // Only a backslash separates, so "a/b.txt" stays one name with an empty folder.
  const auto pos = path.find_last_of('\\');
  if (pos == std::string::npos) {
    folder.clear();
    name = path;
  } else {
    folder = path.substr(0, pos + 1);
    name = path.substr(pos + 1);
  }
}

PackageConfig ReadPackageConfig(const TBigIniFile& ini, const EntryReadFn& on_entry) {
  PackageConfig c;
  // The package values and the counts come first.
  c.Meno = ini.ReadString(kInstalSub, "Meno", "");
  c.MenoTitul = ini.ReadString(kInstalSub, "MenoTitul", "");
  c.NText = ini.ReadString(kInstalSub, "NText", "");
  c.Pocet = ReadCount(ini, "Pocet", kMaxEntries, false);
  c.WSP = ReadCount(ini, "WSP", kMaxEntries, false);
  c.WRP = ReadCount(ini, "WRP", kMaxEntries, false);
  c.TMP = ReadCount(ini, "TMP", kMaxListSlots, true);
  c.DefDir = ini.ReadString(kInstalSub, "DefDir", "");
  c.Task4 = ini.ReadString(kInstalSub, "Task4", "");
  c.Task8 = ini.ReadString(kInstalSub, "Task8", "");
  c.Task10 = ini.ReadString(kInstalSub, "Task10", "");
  c.Task17 = ini.ReadString(kInstalSub, "Task17", "");
  c.Task18 = ini.ReadString(kInstalSub, "Task18", "");
  // The payload method follows from Task8.
  c.payload_method = MethodFromTask8(c.Task8);
  c.compressed = c.payload_method != PayloadMethod::Stored;
  // The shortcut lists: program group, then desktop.
  c.ProgramFiles = ReadShortcuts(ini, "PF", "PF", "PFM");
  c.PlochaFiles = ReadShortcuts(ini, "PL", "PL", "PLM");
  // The files the uninstaller removes.
  if (c.TMP > 0) {
    c.TempFiles.resize(static_cast<size_t>(c.TMP));
    for (int32_t i = 0; i < c.TMP; ++i) {
      // [TMP] keys are plain numbers from 0; a missing one leaves index 0 and an empty name in its
      // slot.
      const std::string name = ini.ReadString(kTmp, Num(i), kAbsent);
      if (name != kAbsent) {
        c.TempFiles[static_cast<size_t>(i)].index = i;
        c.TempFiles[static_cast<size_t>(i)].name = name;
      }
    }
  }
  // Whether the user must accept the licence.
  c.Lic = ini.ReadString(kInstalSub, "Lic", "");
  c.licence_wanted = c.Lic == "licencia";
  // Then the entries, each path with its byte range, in order.
  const int64_t n = static_cast<int64_t>(c.Pocet) + c.WSP + c.WRP;
  // Each count is already within kMaxEntries, so this catches sums such as 60000+50000; int64
  // keeps the sum exact.
  if (n > kMaxEntries)
    throw platform::EConvertError("'" + Num(n) + "' is not a valid count of entries");
  // Entries are appended as they are read (not reserved up front), so a large
  // count whose entries are missing costs nothing before it fails.
  for (int32_t i = 0; i < n; ++i) {
    ZaznamProg e;
    e.index = i;
    const std::string path = ini.ReadString(kSubory, Num(i), "");
    SplitPackagePath(path, e.folder, e.file_name);
    if (e.file_name.size() > kMaxFileNameLength) e.file_name.resize(kMaxFileNameLength);
    e.AdrZac = ini.ReadInteger(kSubory, "AdrZac" + Num(i), "");
    e.AdrKon = ini.ReadInteger(kSubory, "AdrKon" + Num(i), "");
    c.entries.push_back(e);
    // PayloadSize ends as the last entry's AdrKon, not the largest one.
    c.PayloadSize = e.AdrKon;
    if (on_entry) on_entry(i, c.entries.back().file_name);
  }
  return c;
}

PackageConfig ReadPackageConfig(const std::string& path, const EntryReadFn& on_entry) {
  const TBigIniFile ini(path);
  return ReadPackageConfig(ini, on_entry);
}

LanguageOffer ReadLanguageOffer(const TBigIniFile& ini) {
  LanguageOffer o;
  // Only the exact text "1" offers a language; any other value, or an absent key, leaves it off.
  o.SK = ini.ReadString("LG", "SK", "0") == "1";
  o.CZ = ini.ReadString("LG", "CZ", "0") == "1";
  o.EN = ini.ReadString("LG", "EN", "0") == "1";
  o.MenoTitul = ini.ReadString(kInstalSub, "MenoTitul", "");
  o.NText = ini.ReadString(kInstalSub, "NText", "");
  return o;
}

LanguageOffer ReadLanguageOffer(const std::string& path) {
  const TBigIniFile ini(path);
  return ReadLanguageOffer(ini);
}

}  // namespace setup
