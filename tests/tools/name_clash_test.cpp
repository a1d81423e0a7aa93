// Names that Windows takes as one (they differ only in letter case, by the
// one Windows-1250 folding) are a clash everywhere a package is judged: the
// builder refuses to make it, --verify names it, --extract writes nothing,
// and the setup's name check refuses it before the first file. Folders
// spelt in two cases are one folder: no clash, and --extract writes one.
#include <filesystem>

#include <gtest/gtest.h>

#include "packbuilder/package_builder.h"
#include "packbuilder/package_inspection.h"
#include "platform/cp1250.h"
#include "platform/files.h"
#include "install_rules/entry_safety.h"
#include "setup/package/package_config.h"
#include "setup/package/package_errors.h"
#include "temp_folder.h"

namespace packbuilder {
namespace {

using platform::W;

struct ClashCase {
  const char* name;
  std::vector<std::string> program_files;  // package paths
  std::vector<std::string> windows_files;
  const char* clash;  // a part of the problem named; "" when there is none
};

class NameClashes : public ::testing::TestWithParam<ClashCase> {};

PackageInput Input(const ClashCase& c) {
  PackageInput in;
  in.method = setup::PayloadMethod::Stored;
  in.image = "IMAGE";
  int n = 0;
  for (const auto& path : c.program_files)
    in.program_files.push_back({path, "file " + std::to_string(n++)});
  for (const auto& path : c.windows_files)
    in.windows_files.push_back({path, "file " + std::to_string(n++)});
  return in;
}

TEST_P(NameClashes, AreJudgedAlikeByTheBuilderVerifyExtractAndTheSetup) {
  const ClashCase& c = GetParam();
  const bool clash = *c.clash != '\0';
  test_support::TempFolder tmp;
  PackageInput in = Input(c);

  // The builder.
  if (clash) {
    try {
      BuildEmbedded(in);
      ADD_FAILURE() << "the builder made it";
    } catch (const EBuildError& e) {
      EXPECT_NE(std::string(e.what()).find("letter case"), std::string::npos) << e.what();
    }
    in.refuse_name_clash = false;  // made anyway, as a damaged or foreign package
  }
  const BuiltPackage built = WriteEmbedded(in, tmp.File("setup"));

  // The setup's check on the configuration it reads.
  const setup::PackageConfig config =
      setup::ReadPackageConfig(setup::TBigIniFile::FromBytes(built.config));
  std::string setup_problem;
  try {
    setup::CheckPackageNames(config);
  } catch (const setup::EPackageError& e) {
    setup_problem = e.what();
  }

  // --verify and --extract.
  setup::ModuleRegistry registry;
  std::string verify_problem, extract_problem;
  try {
    auto package = InspectedPackage::Open(tmp.File("setup"));
    VerifyPackage(package, registry);
  } catch (const EPackageProblem& e) {
    verify_problem = e.what();
  }
  try {
    auto package = InspectedPackage::Open(tmp.File("setup"));
    ExtractPackage(package, registry, tmp.File("out"), false);
  } catch (const EPackageProblem& e) {
    extract_problem = e.what();
  }

  if (clash) {
    for (const std::string& problem : {setup_problem, verify_problem, extract_problem})
      EXPECT_NE(problem.find(c.clash), std::string::npos) << problem;
    EXPECT_FALSE(std::filesystem::exists(tmp.File("out")));
  } else {
    EXPECT_EQ(setup_problem, "");
    EXPECT_EQ(verify_problem, "");
    EXPECT_EQ(extract_problem, "");
    // Every file written, folders spelt in two cases written as one.
    size_t files = 0, folders = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.File("out"))) {
      files += e.is_regular_file();
      folders += e.is_directory();
    }
    EXPECT_EQ(files, c.program_files.size() + c.windows_files.size());
    EXPECT_LE(folders, 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, NameClashes,
    ::testing::Values(
        ClashCase{"FileNames", {"A.txt", "a.txt"}, {}, "entries 0 \"A.txt\" and 1 \"a.txt\""},
        ClashCase{"FolderNames", {"Sub\\x.txt", "sub\\x.txt"}, {}, "are one file"},
        ClashCase{"SlovakLetters", {W("Čaj\\Šálka.txt"), W("čaj\\šálka.TXT")}, {}, "are one file"},
        ClashCase{"SameNameTwice", {"a.txt", "b.txt", "a.txt"}, {}, "entries 0 \"a.txt\" and 2"},
        ClashCase{"WindowsFolderIgnoresFolderParts", {"p.txt"}, {"x\\W.ini", "y\\w.INI"},
                  "entries 1 \"x\\W.ini\" and 2"},
        ClashCase{"FileWhereAFolderGoes", {"sub", "Sub\\x.txt"}, {}, "entry 0 \"sub\" is a file"},
        ClashCase{"FolderWhereAFileGoes", {"Sub\\x.txt", "SUB"}, {}, "entry 1 \"SUB\" is a file"},
        ClashCase{"OneFolderTwoSpellings", {"Sub\\a.txt", "sub\\b.txt"}, {}, ""},
        ClashCase{"TargetAndWindowsFolder", {"w.ini"}, {"W.ini"}, ""},
        ClashCase{"DifferentLetters", {W("čaj.txt"), "caj.txt"}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace packbuilder
