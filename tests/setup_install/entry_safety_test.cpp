// Entry names and byte ranges checked before the first file is written.
#include "install_rules/entry_safety.h"

#include <gtest/gtest.h>

#include <vector>

#include "hostile_names.h"
#include "platform/cp1250.h"
#include "setup/package/package_errors.h"

namespace {

using setup::NameProblem;

// Each case's name becomes the test's name through the generator lambda, so every name must be a
// valid test identifier and unique across the local rows and the shared hostile table; text is a
// std::string so a row can hold an embedded NUL byte.
struct NameCase {
  const char* name;
  std::string text;
  NameProblem expected;
};

class PackagePath : public ::testing::TestWithParam<NameCase> {};

TEST_P(PackagePath, IsJudgedByItsSteps) {
  EXPECT_EQ(setup::PackagePathProblem(GetParam().text), GetParam().expected);
}

// Good paths, names with a stream or a control character, and every hostile
// name of the shared table.
std::vector<NameCase> PackagePathCases() {
  // These rows show that dots inside a name or at its start are not a dot step, and that a colon
  // anywhere, as in a stream name, is reported as Drive; the NulByte row uses the length
  // constructor, since a plain literal would end at the NUL.
  std::vector<NameCase> cases{
      {"PlainFile", "tivra.exe", NameProblem::None},
      {"FileInFolder", "manual\\manual.html", NameProblem::None},
      {"NestedFolders", "a\\b\\c.txt", NameProblem::None},
      {"DotsInsideAName", "tivra..1.0.exe", NameProblem::None},
      {"LeadingDotName", ".hidden\\.config", NameProblem::None},
      {"SlovakName", platform::W("návod\\čítaj.txt"), NameProblem::None},
      {"StreamName", "tivra.exe:hidden", NameProblem::Drive},
      {"NulByte", std::string("a\0b.exe", 7), NameProblem::ControlCharacter},
      {"LineBreak", "a\nb.exe", NameProblem::ControlCharacter},
  };
  // The shared hostile rows are appended after the local ones; a name repeated between the two
  // lists would give two tests one name.
  for (const test_support::HostileName& h : test_support::HostileNames()) cases.push_back({h.name, h.text, h.problem});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, PackagePath, ::testing::ValuesIn(PackagePathCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class ShortcutName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ShortcutName, IsOnePlainName) {
  EXPECT_EQ(setup::ShortcutNameProblem(GetParam().text), GetParam().expected);
}

// An empty shortcut name passes, which fits the empty program-group slot in SafePackage; a name
// with both separators and dot steps is reported as Separator, since a shortcut name may hold no
// separator at all.
INSTANTIATE_TEST_SUITE_P(
    Table, ShortcutName,
    ::testing::Values(NameCase{"Plain", "Tivra 1.0", NameProblem::None},
                      NameCase{"EmptySlot", "", NameProblem::None},
                      NameCase{"Backslash", "..\\..\\Windows\\evil", NameProblem::Separator},
                      NameCase{"Slash", "a/b", NameProblem::Separator},
                      NameCase{"Drive", "C:evil", NameProblem::Drive},
                      NameCase{"Parent", "..", NameProblem::DotStep},
                      NameCase{"Tab", "a\tb", NameProblem::ControlCharacter}),
    [](const auto& info) { return std::string(info.param.name); });

// Entry byte ranges 11..20 and 21..30 follow the licence bytes 1..10 named in the range test; the
// program-group slot numbered 0 has an empty name.
setup::PackageConfig SafePackage() {
  setup::PackageConfig c;
  c.MenoTitul = "TIVRA 1.0";
  c.Pocet = 2;
  c.entries = {{0, "manual.html", 11, 20, "manual\\"}, {1, "tivra.exe", 21, 30, ""}};
  c.ProgramFiles = {{1, "Tivra 1.0"}, {0, ""}};
  c.PlochaFiles = {{1, "Tivra 1.0"}};
  return c;
}

TEST(PackageNames, SafePackagePasses) { EXPECT_NO_THROW(setup::CheckPackageNames(SafePackage())); }

// The message joins the entry's folder and name into one path, "..\\..\\" plus "tivra.exe", after
// the entry's number.
TEST(PackageNames, TraversalEntryIsRefusedWithItsNumberAndPath) {
  setup::PackageConfig c = SafePackage();
  c.entries[1].folder = "..\\..\\";
  try {
    setup::CheckPackageNames(c);
    FAIL() << "a traversal entry passed";
  } catch (const setup::EPackageError& e) {
    EXPECT_STREQ(e.what(), "Package entry 1 \"..\\..\\tivra.exe\" has a '..' or '.' step");
  }
}

TEST(PackageNames, UnsafeDesktopShortcutIsRefused) {
  setup::PackageConfig c = SafePackage();
  c.PlochaFiles[0].name = "..\\evil";
  EXPECT_THROW(setup::CheckPackageNames(c), setup::EPackageError);
}

// MenoTitul ".." is refused while a program-group slot numbered 1 exists, passes once the only
// slot is numbered 0, and is refused again once Task10 is "1".
TEST(PackageNames, GroupNameCountsOnlyWhenAGroupShortcutCanBeMade) {
  setup::PackageConfig c = SafePackage();
  c.MenoTitul = "..";
  EXPECT_THROW(setup::CheckPackageNames(c), setup::EPackageError);
  c.ProgramFiles = {{0, ""}};
  EXPECT_NO_THROW(setup::CheckPackageNames(c));
  c.Task10 = "1";
  EXPECT_THROW(setup::CheckPackageNames(c), setup::EPackageError);
}

// Ranges are one-based and inclusive, so the last entry may end at byte 30 of a 30-byte payload;
// 31..30, first one past last, is the empty entry.
TEST(EntryRanges, EntriesInsideThePayloadPass) {
  // Licence bytes 1..10, entries 11..20 and 21..30, and an empty entry.
  auto entries = SafePackage().entries;
  entries.push_back({2, "empty.txt", 31, 30, ""});
  EXPECT_NO_THROW(setup::CheckEntryRanges(entries, 30));
}

// Entry 1 ends at byte 30, one past a 29-byte payload, so the message starts with that entry's
// number.
TEST(EntryRanges, PayloadShorterThanAnEntryNeedsIsRefused) {
  try {
    setup::CheckEntryRanges(SafePackage().entries, 29);
    FAIL() << "a cut-short payload passed";
  } catch (const setup::EPackageError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Package entry 1: ", 0), 0u) << e.what();
  }
}

// A first byte of 0 is refused because ranges start at 1; 10..5 is refused while the empty form
// 31..30 above passes.
TEST(EntryRanges, InvertedOrZeroBasedRangesAreRefused) {
  EXPECT_THROW(setup::CheckEntryRanges({{0, "a", 0, 5, ""}}, 100), setup::EPackageError);
  EXPECT_THROW(setup::CheckEntryRanges({{0, "a", 10, 5, ""}}, 100), setup::EPackageError);
}

}  // namespace
