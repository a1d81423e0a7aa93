// The configuration's integrity key: its line, the bytes it covers, its
// damaged forms, and the builder's configurations in both forms carrying it.
#include <gtest/gtest.h>

#include "packbuilder/package_builder.h"
#include "setup/package/package_errors.h"
#include "setup/package/package_integrity.h"

namespace {

// zlib's CRC-32 of "123456789", the usual check value.
constexpr uint32_t kCheckValue = 0xCBF43926;

TEST(ConfigKey, LineIsTheNameEightUpperCaseDigitsAndCrLf) {
  // The value is written as eight upper-case hex digits between 'Crc32Config=' and CR LF, keeping
  // leading zeros, as 0x0000ABCD shows.
  EXPECT_EQ(setup::ConfigKeyLine(kCheckValue), "Crc32Config=CBF43926\r\n");
  EXPECT_EQ(setup::ConfigKeyLine(0x0000ABCD), "Crc32Config=0000ABCD\r\n");
  // Eight digits for every value give each key line the same length, kConfigKeyLineSize, which the
  // builder test below subtracts from the text's end.
  EXPECT_EQ(setup::ConfigKeyLine(0).size(), setup::kConfigKeyLineSize);
  // The key is the CRC-32 of the text before it, so sealing '123456789' appends the check value.
  EXPECT_EQ(setup::WithConfigKey("123456789"), "123456789Crc32Config=CBF43926\r\n");
}

struct KeyCase {
  const char* name;
  std::string text;
  bool has_key;
  bool matches;
};

class ConfigKeyOf : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ConfigKeyOf, CoversEveryByteBeforeItsLine) {
  const KeyCase& c = GetParam();
  // key holds the value read from a valid last line, actual the CRC-32 of the bytes before it;
  // Matches is true when there is no key at all, as NoKey and Empty show.
  const setup::ConfigKeyCheck check = setup::CheckConfigKey(c.text);
  EXPECT_EQ(check.key.has_value(), c.has_key);
  EXPECT_EQ(check.Matches(), c.matches);
  // actual is compared only when a key matched; in these texts the covered bytes are '123456789'.
  if (c.has_key && c.matches) {
    EXPECT_EQ(check.actual, kCheckValue);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Setup, ConfigKeyOf,
    ::testing::Values(
        KeyCase{"Matching", "123456789Crc32Config=CBF43926\r\n", true, true},
        KeyCase{"LowerCaseDigits", "123456789Crc32Config=cbf43926\r\n", true, true},
        KeyCase{"CoveredByteChanged", "123456780Crc32Config=CBF43926\r\n", true, false},
        KeyCase{"ValueChanged", "123456789Crc32Config=CBF43927\r\n", true, false},
        // Packages made before the key: nothing to check.
        KeyCase{"NoKey", "[InstalSub]\r\nMeno=data.cab\r\n", false, true},
        KeyCase{"Empty", "", false, true},
        KeyCase{"KeyNotLast", "Crc32Config=CBF43926\r\n[LG]\r\nSK=1\r\n", false, true},
        // The name damaged: one more key nobody reads.
        KeyCase{"NameChanged", "123456789Crc32Confiw=CBF43926\r\n", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

class DamagedKeyLine : public ::testing::TestWithParam<KeyCase> {};

// A last line that starts with the key's name but breaks its form throws EPackageError instead of
// counting as no key; the has_key and matches fields are not read here.
TEST_P(DamagedKeyLine, IsRefused) {
  try {
    setup::CheckConfigKey(GetParam().text);
    ADD_FAILURE() << "taken";
  } catch (const setup::EPackageError& e) {
    EXPECT_NE(std::string(e.what()).find("The configuration's key line \"Crc32Config="),
              std::string::npos)
        << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Setup, DamagedKeyLine,
    ::testing::Values(KeyCase{"NotHex", "123456789Crc32Config=CBF4392G\r\n", true, false},
                      KeyCase{"CarriageReturnChanged", "123456789Crc32Config=CBF43926X\n", true,
                              false},
                      KeyCase{"LineFeedChanged", "123456789\r\nCrc32Config=CBF43926\rX", true,
                              false},
                      KeyCase{"Shortened", "123456789\r\nCrc32Config=CBF4392\r\n", true, false},
                      KeyCase{"Lengthened", "123456789\r\nCrc32Config=CBF439261\r\n", true,
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigKey, BuilderSealsBothFormsAndOldPackagesHaveNone) {
  packbuilder::PackageInput in;
  in.image = "IMAGE";
  in.program_files = {{"a.txt", "A"}};
  for (const auto& built : {packbuilder::BuildEmbedded(in), packbuilder::BuildSideFiles(in)}) {
    const setup::ConfigKeyCheck check = setup::CheckConfigKey(built.config);
    ASSERT_TRUE(check.key.has_value()) << built.config;
    EXPECT_TRUE(check.Matches());
    // The container key stays where older setups read it, inside the
    // covered bytes.
    EXPECT_NE(built.config.find("Crc32="), std::string::npos);
    // Crc32= must start before the last kConfigKeyLineSize bytes, that is inside the text the
    // config key covers.
    EXPECT_LT(built.config.find("Crc32="), built.config.size() - setup::kConfigKeyLineSize);
  }
  // With write_config_key off the builder appends no key line, giving the form of packages made
  // before the key.
  in.settings.write_config_key = false;
  EXPECT_FALSE(setup::CheckConfigKey(packbuilder::BuildEmbedded(in).config).key.has_value());
}

}  // namespace
