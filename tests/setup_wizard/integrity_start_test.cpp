// The integrity keys at start-up: a package whose container or
// configuration does not match its key is refused with the damaged message
// before the first question, in every method and form; a package without
// the keys starts as before, damaged or not.
#include <gtest/gtest.h>

#include "platform/cp1250.h"
#include "platform/files.h"
#include "setup/package/package_integrity.h"
#include "setup_program.h"

namespace setup::testing {
namespace {

using platform::W;

// The damage applied to a written package before it starts. None leaves it whole.
enum class Damage { None, ContainerByte, KeyValue, MissingSidePayload, DefaultFolderByte };

struct StartCase {
  const char* name;
  PayloadMethod method;
  PackageSource source;
  bool key;
  Damage damage;
  bool refused;
  // With config_key false, the package is written without the configuration key.
  bool config_key = true;  // false: a package made before the configuration key
};

// Changes one letter of the default folder in the configuration.
void ChangeDefaultFolder(const WizardFolders& folders, PackageSource source,
                         const std::string& program_path) {
  // The embedded form keeps its configuration in the program file, and the side form keeps it in
  // install.dat.
  const std::string path = source == PackageSource::Embedded ? program_path
                                                             : folders.work + "install.dat";
  std::string bytes = platform::ReadFileBytes(path);
  // "DefDir=" is 7 characters, so offset 8 is the second letter of TIVRA, and the default folder
  // becomes TJVRA. rfind changes the last occurrence.
  bytes[bytes.rfind("DefDir=TIVRA") + 8] = 'J';
  platform::WriteFileBytes(path, bytes);
}

// Flips one byte in the middle of the container, wherever the form keeps it.
void FlipContainerByte(const WizardFolders& folders, const packbuilder::PackageInput& in,
                       PackageSource source, const std::string& program_path) {
  if (source == PackageSource::Embedded) {
    // Rebuilds the embedded layout only to learn X and Y. The flipped byte is halfway between
    // them: for X=100 and Y=300 it is byte 200.
    const auto built = packbuilder::BuildEmbedded(in);
    std::string bytes = platform::ReadFileBytes(program_path);
    // XOR with 0x01 always changes the byte, whatever its value.
    bytes[static_cast<size_t>(built.X + (built.Y - built.X) / 2)] ^= 0x01;
    platform::WriteFileBytes(program_path, bytes);
  } else {
    // In the side form, the payload is its own file named by Meno.
    const std::string payload = folders.work + in.settings.Meno;
    std::string bytes = platform::ReadFileBytes(payload);
    bytes[bytes.size() / 2] ^= 0x01;
    platform::WriteFileBytes(payload, bytes);
  }
}

class IntegrityStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(IntegrityStart, RefusesADamagedPackageBeforeTheFirstQuestion) {
  const StartCase& c = GetParam();
  WizardFolders folders;
  auto in = SamplePackage(c.method);
  in.settings.write_crc32 = c.key;
  in.settings.write_config_key = c.config_key;
  if (c.damage == Damage::KeyValue) {
    in.settings.write_crc32 = false;
    // The computed key is replaced by a fixed value under the same key name. The case table
    // expects this package to be refused.
    in.settings.extra.push_back({"InstalSub", kIntegrityKey, "12345678"});
  }
  const std::string path = WritePackage(folders, in, c.source);
  if (c.damage == Damage::ContainerByte) FlipContainerByte(folders, in, c.source, path);
  if (c.damage == Damage::MissingSidePayload) platform::DeleteFile(folders.work + in.settings.Meno);
  if (c.damage == Damage::DefaultFolderByte) ChangeDefaultFolder(folders, c.source, path);

  SetupProgram program(folders, path);
  program.Start();
  TForm1& w = program.Wizard();
  // Refusal must come before the first question: no language panel, no language chosen, no staging
  // left, and the program terminated.
  if (c.refused) {
    // All three languages offered: Slovak is the package's first.
    EXPECT_EQ(program.backend->Messages,
              std::vector<std::string>{W("Inštalačný balík je poškodený. Stiahnite ho znova.")});
    EXPECT_TRUE(program.app.Terminated());
    EXPECT_EQ(w.ExitStatus, kExitRefused);
    EXPECT_FALSE(w.Panel10.Showing());
    EXPECT_FALSE(w.Panel3.Showing());
    EXPECT_TRUE(w.LanguageCode.empty());
    EXPECT_TRUE(folders.StagedFiles().empty());
  } else {
    EXPECT_TRUE(program.backend->Messages.empty());
    // Panel10 showing means the run reached the first question.
    EXPECT_TRUE(w.Panel10.Showing());
    EXPECT_FALSE(program.app.Terminated());
  }
}

// Short aliases keep each case row on one or two lines.
constexpr auto kStored = PayloadMethod::Stored;
constexpr auto kLzrw1 = PayloadMethod::Lzrw1Blocks;
constexpr auto kPowerArc = PayloadMethod::PowerArc;
constexpr auto kEmbedded = PackageSource::Embedded;
constexpr auto kSide = PackageSource::SideFiles;

INSTANTIATE_TEST_SUITE_P(
    Setup, IntegrityStart,
    ::testing::Values(
        StartCase{"EmbeddedStoredWithKey", kStored, kEmbedded, true, Damage::None, false},
        StartCase{"EmbeddedLzrw1WithKey", kLzrw1, kEmbedded, true, Damage::None, false},
        StartCase{"EmbeddedPowerArcWithKey", kPowerArc, kEmbedded, true, Damage::None, false},
        StartCase{"SideStoredWithKey", kStored, kSide, true, Damage::None, false},
        StartCase{"SideLzrw1WithKey", kLzrw1, kSide, true, Damage::None, false},
        StartCase{"SidePowerArcWithKey", kPowerArc, kSide, true, Damage::None, false},
        StartCase{"EmbeddedStoredFlipped", kStored, kEmbedded, true, Damage::ContainerByte, true},
        StartCase{"EmbeddedLzrw1Flipped", kLzrw1, kEmbedded, true, Damage::ContainerByte, true},
        StartCase{"EmbeddedPowerArcFlipped", kPowerArc, kEmbedded, true, Damage::ContainerByte,
                  true},
        StartCase{"SideStoredFlipped", kStored, kSide, true, Damage::ContainerByte, true},
        StartCase{"SideLzrw1Flipped", kLzrw1, kSide, true, Damage::ContainerByte, true},
        StartCase{"SidePowerArcFlipped", kPowerArc, kSide, true, Damage::ContainerByte, true},
        StartCase{"WrongKeyValue", kPowerArc, kEmbedded, false, Damage::KeyValue, true},
        StartCase{"SidePayloadMissing", kStored, kSide, true, Damage::MissingSidePayload, true},
        StartCase{"EmbeddedConfigurationByte", kLzrw1, kEmbedded, true, Damage::DefaultFolderByte,
                  true},
        StartCase{"SideConfigurationByte", kStored, kSide, false, Damage::DefaultFolderByte,
                  true},
        // Without the keys nothing is checked at start: the damage shows later
        // (or not at all), exactly as before.
        StartCase{"EmbeddedStoredFlippedNoKey", kStored, kEmbedded, false, Damage::ContainerByte,
                  false, false},
        StartCase{"SidePowerArcFlippedNoKey", kPowerArc, kSide, false, Damage::ContainerByte,
                  false, false},
        StartCase{"SidePayloadMissingNoKey", kStored, kSide, false, Damage::MissingSidePayload,
                  false, false},
        // Made before the configuration key: its container is checked.
        StartCase{"OlderPackageConfigurationByte", kPowerArc, kEmbedded, true,
                  Damage::DefaultFolderByte, false, false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

struct LanguageCase {
  const char* name;
  bool SK, CZ, EN;
  const char* message;
};

class DamagedMessage : public ::testing::TestWithParam<LanguageCase> {};

// The message follows the first language the package offers, in the order Slovak, Czech, English.
// When nothing is offered, the English text is used.
TEST_P(DamagedMessage, SpeaksThePackagesFirstOfferedLanguage) {
  const LanguageCase& c = GetParam();
  LanguageOffer offer;
  offer.SK = c.SK;
  offer.CZ = c.CZ;
  offer.EN = c.EN;
  // Both sides go through W, so the expected text is converted the same way as the message.
  EXPECT_EQ(DamagedPackageMessage(offer), W(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Setup, DamagedMessage,
    ::testing::Values(
        LanguageCase{"Slovak", true, true, true,
                     "Inštalačný balík je poškodený. Stiahnite ho znova."},
        LanguageCase{"Czech", false, true, true,
                     "Instalační balíček je poškozený. Stáhněte jej znovu."},
        LanguageCase{"English", false, false, true,
                     "The setup package is damaged. Please download it again."},
        LanguageCase{"NoneOffered", false, false, false,
                     "The setup package is damaged. Please download it again."}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace setup::testing
