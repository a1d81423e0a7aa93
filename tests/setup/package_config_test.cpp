// Configuration reading, the language step's reading, entry groups.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "setup/package/package_config.h"
#include "setup/package/big_ini_file.h"

namespace {

using setup::EntryDestination;
using setup::PackageConfig;
using setup::PayloadMethod;
using setup::TBigIniFile;

// An INI text from lines joined with CR LF.
std::string Ini(std::initializer_list<const char*> lines) {
  // Each line gets CR LF, the last one too, so the text ends with a line break.
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

// The text is parsed in memory through TBigIniFile::FromBytes, so no file is touched; the overload
// that takes a path is tested on its own in SampleFileFromDisk and MissingFileIsAnInOutError.
PackageConfig Read(const std::string& text) {
  return setup::ReadPackageConfig(TBigIniFile::FromBytes(text));
}

// With no sections at all, reading must not throw. Absent keys give empty strings and zeros,
// unlike the entry keys AdrZac and AdrKon, whose absence AbsentAdrZacOrAdrKonFails expects to be
// an error.
TEST(PackageConfig, EmptyConfigurationGivesTheDefaults) {
  const PackageConfig c = Read("");
  EXPECT_EQ(c.Meno, "");
  EXPECT_EQ(c.MenoTitul, "");
  EXPECT_EQ(c.NText, "");
  EXPECT_EQ(c.DefDir, "");
  EXPECT_EQ(c.Pocet, 0);
  EXPECT_EQ(c.WRP, 0);
  EXPECT_EQ(c.WSP, 0);
  EXPECT_EQ(c.TMP, 0);
  EXPECT_EQ(c.Task4, "");
  EXPECT_EQ(c.Task8, "");
  EXPECT_EQ(c.Task10, "");
  EXPECT_EQ(c.Task17, "");
  EXPECT_EQ(c.Task18, "");
  EXPECT_EQ(c.payload_method, PayloadMethod::Stored);
  EXPECT_FALSE(c.compressed);
  EXPECT_TRUE(c.ProgramFiles.empty());
  EXPECT_TRUE(c.PlochaFiles.empty());
  EXPECT_TRUE(c.TempFiles.empty());
  EXPECT_EQ(c.Lic, "");
  EXPECT_FALSE(c.licence_wanted);
  EXPECT_TRUE(c.entries.empty());
  EXPECT_EQ(c.PayloadSize, 0);
}

TEST(PackageConfig, Task8GivesTheMethod) {
  // Only the exact values 1 and 2 choose a compressed method. The values 0, 3 and 12, an empty
  // value and a different key all fall back to Stored. The loop also checks that compressed is
  // true exactly when the method is not Stored.
  const std::pair<const char*, PayloadMethod> cases[] = {
      {"Task8=1", PayloadMethod::Lzrw1Blocks}, {"Task8=2", PayloadMethod::PowerArc},
      {"Task8=0", PayloadMethod::Stored},      {"Task8=3", PayloadMethod::Stored},
      {"Task8=", PayloadMethod::Stored},       {"Task8=12", PayloadMethod::Stored},
      {"Task9=1", PayloadMethod::Stored}};
  for (const auto& [line, method] : cases) {
    const PackageConfig c = Read(Ini({"[InstalSub]", line}));
    // The case's text is streamed into the failure message, so a failing case can be told from the
    // others.
    EXPECT_EQ(c.payload_method, method) << line;
    EXPECT_EQ(c.compressed, method != PayloadMethod::Stored) << line;
  }
}

TEST(PackageConfig, ShortcutSlotWithAbsentKeyStaysEmpty) {
  // PF=2 makes two slots. Slot 1 has a PFM1 name but no PF1 key, and the test expects its name to
  // stay empty as well, so a slot is only filled when its PFn key exists.
  const PackageConfig c =
      Read(Ini({"[InstalSub]", "PF=2", "PF0=5", "PFM0=Tivra 1.0", "PFM1=Bez čísla"}));
  ASSERT_EQ(c.ProgramFiles.size(), 2u);
  EXPECT_EQ(c.ProgramFiles[0].entry, 5);
  EXPECT_EQ(c.ProgramFiles[0].name, "Tivra 1.0");
  EXPECT_EQ(c.ProgramFiles[1].entry, 0);
  EXPECT_EQ(c.ProgramFiles[1].name, "");
}

TEST(PackageConfig, DesktopShortcuts) {
  const PackageConfig c =
      Read(Ini({"[InstalSub]", "PL=3", "PL0=1", "PLM0=A", "PL2=4", "PLM2=C", "PLM1=B"}));
  ASSERT_EQ(c.PlochaFiles.size(), 3u);
  EXPECT_EQ(c.PlochaFiles[0].entry, 1);
  EXPECT_EQ(c.PlochaFiles[0].name, "A");
  EXPECT_EQ(c.PlochaFiles[1].entry, 0);  // PL1 absent
  EXPECT_EQ(c.PlochaFiles[1].name, "");
  EXPECT_EQ(c.PlochaFiles[2].entry, 4);
  EXPECT_EQ(c.PlochaFiles[2].name, "C");
}

// A shortcut entry that is not a number throws EConvertError; it is not read as 0.
TEST(PackageConfig, ShortcutEntryOfLettersFails) {
  EXPECT_THROW(Read(Ini({"[InstalSub]", "PF=1", "PF0=abc", "PFM0=X"})),
               platform::EConvertError);
}

// Zero and negative values for PF, PL and TMP give empty lists without an error. Negative Pocet,
// WRP or WSP, in contrast, throw in AbsurdCountsAreRefusedQuickly.
TEST(PackageConfig, NonPositiveShortcutCountsGiveNoSlots) {
  const PackageConfig c = Read(Ini({"[InstalSub]", "PF=0", "PL=-3", "TMP=-1"}));
  EXPECT_TRUE(c.ProgramFiles.empty());
  EXPECT_TRUE(c.PlochaFiles.empty());
  EXPECT_TRUE(c.TempFiles.empty());
}

// licence_wanted is set only for exactly "licencia". A change of case, a suffix or 0 leaves it
// false, while Lic keeps the value as written.
TEST(PackageConfig, LicenceComparisonIsExact) {
  EXPECT_TRUE(Read(Ini({"[InstalSub]", "Lic=licencia"})).licence_wanted);
  EXPECT_FALSE(Read(Ini({"[InstalSub]", "Lic=Licencia"})).licence_wanted);
  EXPECT_FALSE(Read(Ini({"[InstalSub]", "Lic=LICENCIA"})).licence_wanted);
  EXPECT_FALSE(Read(Ini({"[InstalSub]", "Lic=licencia2"})).licence_wanted);
  EXPECT_FALSE(Read(Ini({"[InstalSub]", "Lic=0"})).licence_wanted);
  EXPECT_EQ(Read(Ini({"[InstalSub]", "Lic=Licencia"})).Lic, "Licencia");
}

TEST(PackageConfig, GroupsPocetWrpWsp) {
  // Pocet=3, WRP=1 and WSP=2 add up to 6 entries, read from the [SuboryProjekt] keys 0 to 5. The
  // groups follow in that order: entries 0 to 2 go to the target folder, entry 3 to the Windows
  // folder, and entries 4 and 5 to the system folder. PayloadSize matches the last AdrKon, 60.
  const PackageConfig c = Read(Ini({
      "[InstalSub]", "Pocet=3", "WRP=1", "WSP=2", "[SuboryProjekt]",
      "0=a.txt", "AdrZac0=1", "AdrKon0=10",
      "1=b\\b.txt", "AdrZac1=11", "AdrKon1=20",
      "2=c.txt", "AdrZac2=21", "AdrKon2=30",
      "3=win.ini", "AdrZac3=31", "AdrKon3=40",
      "4=sys1.dll", "AdrZac4=41", "AdrKon4=50",
      "5=sys2.dll", "AdrZac5=51", "AdrKon5=60",
  }));
  ASSERT_EQ(c.entries.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(c.entries[i].index, i);
  EXPECT_EQ(c.DestinationOf(0), EntryDestination::TargetFolder);
  EXPECT_EQ(c.DestinationOf(1), EntryDestination::TargetFolder);
  EXPECT_EQ(c.DestinationOf(2), EntryDestination::TargetFolder);
  EXPECT_EQ(c.DestinationOf(3), EntryDestination::WindowsFolder);
  EXPECT_EQ(c.DestinationOf(4), EntryDestination::SystemFolder);
  EXPECT_EQ(c.DestinationOf(5), EntryDestination::SystemFolder);
  // The value is split at its last backslash. The folder keeps the backslash, and file_name is the
  // rest.
  EXPECT_EQ(c.entries[1].folder, "b\\");
  EXPECT_EQ(c.entries[1].file_name, "b.txt");
  EXPECT_EQ(c.entries[5].file_name, "sys2.dll");
  EXPECT_EQ(c.PayloadSize, 60);
}

TEST(PackageConfig, OneByteEntry) {
  // AdrZac equal to AdrKon is accepted as a one-byte entry, and PayloadSize follows the AdrKon of
  // 7.
  const PackageConfig c = Read(Ini({"[InstalSub]", "Pocet=1", "[SuboryProjekt]", "0=one.txt",
                                    "AdrZac0=7", "AdrKon0=7"}));
  ASSERT_EQ(c.entries.size(), 1u);
  EXPECT_EQ(c.entries[0].AdrZac, 7);
  EXPECT_EQ(c.entries[0].AdrKon, 7);
  EXPECT_EQ(c.PayloadSize, 7);
}

TEST(PackageConfig, NonNumericAdrZacFails) {
  // A non-numeric AdrZac throws; it is not read as 0.
  EXPECT_THROW(Read(Ini({"[InstalSub]", "Pocet=1", "[SuboryProjekt]", "0=a.txt",
                         "AdrZac0=abc", "AdrKon0=7"})),
               platform::EConvertError);
}

TEST(PackageConfig, AbsentAdrZacOrAdrKonFails) {
  // Unlike shortcut keys, a missing AdrZac or AdrKon is an error, not a zero.
  EXPECT_THROW(Read(Ini({"[InstalSub]", "Pocet=1", "[SuboryProjekt]", "0=a.txt", "AdrKon0=7"})),
               platform::EConvertError);
  EXPECT_THROW(Read(Ini({"[InstalSub]", "Pocet=1", "[SuboryProjekt]", "0=a.txt", "AdrZac0=7"})),
               platform::EConvertError);
}

TEST(PackageConfig, NonNumericCountsFail) {
  // Pocet, WRP, WSP, TMP, PF and PL must each be a whole integer. A fraction, a blank value, a
  // word and trailing letters all throw.
  for (const char* line : {"Pocet=x", "WRP=1.5", "WSP= ", "TMP=two", "PF=?", "PL=1a"}) {
    EXPECT_THROW(Read(Ini({"[InstalSub]", line})), platform::EConvertError) << line;
  }
}

// Together with CountBounds, this shows PF, PL and TMP are limited to 10000 and Pocet to 100000.
// The limit also holds for the sum of Pocet, WRP and WSP: 60000+30000+20000 is 110000 and is
// refused, although each part is within it. The check has to come before any list is sized.
TEST(PackageConfig, AbsurdCountsAreRefusedQuickly) {
  // Each of these would otherwise size a list of billions of slots or loop
  // for billions of keys.
  for (const char* line : {"Pocet=2000000000", "WRP=2147483647", "WSP=100001", "PF=2000000000",
                           "PL=2000000000", "TMP=2000000000"}) {
    EXPECT_THROW(Read(Ini({"[InstalSub]", line})), platform::EConvertError) << line;
  }
  // Three counts within the bound whose sum is not.
  EXPECT_THROW(Read(Ini({"[InstalSub]", "Pocet=60000", "WRP=30000", "WSP=20000"})),
               platform::EConvertError);
  // Negative group sizes are refused too.
  for (const char* line : {"Pocet=-1", "WRP=-5", "WSP=-2147483648"}) {
    // Negative values, down to the int32 minimum, throw here. PF, PL and TMP, in contrast, treat
    // them as no slots.
    EXPECT_THROW(Read(Ini({"[InstalSub]", line})), platform::EConvertError) << line;
  }
}

TEST(PackageConfig, CountBounds) {
  // 10000 is the largest PF or TMP accepted, and 10001 is the first refused. Pocet=100001 is one
  // more than the 100000 accepted below.
  EXPECT_EQ(Read(Ini({"[InstalSub]", "PF=10000"})).ProgramFiles.size(), 10000u);
  EXPECT_EQ(Read(Ini({"[InstalSub]", "TMP=10000"})).TempFiles.size(), 10000u);
  EXPECT_THROW(Read(Ini({"[InstalSub]", "PF=10001"})), platform::EConvertError);
  EXPECT_THROW(Read(Ini({"[InstalSub]", "PL=10001"})), platform::EConvertError);
  EXPECT_THROW(Read(Ini({"[InstalSub]", "TMP=10001"})), platform::EConvertError);
  EXPECT_THROW(Read(Ini({"[InstalSub]", "Pocet=100001"})), platform::EConvertError);
}

// Pocet=100000 is within the limit, so the throw comes from the missing AdrZac0 and AdrKon0.
// Reading has to stop at entry 0 rather than go through 100000 keys.
TEST(PackageConfig, LargeCountWithoutEntriesStopsAtTheFirstMissingEntry) {
  // Within the bound: the list is sized but reading stops at entry 0.
  EXPECT_THROW(Read(Ini({"[InstalSub]", "Pocet=100000"})), platform::EConvertError);
}

TEST(PackageConfig, TmpSlots) {
  // A [TMP] slot keeps its key number in index. The missing key 1 leaves index 0 and an empty
  // name, so index 0 on its own does not mark slot 0.
  const PackageConfig c =
      Read(Ini({"[InstalSub]", "TMP=3", "[TMP]", "0=lang.ini", "2=archiv\\x.txt"}));
  ASSERT_EQ(c.TempFiles.size(), 3u);
  EXPECT_EQ(c.TempFiles[0].index, 0);
  EXPECT_EQ(c.TempFiles[0].name, "lang.ini");
  EXPECT_EQ(c.TempFiles[1].index, 0);
  EXPECT_EQ(c.TempFiles[1].name, "");
  EXPECT_EQ(c.TempFiles[2].index, 2);
  EXPECT_EQ(c.TempFiles[2].name, "archiv\\x.txt");
}

TEST(PackageConfig, PathSplitOnBackslash) {
  std::string folder, name;
  // The split is at the last backslash: "a\\b\\c.txt" gives the folder "a\\b\\" and the name
  // "c.txt". With no backslash the folder is empty, and with a trailing backslash the name is
  // empty.
  setup::SplitPackagePath("manual\\manual.html", folder, name);
  EXPECT_EQ(folder, "manual\\");
  EXPECT_EQ(name, "manual.html");
  setup::SplitPackagePath("a\\b\\c.txt", folder, name);
  EXPECT_EQ(folder, "a\\b\\");
  EXPECT_EQ(name, "c.txt");
  setup::SplitPackagePath("tivra.exe", folder, name);
  EXPECT_EQ(folder, "");
  EXPECT_EQ(name, "tivra.exe");
  setup::SplitPackagePath("dir\\", folder, name);
  EXPECT_EQ(folder, "dir\\");
  EXPECT_EQ(name, "");
  // A forward slash is part of the name, not a separator.
  setup::SplitPackagePath("a/b.txt", folder, name);
  EXPECT_EQ(folder, "");
  EXPECT_EQ(name, "a/b.txt");
}

TEST(PackageConfig, FileNameIsCutTo255Characters) {
  const std::string longname(300, 'n');
  // A 300-character name after "dir\\" is cut to its first 255 characters, while the folder part
  // stays whole.
  const PackageConfig c = Read("[InstalSub]\r\nPocet=1\r\n[SuboryProjekt]\r\n0=dir\\" + longname +
                               "\r\nAdrZac0=1\r\nAdrKon0=1\r\n");
  ASSERT_EQ(c.entries.size(), 1u);
  EXPECT_EQ(c.entries[0].file_name, std::string(255, 'n'));
  EXPECT_EQ(c.entries[0].folder, "dir\\");
}

TEST(PackageConfig, EntryCallbackSeesEveryEntryInOrder) {
  std::vector<std::pair<int32_t, std::string>> seen;
  // Pocet=2 and WSP=1 make three entries. The callback gets each entry's index and file_name,
  // without the folder, in the order 0, 1, 2. PayloadSize is entry 2's AdrKon, 29.
  const auto ini = TBigIniFile::FromBytes(Ini({
      "[InstalSub]", "Pocet=2", "WSP=1", "[SuboryProjekt]",
      "0=manual\\manual.html", "AdrZac0=5", "AdrKon0=9",
      "1=tivra.exe", "AdrZac1=10", "AdrKon1=19",
      "2=x.dll", "AdrZac2=20", "AdrKon2=29",
  }));
  const PackageConfig c = setup::ReadPackageConfig(
      ini, [&](int32_t i, const std::string& name) { seen.emplace_back(i, name); });
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, std::string>>{
                      {0, "manual.html"}, {1, "tivra.exe"}, {2, "x.dll"}}));
  EXPECT_EQ(c.PayloadSize, 29);
}

TEST(PackageConfig, EntryCallbackStopsWithTheFailure) {
  std::vector<int32_t> seen;
  // Entry 1 has AdrKon "zz", so reading fails on entry 1 before its callback. Only entry 0 is
  // reported, which shows the callback runs after an entry has been read in full.
  const auto ini = TBigIniFile::FromBytes(Ini({
      "[InstalSub]", "Pocet=3", "[SuboryProjekt]", "0=a", "AdrZac0=1", "AdrKon0=1", "1=b",
      "AdrZac1=2", "AdrKon1=zz", "2=c", "AdrZac2=3", "AdrKon2=3",
  }));
  EXPECT_THROW(setup::ReadPackageConfig(ini, [&](int32_t i, const std::string&) {
                 seen.push_back(i);
               }),
               platform::EConvertError);
  EXPECT_EQ(seen, std::vector<int32_t>{0});
}

TEST(PackageConfig, SampleFileFromDisk) {
  const PackageConfig c =
      setup::ReadPackageConfig(std::string(TEST_DATA_DIR) + "/package_config_sample.ini");
  EXPECT_EQ(c.Meno, "data.cab");
  EXPECT_EQ(c.MenoTitul, "TIVRA 1.0");
  EXPECT_EQ(c.NText, platform::W("Generátor čísel pre číselné lotérie"));
  EXPECT_EQ(c.DefDir, "TIVRA 1.0\\");
  EXPECT_EQ(c.Pocet, 8);
  EXPECT_EQ(c.Task4, "1");
  EXPECT_EQ(c.Task10, "1");
  EXPECT_EQ(c.Task17, "x");
  EXPECT_EQ(c.Task18, "2");
  EXPECT_EQ(c.payload_method, PayloadMethod::PowerArc);
  EXPECT_TRUE(c.compressed);
  EXPECT_TRUE(c.licence_wanted);
  ASSERT_EQ(c.entries.size(), 8u);
  EXPECT_EQ(c.entries[0].file_name, "manual.html");
  EXPECT_EQ(c.entries[0].folder, "manual\\");
  EXPECT_EQ(c.entries[0].AdrZac, 1511);
  EXPECT_EQ(c.entries[0].AdrKon, 5509);
  EXPECT_EQ(c.entries[1].folder, "manual\\obr\\");
  EXPECT_EQ(c.entries[5].file_name, "tivra.exe");
  EXPECT_EQ(c.entries[5].AdrZac, 88863);
  EXPECT_EQ(c.entries[5].AdrKon, 416542);
  EXPECT_EQ(c.entries[7].file_name, "uninstaller.exe");
  EXPECT_EQ(c.PayloadSize, 579887);
  ASSERT_EQ(c.ProgramFiles.size(), 3u);
  EXPECT_EQ(c.ProgramFiles[0].entry, 5);
  // ProgramFiles[].entry is an index into entries, so slot 0 leads to entry 5, tivra.exe.
  EXPECT_EQ(c.entries[c.ProgramFiles[0].entry].file_name, "tivra.exe");
  EXPECT_EQ(c.ProgramFiles[0].name, "Tivra 1.0");
  EXPECT_EQ(c.ProgramFiles[1].name, platform::W("Manuál"));
  EXPECT_EQ(c.ProgramFiles[2].name, platform::W("Odinštalovať"));
  ASSERT_EQ(c.PlochaFiles.size(), 1u);
  EXPECT_EQ(c.PlochaFiles[0].entry, 5);
  ASSERT_EQ(c.TempFiles.size(), 2u);
  EXPECT_EQ(c.TempFiles[1].name, "archiv\\posledny.txt");
}

TEST(PackageConfig, MissingFileIsAnInOutError) {
  // Both readers that take a path report a missing file as EInOutError, while bad content gives
  // EConvertError.
  EXPECT_THROW(setup::ReadPackageConfig(std::string("/nonexistent/install.dat")),
               platform::EInOutError);
  EXPECT_THROW(setup::ReadLanguageOffer(std::string("/nonexistent/install.dat")),
               platform::EInOutError);
}

TEST(LanguageOffer, AllAbsentOffersNothing) {
  const auto o = setup::ReadLanguageOffer(TBigIniFile::FromBytes(""));
  EXPECT_FALSE(o.SK);
  EXPECT_FALSE(o.CZ);
  EXPECT_FALSE(o.EN);
  EXPECT_EQ(o.MenoTitul, "");
  EXPECT_EQ(o.NText, "");
}

TEST(LanguageOffer, ReadsLgAndTitles) {
  // The languages come from [LG] and the titles from [InstalSub]. The unknown key DE has no effect
  // on the result.
  const auto o = setup::ReadLanguageOffer(TBigIniFile::FromBytes(
      Ini({"[InstalSub]", "MenoTitul=TIVRA 1.0", "NText=Sub", "[LG]", "SK=1", "CZ=0", "EN=1",
           "DE=1"})));
  EXPECT_TRUE(o.SK);
  EXPECT_FALSE(o.CZ);
  EXPECT_TRUE(o.EN);
  EXPECT_EQ(o.MenoTitul, "TIVRA 1.0");
  EXPECT_EQ(o.NText, "Sub");
  // Only "1" offers a language.
  const auto p = setup::ReadLanguageOffer(
      TBigIniFile::FromBytes(Ini({"[LG]", "SK=yes", "CZ=2", "EN= 1"})));
  // "yes" and "2" do not offer a language. " 1" does, because blanks are trimmed before the value
  // is compared with 1.
  EXPECT_FALSE(p.SK);
  EXPECT_FALSE(p.CZ);
  EXPECT_TRUE(p.EN);  // the INI reader trims blanks around values
}

TEST(LanguageOffer, SampleFile) {
  const auto o =
      setup::ReadLanguageOffer(std::string(TEST_DATA_DIR) + "/package_config_sample.ini");
  EXPECT_TRUE(o.SK && o.CZ && o.EN);
  EXPECT_EQ(o.MenoTitul, "TIVRA 1.0");
}

}  // namespace
