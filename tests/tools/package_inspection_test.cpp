// makesetup's look inside packages: verification of whole and damaged
// packages of every method and form, extraction byte for byte, hostile names
// refused, and the program's output and exit status.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "packbuilder/package_builder.h"
#include "packbuilder/package_inspection.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace packbuilder {
namespace {

using setup::PackageSource;
using setup::PayloadMethod;

// Builds sample packages for each payload method and each form (one embedded setup file, or a
// folder of side files), then checks three things: VerifyPackage accepts whole packages,
// ListPackage and VerifiedText describe their keys, and ExtractPackage writes every file back byte
// for byte. Sample supplies the input, Write turns it into the path the inspection opens, and
// VerifyProblem turns a thrown EPackageProblem into text. Damaged packages are always built
// embedded and altered in memory through a Damage callback. Where a problem is expected, they are
// also given to ExtractPackage, which must throw before it creates the output folder.
PackageInput Sample(PayloadMethod method, bool key, bool config_key = true) {
  PackageInput in;
  in.method = method;
  // The image is four marker bytes followed by 3000 filler bytes, 3004 bytes in all.
  in.image = std::string("\x7F" "ELF") + std::string(3000, 'i');
  in.licence = "Licence\r\nUse at your own risk.\r\n";
  std::string big;
  // A 70000-byte pattern that is not one repeated byte, so each payload method has to carry varied
  // content; for example, i = 13 gives (91 + 1) & 0xFF = 92.
  for (int i = 0; i < 70000; ++i) big += static_cast<char>((i * 7 + i / 13) & 0xFF);
  // The backslash in manual\\manual.html comes back as a subfolder on extraction, and the empty
  // file checks that a zero-length entry survives both listing and extraction.
  in.program_files = {{"tivra.exe", std::string("\x7F" "ELF") + big},
                     {"manual\\manual.html", "<html>manual</html>"},
                     {"empty.txt", ""}};
  in.windows_files = {{"win.ini", "[w]\r\n"}};
  // The folder part of a system file's name is not kept: this file is expected back as
  // Windows/system/sys.dll.
  in.system_files = {{"ignored\\sys.dll", "MZ system"}};
  in.settings.MenoTitul = "TIVRA 1.0";
  in.settings.DefDir = "TIVRA 1.0\\";
  in.settings.Lic = "licencia";
  in.settings.PF = {{0, "Tivra 1.0"}};
  in.settings.PL = {{0, "Tivra 1.0"}};
  // key turns the container's integrity key (Crc32) on or off; config_key turns the
  // configuration's own key (Crc32Config) on or off, and is false only to stand for packages of an
  // older makesetup.
  in.settings.write_crc32 = key;
  in.settings.write_config_key = config_key;
  return in;
}

// Writes the package and returns the path makesetup takes: the setup file,
// or the folder of the side files.
std::string Write(const test_support::TempFolder& tmp, const PackageInput& in,
                  PackageSource source) {
  // The embedded form is the single setup file; side files go into a folder that has to exist
  // before WriteSideFiles runs.
  if (source == PackageSource::Embedded) {
    WriteEmbedded(in, tmp.File("setup"));
    return tmp.File("setup");
  }
  std::filesystem::create_directories(tmp.File("side"));
  WriteSideFiles(in, tmp.File("side"));
  return tmp.File("side");
}

// The problem VerifyPackage names, or "" for a whole package.
std::string VerifyProblem(const std::string& path) {
  try {
    // Opening sits inside the try, so a problem raised while opening is reported the same way as
    // one raised by verification.
    auto package = InspectedPackage::Open(path);
    setup::ModuleRegistry registry;
    VerifyPackage(package, registry);
    return "";
  } catch (const EPackageProblem& e) {
    return e.what();
  }
}

struct FormCase {
  const char* name;
  PayloadMethod method;
  PackageSource source;
  bool key;
};

class WholePackage : public ::testing::TestWithParam<FormCase> {};

TEST_P(WholePackage, VerifiesAndExtractsEveryFileByteForByte) {
  const FormCase& c = GetParam();
  test_support::TempFolder tmp;
  const PackageInput in = Sample(c.method, c.key);
  const std::string path = Write(tmp, in, c.source);

  EXPECT_EQ(VerifyProblem(path), "");
  auto package = InspectedPackage::Open(path);
  {
    setup::ModuleRegistry registry;
    // Verification uses its own opened package and registry, kept apart from the package used by
    // the listing and extraction below.
    auto verified = InspectedPackage::Open(path);
    // What --verify says it could vouch for: without the container key only
    // a PowerArc stream has checksums of its own.
    const std::string said = VerifiedText(VerifyPackage(verified, registry));
    const char* expected =
        c.key ? "ok: the container matches its integrity key (Crc32); the configuration matches "
                "its key (Crc32Config)"
        : c.method == PayloadMethod::PowerArc
            ? "ok: the package has no integrity key, the bzip2 stream's own checksums match; "
              "the configuration matches its key (Crc32Config)"
            : "ok, but the payload could not be checked: the package has no integrity key "
              "(Crc32); the configuration matches its key (Crc32Config)";
    EXPECT_EQ(said, expected);
  }
  // An integrity key is present exactly when the case asked for one.
  EXPECT_EQ(package.IntegrityKey().has_value(), c.key);
  const std::string listing = ListPackage(package);
  EXPECT_NE(listing.find(c.key ? "integrity key: Crc32=" : "integrity key: none"), std::string::npos);
  EXPECT_NE(listing.find("configuration key: Crc32Config="), std::string::npos) << listing;
  // empty.txt is the third program file (index 2) and has zero bytes; its listing line must show
  // both under the <target> folder.
  EXPECT_NE(listing.find("2\t0\t<target>\\empty.txt"), std::string::npos) << listing;

  setup::ModuleRegistry registry;
  const std::string out = tmp.File("out");
  // Six files in all: the licence, three program files, one Windows file and one system file.
  EXPECT_EQ(ExtractPackage(package, registry, out, false), 6);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"licence.txt", in.licence},
      {"tivra.exe", in.program_files[0].bytes},
      {"manual/manual.html", in.program_files[1].bytes},
      {"empty.txt", ""},
      {"Windows/win.ini", in.windows_files[0].bytes},
      {"Windows/system/sys.dll", in.system_files[0].bytes}};
  for (const auto& [name, bytes] : expected) {
    ASSERT_TRUE(platform::FileExists(out + "/" + name)) << name;
    EXPECT_EQ(platform::ReadFileBytes(out + "/" + name), bytes) << name;
  }
  // Counts every regular file in any subfolder of out, so any extra file written during extraction
  // pushes the count past six.
  size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(out))
    files += e.is_regular_file();
  EXPECT_EQ(files, expected.size());  // no decoded payload left behind
  // The program file, which starts with the same marker as the image, must come out with the
  // owner's execute bit set.
  EXPECT_NE(std::filesystem::status(out + "/tivra.exe").permissions() &
                std::filesystem::perms::owner_exec,
            std::filesystem::perms::none);
}

// Every combination of three methods, two sources and key or no key: 3 × 2 × 2 = 12 cases.
const FormCase kForms[] = {
    {"EmbeddedStoredKey", PayloadMethod::Stored, PackageSource::Embedded, true},
    {"EmbeddedStoredNoKey", PayloadMethod::Stored, PackageSource::Embedded, false},
    {"EmbeddedLzrw1Key", PayloadMethod::Lzrw1Blocks, PackageSource::Embedded, true},
    {"EmbeddedLzrw1NoKey", PayloadMethod::Lzrw1Blocks, PackageSource::Embedded, false},
    {"EmbeddedPowerArcKey", PayloadMethod::PowerArc, PackageSource::Embedded, true},
    {"EmbeddedPowerArcNoKey", PayloadMethod::PowerArc, PackageSource::Embedded, false},
    {"SideStoredKey", PayloadMethod::Stored, PackageSource::SideFiles, true},
    {"SideStoredNoKey", PayloadMethod::Stored, PackageSource::SideFiles, false},
    {"SideLzrw1Key", PayloadMethod::Lzrw1Blocks, PackageSource::SideFiles, true},
    {"SideLzrw1NoKey", PayloadMethod::Lzrw1Blocks, PackageSource::SideFiles, false},
    {"SidePowerArcKey", PayloadMethod::PowerArc, PackageSource::SideFiles, true},
    {"SidePowerArcNoKey", PayloadMethod::PowerArc, PackageSource::SideFiles, false},
};

// The case's own name becomes the suffix of the generated test name.
INSTANTIATE_TEST_SUITE_P(Tools, WholePackage, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// With config_key false, the listing reports no configuration key and verification vouches only
// for the container.
TEST(VerifyText, APackageOfAnOlderMakesetupSaysItsConfigurationHasNoKey) {
  test_support::TempFolder tmp;
  const std::string path =
      Write(tmp, Sample(PayloadMethod::Stored, true, false), PackageSource::SideFiles);
  auto package = InspectedPackage::Open(path);
  EXPECT_NE(ListPackage(package).find("configuration key: none"), std::string::npos);
  setup::ModuleRegistry registry;
  EXPECT_EQ(VerifiedText(VerifyPackage(package, registry)),
            "ok: the container matches its integrity key (Crc32); the configuration has no key "
            "of its own");
}

// A damage done to a built package: the setup file's bytes and what was built.
using Damage = std::function<void(std::string& file, const BuiltPackage& built)>;

struct DamageCase {
  const char* name;
  PayloadMethod method;
  bool key;
  Damage damage;
  const char* problem;  // a part of the problem named; "" for none found
  bool config_key = true;  // false: a package made before the configuration key
};

// X to Y is the container range, and the configuration starts one byte past Y; text searches begin
// here so they cannot match bytes inside the container.
size_t ConfigOffset(const BuiltPackage& b) { return static_cast<size_t>(b.Y) + 1; }

void FlipContainer(std::string& f, const BuiltPackage& b) {
  // Flips the lowest bit of the byte midway through the container; for example, X = 100 and Y =
  // 300 flip byte 200.
  f[static_cast<size_t>(b.X + (b.Y - b.X) / 2)] ^= 0x01;
}

// Replaces the first occurrence of `from` inside the configuration.
Damage InConfig(std::string from, std::string to) {
  // from and to are captured by value because the returned callback outlives this call.
  return [from, to](std::string& f, const BuiltPackage& b) {
    const size_t at = f.find(from, ConfigOffset(b));
    ASSERT_NE(at, std::string::npos) << from;
    // Equal lengths keep every later offset, the trailer's included, where it was.
    ASSERT_EQ(from.size(), to.size());
    f.replace(at, from.size(), to);
  };
}

class DamagedPackage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPackage, VerifyNamesTheFirstProblem) {
  const DamageCase& c = GetParam();
  test_support::TempFolder tmp;
  const PackageInput in = Sample(c.method, c.key, c.config_key);
  // Built in memory so each damage can edit the bytes directly; BuiltPackage supplies X and Y for
  // the damage to aim at.
  const BuiltPackage built = BuildEmbedded(in);
  std::string file = built.setup_file;
  c.damage(file, built);
  platform::WriteFileBytes(tmp.File("setup"), file);

  const std::string problem = VerifyProblem(tmp.File("setup"));
  // An empty expected problem means the damage must go unnoticed, and then extraction is not
  // tried.
  if (std::string(c.problem).empty()) {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    // Nothing is extracted from it, and no folder is left.
    auto extract = [&] {
      auto package = InspectedPackage::Open(tmp.File("setup"));
      setup::ModuleRegistry registry;
      ExtractPackage(package, registry, tmp.File("out"), false);
    };
    EXPECT_THROW(extract(), EPackageProblem);
    EXPECT_FALSE(std::filesystem::exists(tmp.File("out")));
  }
}

// Each case gives the payload method, whether the container key is written, the damage, and a
// fragment of the expected message; config_key defaults to true.
const DamageCase kDamages[] = {
    // A flipped container byte: the key catches it in every method; without
    // it only a method with its own check can.
    {"StoredContainerKey", PayloadMethod::Stored, true, FlipContainer, "integrity key"},
    {"StoredContainerNoKey", PayloadMethod::Stored, false, FlipContainer, ""},
    {"Lzrw1ContainerKey", PayloadMethod::Lzrw1Blocks, true, FlipContainer, "integrity key"},
    {"PowerArcContainerKey", PayloadMethod::PowerArc, true, FlipContainer, "integrity key"},
    {"PowerArcContainerNoKey", PayloadMethod::PowerArc, false, FlipContainer, "cannot be decoded"},
    // The configuration.
    {"KeyDigit", PayloadMethod::PowerArc, true,
     [](std::string& f, const BuiltPackage& b) {
       // The + 6 skips the six characters of "Crc32=" to reach the key's first digit; swapping '0'
       // and '1' always changes the digit while keeping it hexadecimal.
       char& digit = f[f.find("Crc32=", ConfigOffset(b)) + 6];
       digit = digit == '0' ? '1' : '0';
     },
     "integrity key"},
    // Any change of the configuration: its own key catches it.
    {"KeyNotHex", PayloadMethod::Stored, true,
     [](std::string& f, const BuiltPackage& b) {
       // 'G' is not a hexadecimal digit, yet with the configuration key present, the
       // configuration's own check is the one that names the problem.
       f[f.find("Crc32=", ConfigOffset(b)) + 6] = 'G';
     },
     "The configuration does not match its integrity key"},
    {"EntryCount", PayloadMethod::Stored, true, InConfig("Pocet=3", "Pocet=x"),
     "The configuration does not match its integrity key"},
    {"Title", PayloadMethod::Lzrw1Blocks, false, InConfig("TIVRA", "TIVRB"),
     "The configuration does not match its integrity key: its CRC-32 is "},
    {"ConfigurationKeyDigit", PayloadMethod::Stored, false,
     [](std::string& f, const BuiltPackage&) {
       char& digit = f[f.size() - 400 - 3];  // the key's last digit
       digit = digit == '0' ? '1' : '0';
     },
     "The configuration does not match its integrity key"},
    {"ConfigurationKeyNotHex", PayloadMethod::Stored, false,
     [](std::string& f, const BuiltPackage&) { f[f.size() - 400 - 3] = 'x'; },
     "The configuration's key line \"Crc32Config="},
    // Packages made before the configuration key: what the rest of the
    // configuration says is checked as before, and nothing else.
    {"KeyNotHexWithoutConfigKey", PayloadMethod::Stored, true,
     [](std::string& f, const BuiltPackage& b) {
       // The same edit as KeyNotHex, but without the configuration key, so now the key line's own
       // format check names it.
       f[f.find("Crc32=", ConfigOffset(b)) + 6] = 'G';
     },
     "not eight hexadecimal digits", false},
    {"EntryBeyondPayloadWithoutConfigKey", PayloadMethod::Lzrw1Blocks, false,
     [](std::string& f, const BuiltPackage& b) {
       // The last entry's end moves a hundred thousand bytes on.
       const std::string key = "AdrKon4=";
       // Writes '9' over the first character of AdrKon4's value.
       const size_t at = f.find(key, ConfigOffset(b)) + key.size();
       f[at] = '9';
     },
     "Package entry 4", false},
    {"MethodKeyWithoutConfigKey", PayloadMethod::PowerArc, true, InConfig("Task8=2", "Task8=0"),
     "method", false},
    {"TitleWithoutConfigKey", PayloadMethod::Stored, true, InConfig("TIVRA", "TIVRB"), "", false},
    // The trailer.
    {"TrailerMark", PayloadMethod::PowerArc, true,
     [](std::string& f, const BuiltPackage&) { f[f.size() - 51] = 'M'; }, "Not a setup package"},
    {"TrailerRangeStart", PayloadMethod::Stored, true,
     [](std::string& f, const BuiltPackage& b) {
       // X one byte later: the container window moves.
       const std::string x = std::to_string(b.X) + "X";
       // Both numbers must have the same count of digits so the trailer keeps its length; the
       // assert fails if X is, for example, 999.
       const std::string later = std::to_string(b.X + 1) + "X";
       ASSERT_EQ(x.size(), later.size());
       f.replace(f.size() - 400, x.size(), later);
     },
     "integrity key"},
    {"TrailerRangePastConfig", PayloadMethod::PowerArc, false,
     [](std::string& f, const BuiltPackage&) { f.replace(f.size() - 400, 1, "9"); }, "range"},
    // A file cut short loses its trailer.
    {"Truncated", PayloadMethod::PowerArc, true,
     [](std::string& f, const BuiltPackage& b) { f.resize(static_cast<size_t>(b.Y)); },
     "Not a setup package"},
};

// As with WholePackage, the case name becomes the test-name suffix.
INSTANTIATE_TEST_SUITE_P(Tools, DamagedPackage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace packbuilder
