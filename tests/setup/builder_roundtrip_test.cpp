// Round trips: setup packages made by the builder, read back through the
// setup's one payload path (staging at start -> working payload after "Yes" ->
// licence and entries cut out), give exactly the entries that went in. Every
// method, both forms.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "packbuilder/package_builder.h"
#include "platform/cp1250.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "setup/archive/power_arc_modules.h"
#include "setup/package/package_config.h"
#include "setup/package/package_staging.h"
#include "setup/package/package_trailer.h"
#include "setup/package/payload_cut.h"
#include "setup/pipeline/payload_pipeline.h"
#include "temp_folder.h"

namespace {

using packbuilder::PackageInput;
using setup::PayloadMethod;

// Xorshift bytes from a 32-bit state. A seed of 0 would stay 0 and give only zero bytes, so every
// caller passes a nonzero seed.
std::string Noise(size_t n, uint32_t seed) {
  std::string s(n, '\0');
  uint32_t x = seed;
  for (auto& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return s;
}

// Text-like bytes that compress.
std::string Words(size_t n) {
  static const char* const words[] = {"tiket ", "loto ", "keno ", "cisla ", "\r\n", "ťahy ",
                                      "výhra ", "10 ", "49 "};
  std::string s;
  uint32_t x = 7;
  while (s.size() < n) {
    // This is a linear congruential step; bits 16 and up pick one of the nine words, so the output
    // repeats a small vocabulary and compresses.
    x = x * 1103515245u + 12345u;
    s += words[(x >> 16) % 9];
  }
  s.resize(n);
  return s;
}

// One input that covers an empty entry, a one-byte entry, nested folders and noise that does not
// compress. It also holds a 210000-byte tivra.exe (70000 noise, 100000 text, 40000 zeros) that
// spans several 32768-byte Lzrw1 chunks. Lic "licencia" makes the licence wanted.
PackageInput TivraLikeInput(PayloadMethod method) {
  PackageInput in;
  in.method = method;
  in.image = "\x7F" "ELF" + Noise(3000, 1);
  in.licence = platform::W("Licenčná zmluva\r\nPoužívanie na vlastné riziko.\r\n");
  in.program_files = {
      {"manual\\manual.html", Words(3999)},
      {"manual\\obr\\logo.gif", Noise(5000, 2)},
      {"archiv\\prázdny.txt", ""},  // an empty entry
      {"lang.ini", "[Lang]\r\nType=1\r\n"},
      {"tivra.exe", Noise(70000, 3) + Words(100000) + std::string(40000, '\0')},
      {"a.txt", "A"},  // one byte
      {"uninstaller.exe", Noise(40000, 4)},
  };
  in.windows_files = {{"tivra.ini", "[x]\r\ny=1\r\n"}};
  in.system_files = {{"tivra32.dll", Words(33000)}, {"b.dll", "B"}};
  in.settings.MenoTitul = "TIVRA 1.0";
  in.settings.NText = platform::W("Generátor čísel pre číselné lotérie");
  in.settings.DefDir = "TIVRA 1.0\\";
  in.settings.Lic = "licencia";
  in.settings.PF = {{4, "Tivra 1.0"}, {0, platform::W("Manuál")}};
  in.settings.PL = {{4, "Tivra 1.0"}};
  in.settings.TMP = {"archiv\\posledny.txt"};
  in.settings.Task4 = "1";
  in.settings.Task10 = "1";
  in.settings.Task18 = "1";
  return in;
}

// Program, Windows and system files are listed in this order, the order of the payload and of
// cfg.entries, so entry i matches files[i].
std::vector<packbuilder::PackageFile> AllFiles(const PackageInput& in) {
  std::vector<packbuilder::PackageFile> all = in.program_files;
  all.insert(all.end(), in.windows_files.begin(), in.windows_files.end());
  all.insert(all.end(), in.system_files.begin(), in.system_files.end());
  return all;
}

class BuilderRoundTrip : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary folder, and temp_ is its "temp/" subfolder. That subfolder
  // serves as the staging folder and must exist before any round trip.
  void SetUp() override {
    temp_ = dir_ + "temp/";
    ASSERT_TRUE(platform::CreateDir(temp_));
  }
  test_support::TempFolder folder_;
  // dir_ is initialised from folder_, which works only because folder_ is declared first; members
  // initialise in declaration order.
  const std::string dir_ = folder_.Dir();

  // Reads back everything through the pipeline's licence and entry cuts and
  // compares it with what went in.
  void CheckPayload(const PackageInput& in, const setup::PackageConfig& cfg,
                    const setup::PayloadPlace& place, const std::string& working_payload) {
    const auto files = AllFiles(in);
    EXPECT_EQ(cfg.Pocet, static_cast<int32_t>(in.program_files.size()));
    EXPECT_EQ(cfg.WRP, static_cast<int32_t>(in.windows_files.size()));
    EXPECT_EQ(cfg.WSP, static_cast<int32_t>(in.system_files.size()));
    ASSERT_EQ(cfg.entries.size(), files.size());
    EXPECT_EQ(cfg.payload_method, in.method);
    EXPECT_EQ(cfg.licence_wanted, in.settings.Lic == "licencia");
    // The working payload must be exactly the decoded payload, whatever form or method produced
    // it.
    EXPECT_EQ(platform::FileSize(working_payload), cfg.PayloadSize);
    // The licence comes back as the original bytes and must leave no licence file behind in the
    // temp folder.
    EXPECT_EQ(setup::ExtractLicence(place, working_payload, cfg), in.licence);
    EXPECT_FALSE(platform::FileExists(temp_ + setup::kLicenceFileName));
    for (size_t i = 0; i < files.size(); ++i) {
      const auto& e = cfg.entries[i];
      EXPECT_EQ(e.folder + e.file_name, files[i].payload_path) << i;
      const std::string out = dir_ + "entry" + std::to_string(i);
      {
        platform::TFileStream payload(working_payload, platform::FileMode::OpenRead);
        platform::TFileStream cut(out, platform::FileMode::Create);
        setup::CutEntry(payload, e, cut);
      }
      EXPECT_EQ(platform::ReadFileBytes(out), files[i].bytes) << files[i].payload_path;
    }
  }

  struct Report {
    setup::PayloadActivity activity;
    int percent;
    bool operator==(const Report&) const = default;
  };
  // The callback keeps a reference to reports, so the vector must outlive every
  // PrepareWorkingPayload call that uses it.
  static setup::PayloadProgress Recorder(std::vector<Report>& reports) {
    return [&reports](setup::PayloadActivity a, int p) { reports.push_back({a, p}); };
  }
  // The last report of an activity, -1 when there was none; every report
  // lies in 0..100 and none goes backwards within its activity.
  static int LastPercent(const std::vector<Report>& reports, setup::PayloadActivity activity) {
    int last = -1;
    for (const Report& r : reports) {
      if (r.activity != activity) continue;
      // The max with 0 means the first report of an activity is checked only against 0.
      EXPECT_GE(r.percent, std::max(last, 0));
      EXPECT_LE(r.percent, 100);
      last = r.percent;
    }
    return last;
  }

  // The Embedded form through the setup's one payload path: staging at the
  // first show, the working payload after "Yes", licence and entries.
  void EmbeddedRoundTrip(const PackageInput& in) {
    // The package is written as "setup" in dir_, and CheckPackageForm must find the Embedded form
    // from the folder alone.
    const std::string setup_path = dir_ + "setup";
    const auto built = packbuilder::WriteEmbedded(in, setup_path);

    ASSERT_EQ(setup::CheckPackageForm(dir_), setup::PackageFormCheck::Embedded);
    const auto check = setup::CheckTrailer(setup_path);
    ASSERT_TRUE(check.marks_valid);
    ASSERT_EQ(check.method, in.method);

    // PayloadPlace carries what the setup knows at start: where the package is, whether the
    // trailer marks are valid, and the staging folder under temp_.
    setup::PayloadPlace place;
    place.source = setup::PackageSource::Embedded;
    place.marks_valid = check.marks_valid;
    place.setup_path = setup_path;
    place.start_dir = dir_;
    setup::StagingFolder staging(temp_);
    place.staging = &staging;
    const std::string container_path = temp_ + setup::kStagedContainerName;

    // StageAtStart must find the same X and Y the builder wrote and copy the configuration text
    // unchanged to ConfigPath.
    const auto range = setup::StageAtStart(place, check.method);
    EXPECT_EQ(range.X, built.X);
    EXPECT_EQ(range.Y, built.Y);
    EXPECT_EQ(platform::ReadFileBytes(setup::ConfigPath(place)), built.config);
    // The container copy is made empty at start for the digits "0" and "2".
    EXPECT_EQ(platform::FileExists(container_path), in.method != PayloadMethod::Lzrw1Blocks);

    std::vector<int32_t> seen;
    const setup::TBigIniFile ini(setup::ConfigPath(place));
    const auto cfg = setup::ReadPackageConfig(
        ini, [&](int32_t i, const std::string&) { seen.push_back(i); });
    // The per-entry callback must fire once for each entry read.
    EXPECT_EQ(seen.size(), cfg.entries.size());
    std::vector<Report> reports;
    setup::ModuleRegistry registry;
    const std::string working =
        setup::PrepareWorkingPayload(place, range, cfg, ini, registry, Recorder(reports));
    EXPECT_EQ(working, setup::WorkingPayloadPath(place, cfg));
    const int staged = LastPercent(reports, setup::PayloadActivity::ContainerStaging);
    const int decoded = LastPercent(reports, setup::PayloadActivity::Decompression);
    // Each method takes its own route to the working payload, and the last progress report of each
    // activity shows which steps ran. For PowerArc, decoding reports nothing when the payload is
    // empty.
    switch (in.method) {
      case PayloadMethod::Stored:
        // WorkingPayload is TempDir + Meno + ".datt": the container copy.
        EXPECT_EQ(working, temp_ + cfg.Meno + ".datt");
        EXPECT_EQ(platform::ReadFileBytes(working), built.container);
        EXPECT_EQ(staged, 100);
        EXPECT_EQ(decoded, -1);
        break;
      case PayloadMethod::Lzrw1Blocks:
        // Nothing staged; the blocks are read from the setup file at X.
        EXPECT_EQ(working, temp_ + cfg.Meno + ".dat");
        EXPECT_EQ(staged, -1);
        EXPECT_EQ(decoded, 100);
        break;
      case PayloadMethod::PowerArc:
        // The staged copy is decoded, then removed.
        EXPECT_EQ(working, temp_ + cfg.Meno + ".dat");
        EXPECT_EQ(staged, 100);
        EXPECT_EQ(decoded, cfg.PayloadSize > 0 ? 100 : -1);
        EXPECT_FALSE(platform::FileExists(container_path));
        break;
    }
    // Skips the entry checks once a fatal failure has been recorded in this test.
    if (HasFatalFailure()) return;
    CheckPayload(in, cfg, place, working);
  }

  // The SideFiles form: "install.dat" and the payload file beside the setup,
  // which is the current folder at the start.
  void SideFilesRoundTrip(const PackageInput& in) {
    // In the side-files form, WriteSideFiles puts the configuration and the payload file in dir_
    // with no trailer. So the range given to PrepareWorkingPayload is empty and nothing is staged.
    const auto built = packbuilder::WriteSideFiles(in, dir_);
    ASSERT_EQ(setup::CheckPackageForm(dir_), setup::PackageFormCheck::SideFiles);
    setup::PayloadPlace place;
    place.source = setup::PackageSource::SideFiles;
    place.setup_path = dir_ + "setup";
    place.start_dir = dir_;
    setup::StagingFolder staging(temp_);
    place.staging = &staging;
    EXPECT_EQ(setup::ConfigPath(place), dir_ + setup::kSideConfigName);
    const setup::TBigIniFile ini(setup::ConfigPath(place));
    const auto cfg = setup::ReadPackageConfig(ini);
    const std::string payload_file = dir_ + cfg.Meno;
    EXPECT_EQ(platform::ReadFileBytes(payload_file), built.container);
    std::vector<Report> reports;
    setup::ModuleRegistry registry;
    const std::string working =
        setup::PrepareWorkingPayload(place, {}, cfg, ini, registry, Recorder(reports));
    EXPECT_EQ(LastPercent(reports, setup::PayloadActivity::ContainerStaging), -1);
    // Stored side files are used in place, with no copy and no progress reports. The other methods
    // decode into temp_ under Meno plus ".dat".
    if (in.method == PayloadMethod::Stored) {
      EXPECT_EQ(working, payload_file);
      EXPECT_TRUE(reports.empty());
    } else {
      EXPECT_EQ(working, temp_ + cfg.Meno + ".dat");
      EXPECT_EQ(LastPercent(reports, setup::PayloadActivity::Decompression), 100);
    }
    // The side files are the package itself: they stay.
    EXPECT_EQ(platform::ReadFileBytes(payload_file), built.container);
    if (HasFatalFailure()) return;
    CheckPayload(in, cfg, place, working);
  }

  std::string temp_;
};

enum class PackageForm { Embedded, SideFiles };

struct RoundTripCase {
  // name becomes the test's name through the lambda in INSTANTIATE_TEST_SUITE_P, so it must be
  // unique and made of letters, digits or underscores.
  const char* name;
  PayloadMethod method;
  PackageForm form;
};

// Every payload method in both package forms, on the same tivra-like input.
class BuilderRoundTripOfMethodAndForm : public BuilderRoundTrip,
                                        public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(BuilderRoundTripOfMethodAndForm, GivesBackEveryEntry) {
  const RoundTripCase& c = GetParam();
  const PackageInput in = TivraLikeInput(c.method);
  if (c.form == PackageForm::Embedded) {
    EmbeddedRoundTrip(in);
  } else {
    SideFilesRoundTrip(in);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuilderRoundTripOfMethodAndForm,
    ::testing::Values(
        RoundTripCase{"StoredEmbedded", PayloadMethod::Stored, PackageForm::Embedded},
        RoundTripCase{"StoredSideFiles", PayloadMethod::Stored, PackageForm::SideFiles},
        RoundTripCase{"Lzrw1Embedded", PayloadMethod::Lzrw1Blocks, PackageForm::Embedded},
        RoundTripCase{"Lzrw1SideFiles", PayloadMethod::Lzrw1Blocks, PackageForm::SideFiles},
        RoundTripCase{"PowerArcEmbedded", PayloadMethod::PowerArc, PackageForm::Embedded},
        RoundTripCase{"PowerArcSideFiles", PayloadMethod::PowerArc, PackageForm::SideFiles}),
    [](const auto& info) { return std::string(info.param.name); });

// "Licencia" differs from "licencia" in case, and CheckPayload compares exactly. So the licence is
// not wanted, and the cleared licence must come back empty.
TEST_F(BuilderRoundTrip, StoredEmbeddedWithoutLicence) {
  PackageInput in = TivraLikeInput(PayloadMethod::Stored);
  in.licence.clear();
  in.settings.Lic = "Licencia";
  EmbeddedRoundTrip(in);
}

TEST_F(BuilderRoundTrip, StoredContainerOfExactBlockMultiple) {
  PackageInput in;
  in.image = "img";
  in.licence = "L";
  // One licence byte plus 65439 bytes gives a stored container of exactly 65440 = 2 × 32720 bytes,
  // so the staged copy ends exactly on a 32720-byte boundary.
  in.program_files = {{"big.bin", Noise(2 * 32720 - 1, 9)}};
  const auto built = packbuilder::BuildEmbedded(in);
  ASSERT_EQ(built.container.size(), 2u * 32720u);
  EmbeddedRoundTrip(in);
}

TEST_F(BuilderRoundTrip, Lzrw1BlocksAreAtMost32768BytesOfPayloadEach) {
  const PackageInput in = TivraLikeInput(PayloadMethod::Lzrw1Blocks);
  const auto built = packbuilder::BuildEmbedded(in);
  // The payload is cut into 32768-byte chunks, rounded up: 65537 bytes give (65537 + 32767) /
  // 32768 = 3. Each chunk becomes one block of 1 to 32769 bytes, and the blocks fill the container
  // back to back. The configuration records the count under SUM/Pak and the first block's size
  // under PAK/NovPak1.
  const size_t chunks = (built.payload.size() + 32767) / 32768;
  ASSERT_EQ(built.block_sizes.size(), chunks);
  size_t total = 0;
  for (int32_t s : built.block_sizes) {
    EXPECT_GE(s, 1);
    EXPECT_LE(s, 32769);  // a stored block: flag + 32768 bytes
    total += static_cast<size_t>(s);
  }
  EXPECT_EQ(total, built.container.size());
  // The text-like payload compresses.
  EXPECT_LT(built.container.size(), built.payload.size());
  const auto ini = setup::TBigIniFile::FromBytes(built.config);
  EXPECT_EQ(ini.ReadInteger("SUM", "Pak", "0"), static_cast<int32_t>(chunks));
  EXPECT_EQ(ini.ReadInteger("PAK", "NovPak1", ""), built.block_sizes[0]);
}

TEST_F(BuilderRoundTrip, EmptyPayloadEveryMethod) {
  // No licence and a single empty file: a payload of 0 bytes.
  for (auto method :
       {PayloadMethod::Stored, PayloadMethod::Lzrw1Blocks, PayloadMethod::PowerArc}) {
    PackageInput in;
    in.method = method;
    in.image = "img";
    in.program_files = {{"empty.txt", ""}};
    const auto built = packbuilder::BuildEmbedded(in);
    EXPECT_TRUE(built.payload.empty());
    // An empty entry starts one past its end; with no licence it starts at 1 and ends at 0.
    EXPECT_EQ(built.entries[0].AdrZac, 1);
    EXPECT_EQ(built.entries[0].AdrKon, 0);
  }
}

}  // namespace
