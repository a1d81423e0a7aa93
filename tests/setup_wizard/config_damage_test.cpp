// A package's configuration changed in any one byte: the setup refuses it
// before the first question, or (the configuration key's own name changed,
// which leaves a key nobody reads, or a digit of its value in the other
// case) installs exactly the files of the whole package under exactly their
// names. Every byte of the configuration is
// changed in turn, in both forms, by each kind of change of the table; a
// package of an older makesetup, without the configuration key, still
// installs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "platform/files.h"
#include "setup/session/exit_status.h"
#include "setup/package/package_integrity.h"
#include "setup/wizard/silent_install.h"
#include "setup_program.h"

namespace setup::testing {
namespace {

struct Installed {
  int status = -1;
  std::string messages;
  std::set<std::string> files;  // below drive C, the program folders aside
};

using Change = std::function<void(std::string& config, size_t at)>;

// Installs the package silently in folders of its own, its configuration
// changed by `change` at byte `at` (no change without one).
Installed InstallChanged(const packbuilder::PackageInput& in, PackageSource source,
                         const Change& change = {}, size_t at = 0) {
  WizardFolders folders;
  const std::string path = WritePackage(folders, in, source);
  if (change) {
    if (source == PackageSource::Embedded) {
      const auto built = packbuilder::BuildEmbedded(in);
      std::string bytes = platform::ReadFileBytes(path);
      std::string config = built.config;
      change(config, at);
      bytes.replace(static_cast<size_t>(built.Y) + 1, config.size(), config);
      platform::WriteFileBytes(path, bytes);
    } else {
      std::string config = platform::ReadFileBytes(folders.work + "install.dat");
      change(config, at);
      platform::WriteFileBytes(folders.work + "install.dat", config);
    }
  }
  TestSystem system(folders.prefix);
  system.space = platform::DiskSpace{int64_t{1} << 40, int64_t{1} << 41};
  ModuleRegistry registry;
  SetupOptions options;
  options.mode = SetupMode::Silent;
  options.language_code = "3";
  std::atomic<int> stop{0};
  std::ostringstream messages;
  Installed result;
  result.status = RunSilentInstall({options, system, registry, path, messages, stop});
  result.messages = messages.str();
  const std::string drive_c = folders.prefix + "drive_c";
  for (const auto& e : std::filesystem::recursive_directory_iterator(drive_c)) {
    const std::string name = e.path().string().substr(drive_c.size());
    if (e.is_regular_file() && name.rfind("/tmp/", 0) != 0) result.files.insert(name);
  }
  return result;
}

// The damaged message in whichever language the changed configuration
// offers first.
bool SaysDamaged(const std::string& messages) {
  for (const char* text : {"Stiahnite ho znova.", "Stáhněte jej znovu.", "Please download it again."})
    if (messages.find(text) != std::string::npos) return true;
  return false;
}

struct ChangeCase {
  const char* name;
  PackageSource source;
  Change change;
};

class ConfigurationByte : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ConfigurationByte, IsRefusedOrChangesNoName) {
  const ChangeCase& c = GetParam();
  const packbuilder::PackageInput in = SamplePackage(PayloadMethod::Lzrw1Blocks);
  const Installed whole = InstallChanged(in, c.source);
  ASSERT_EQ(whole.status, kExitInstalled) << whole.messages;
  ASSERT_GT(whole.files.size(), 3u);

  const size_t size = c.source == PackageSource::Embedded
                          ? packbuilder::BuildEmbedded(in).config.size()
                          : packbuilder::BuildSideFiles(in).config.size();
  size_t refused = 0;
  for (size_t at = 0; at < size; ++at) {
    const Installed changed = InstallChanged(in, c.source, c.change, at);
    if (changed.status == kExitRefused) {
      EXPECT_TRUE(SaysDamaged(changed.messages)) << "byte " << at << ": " << changed.messages;
      EXPECT_TRUE(changed.files.empty()) << "byte " << at;
      ++refused;
    } else {
      EXPECT_EQ(changed.status, kExitInstalled) << "byte " << at << ": " << changed.messages;
      EXPECT_EQ(changed.files, whole.files) << "byte " << at;
      // Only the configuration key's own line can change unnoticed: its
      // name, or a hexadecimal digit written in the other case.
      EXPECT_GE(at, size - kConfigKeyLineSize) << "byte " << at << " taken";
    }
  }
  EXPECT_GE(refused, size - kConfigKeyLineSize);
}

const Change kFlipLowBit = [](std::string& s, size_t at) { s[at] ^= 0x01; };
const Change kFlipCase = [](std::string& s, size_t at) { s[at] ^= 0x20; };
const Change kBackslash = [](std::string& s, size_t at) {
  s[at] = s[at] == '\\' ? '/' : '\\';
};
const Change kLineBreak = [](std::string& s, size_t at) { s[at] = s[at] == '\n' ? '\r' : '\n'; };

INSTANTIATE_TEST_SUITE_P(
    Setup, ConfigurationByte,
    ::testing::Values(ChangeCase{"EmbeddedLowBit", PackageSource::Embedded, kFlipLowBit},
                      ChangeCase{"EmbeddedBackslash", PackageSource::Embedded, kBackslash},
                      ChangeCase{"SideLetterCase", PackageSource::SideFiles, kFlipCase},
                      ChangeCase{"SideLineBreak", PackageSource::SideFiles, kLineBreak}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OlderPackage, WithoutTheConfigurationKeyStillInstalls) {
  packbuilder::PackageInput in = SamplePackage(PayloadMethod::Stored);
  in.settings.write_config_key = false;
  const Installed installed = InstallChanged(in, PackageSource::Embedded);
  EXPECT_EQ(installed.status, kExitInstalled) << installed.messages;
  EXPECT_EQ(installed.files.count("/TIVRA 1.0/manual/manual.html"), 1u);
}

}  // namespace
}  // namespace setup::testing
