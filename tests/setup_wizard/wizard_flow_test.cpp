// The wizard from its start to the target-folder panel: every payload method
// in both package forms, the language offers, every way out, a damaged
// container, the temporary-folder fall-back and the start-up refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "forms/keys.h"
#include "platform/cp1250.h"
#include "platform/files.h"
#include "setup_program.h"

namespace setup::testing {
namespace {

using platform::W;

// Chooses English when the language list is up, then answers "Yes".
void ChooseEnglishAndYes(TForm1& w) {
  // The language list is up only when the package offers two or more languages. Otherwise the
  // language is already applied and the question shows at once, so this helper works for every
  // offer.
  if (w.Panel10.Visible) {
    w.ListBox1.UserSelect(w.ListBox1.Items.IndexOf("English"));
    w.Button16.Click();
  }
  // A failed ASSERT inside a void helper ends only this helper; the calling test carries on unless
  // it checks for fatal failures itself.
  ASSERT_TRUE(w.Panel3.Showing());
  w.Button3.Click();
}

// One row per payload method and package form; `name` becomes the test-name suffix through the
// lambda given to the instantiation.
struct MethodCase {
  const char* name;
  PayloadMethod method;
  PackageSource source;
  std::vector<std::string> staged_after_yes;  // in the staging folder, sorted
};

class WizardMethod : public ::testing::TestWithParam<MethodCase> {};

// Runs one package from construction to cancelling on the folder panel. For example,
// "EmbeddedStored" must leave "data.cab.datt" and "install.dat" staged after Yes, while
// "SideStored" must leave the staging folder empty.
TEST_P(WizardMethod, ReachesTheFolderPanelWithTheStagingFilesOfItsMethod) {
  const MethodCase& c = GetParam();
  WizardFolders folders;
  const auto in = SamplePackage(c.method);
  // `forms.started` is checked before `Start()` because a package can already be refused while the
  // program is being built (see `RefusedPackagesEndSilentlyWithoutFiles`).
  SetupProgram program(folders, WritePackage(folders, in, c.source));
  ASSERT_TRUE(program.forms.started);
  program.Start();
  TForm1& w = program.Wizard();
  ChooseEnglishAndYes(w);
  // No message box after Yes means the payload was prepared without a failure report.
  EXPECT_TRUE(program.backend->Messages.empty());

  // The licence panel with the licence text; then the folder panel.
  ASSERT_TRUE(w.Panel7.Showing());
  // The expected licence lines, the caption and the label position are the values produced by
  // `SamplePackage`.
  EXPECT_EQ(w.Memo1.Lines.Count(), 2);
  EXPECT_EQ(w.Memo1.Lines[0], W("Licenčná zmluva"));
  EXPECT_EQ(w.Label28.Left, 105);
  // Compared against the sorted list in the case, so the staging listing must come back sorted
  // too.
  EXPECT_EQ(folders.StagedFiles(), c.staged_after_yes);
  w.Button12.Click();
  ASSERT_TRUE(w.Panel4.Showing());
  EXPECT_EQ(w.Label9.Caption, "C:\\TIVRA 1.0\\");

  // The working payload holds exactly the payload that went in.
  std::vector<packbuilder::EntryLayout> layout;
  // Rebuilds the uncompressed payload from the same input. Whatever the method, the wizard's
  // working payload file must equal it byte for byte, and `Config.PayloadSize` must equal its
  // length.
  const std::string payload = packbuilder::BuildPayload(in.licence, in.program_files, layout);
  EXPECT_EQ(platform::ReadFileBytes(w.WorkingPayload), payload);
  EXPECT_EQ(w.Config.PayloadSize, static_cast<int32_t>(payload.size()));

  // Cancelling on the folder panel must empty the staging folder and terminate the application, as
  // in the `CancelOnFolderSetting` exit case.
  w.Button11.Click();
  EXPECT_TRUE(folders.StagedFiles().empty());
  EXPECT_TRUE(program.app.Terminated());
  // The side files are the package itself: never deleted.
  if (c.source == PackageSource::SideFiles) {
    EXPECT_TRUE(platform::FileExists(folders.work + "install.dat"));
    EXPECT_TRUE(platform::FileExists(folders.work + "data.cab"));
  }
}

// Three methods times two package forms. Each name must be unique and a valid identifier, because
// gtest builds the test names from it.
INSTANTIATE_TEST_SUITE_P(
    Setup, WizardMethod,
    ::testing::Values(
        MethodCase{"EmbeddedStored", PayloadMethod::Stored, PackageSource::Embedded,
                   {"data.cab.datt", "install.dat"}},
        MethodCase{"EmbeddedLzrw1", PayloadMethod::Lzrw1Blocks, PackageSource::Embedded,
                   {"data.cab.dat", "install.dat"}},
        MethodCase{"EmbeddedPowerArc", PayloadMethod::PowerArc, PackageSource::Embedded,
                   {"data.cab.dat", "install.dat"}},
        MethodCase{"SideStored", PayloadMethod::Stored, PackageSource::SideFiles, {}},
        MethodCase{"SideLzrw1", PayloadMethod::Lzrw1Blocks, PackageSource::SideFiles,
                   {"data.cab.dat"}},
        MethodCase{"SidePowerArc", PayloadMethod::PowerArc, PackageSource::SideFiles,
                   {"data.cab.dat"}}),
    [](const ::testing::TestParamInfo<MethodCase>& info) { return std::string(info.param.name); });

// Only `Start()` runs, with no answer to the question. Each method gets fresh folders, so files
// from one pass cannot satisfy the checks of the next.
TEST(WizardStart, EmbeddedStartStagesTheConfigurationAndTheEmptyContainerCopy) {
  for (PayloadMethod method : {PayloadMethod::Stored, PayloadMethod::Lzrw1Blocks}) {
    WizardFolders folders;
    SetupProgram program(folders, WritePackage(folders, SamplePackage(method), PackageSource::Embedded));
    program.Start();
    const auto built = packbuilder::BuildEmbedded(SamplePackage(method));
    // The staged "install.dat" must equal the configuration part that `BuildEmbedded` produces for
    // the same input.
    EXPECT_EQ(platform::ReadFileBytes(folders.Staging() + "install.dat"), built.config);
    // The trailer digit "1" makes no container copy at start.
    EXPECT_EQ(platform::FileExists(folders.Staging() + "data.cab.datt"),
              method == PayloadMethod::Stored);
    // For Stored the container copy exists but has size 0; for Lzrw1Blocks it must not exist at
    // all.
    if (method == PayloadMethod::Stored) {
      EXPECT_EQ(platform::FileSize(folders.Staging() + "data.cab.datt"), 0);
    }
  }
}

// `SK`, `CZ` and `EN` are the language flags written into the package; `language_code` and
// `yes_caption` are what the wizard must end with.
struct OfferCase {
  const char* name;
  bool SK, CZ, EN;
  std::vector<std::string> list;  // empty: no list, the language applied at once
  const char* language_code;
  const char* yes_caption;
};

class LanguageOffer : public ::testing::TestWithParam<OfferCase> {};

// Checks either the list panel with its keyboard handling or, with an empty `list`, that the
// single language (or the fall-back) is applied straight away.
TEST_P(LanguageOffer, OffersTheListOrAppliesTheOnlyLanguage) {
  const OfferCase& c = GetParam();
  WizardFolders folders;
  auto in = SamplePackage(PayloadMethod::Stored);
  in.settings.SK = c.SK;
  in.settings.CZ = c.CZ;
  in.settings.EN = c.EN;
  SetupProgram program(folders, WritePackage(folders, in, PackageSource::Embedded));
  program.Start();
  TForm1& w = program.Wizard();
  std::vector<std::string> shown;
  // The shown items are collected in order, and the expected names pass through `W` so both sides
  // are compared in the same form.
  for (int i = 0; i < w.ListBox1.Items.Count(); ++i) shown.push_back(w.ListBox1.Items[i]);
  std::vector<std::string> expected;
  for (const auto& s : c.list) expected.push_back(W(s));
  EXPECT_EQ(shown, expected);
  // `Panel10` must be showing exactly when a list is expected.
  EXPECT_EQ(w.Panel10.Showing(), !c.list.empty());
  if (!c.list.empty()) {
    // Ok with nothing selected changes nothing.
    w.Button16.Click();
    EXPECT_TRUE(w.Panel10.Showing());
    EXPECT_TRUE(w.LanguageCode.empty());
    EXPECT_FALSE(w.Panel3.Showing());
    // The list has the focus; its first Down selects the first item.
    EXPECT_TRUE(w.ListBox1.Focused());
    w.ListBox1.UserKeyDown(forms::kVkDown);
    EXPECT_EQ(w.ListBox1.ItemIndex, 0);
    // Enter applies the selected item.
    w.ListBox1.UserKeyDown(forms::kVkEnd);
    // End moves the selection to the last item. In "AllThree" that is index 2, "Česky", which
    // gives code "2" and caption "Ano"; in "EnglishAndSlovak" it is "Slovensky", giving "1" and
    // "Áno".
    EXPECT_EQ(w.ListBox1.ItemIndex, static_cast<int>(c.list.size()) - 1);
    w.ListBox1.UserKeyPress('\r');
    EXPECT_FALSE(w.Panel10.Showing());
  }
  // "Yes" has the focus, as the question's default: a second Enter goes on.
  EXPECT_TRUE(w.Button3.Focused());
  // Going by the rows, code "1" goes with Slovak, "2" with Czech and "3" when no flag is set, with
  // the English "Yes".
  EXPECT_EQ(w.LanguageCode, c.language_code);
  EXPECT_TRUE(w.Panel3.Showing());
  EXPECT_EQ(w.Button3.Caption, W(c.yes_caption));
  EXPECT_TRUE(w.Label11.Showing());
  // The package note under the question must be the text `TextsFor` gives for the applied code.
  EXPECT_EQ(w.Label11.Caption, TextsFor(c.language_code).package_note);
}

// Three list cases and three direct ones. In the direct ones a single flag decides the language,
// and no flag at all falls back to code "3".
INSTANTIATE_TEST_SUITE_P(
    Setup, LanguageOffer,
    ::testing::Values(
        OfferCase{"SlovakAndCzech", true, true, false, {"Slovensky", "Česky"}, "2", "Ano"},
        OfferCase{"AllThree", true, true, true, {"English", "Slovensky", "Česky"}, "2", "Ano"},
        OfferCase{"EnglishAndSlovak", true, false, true, {"English", "Slovensky"}, "1", "Áno"},
        OfferCase{"OnlyCzech", false, true, false, {}, "2", "Ano"},
        OfferCase{"OnlySlovak", true, false, false, {}, "1", "Áno"},
        OfferCase{"None", false, false, false, {}, "3", "Yes"}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

// An extra "LG" entry with value "2" must not count as an offer. With every flag off, the wizard
// falls back to code "3" and the English question text.
TEST(WizardStart, LanguageValueOtherThanOneIsNotAnOffer) {
  WizardFolders folders;
  auto in = SamplePackage(PayloadMethod::Stored);
  in.settings.SK = in.settings.CZ = in.settings.EN = false;
  in.settings.extra = {{"LG", "SK", "2"}};
  SetupProgram program(folders, WritePackage(folders, in, PackageSource::Embedded));
  program.Start();
  EXPECT_EQ(program.Wizard().LanguageCode, "3");
  EXPECT_EQ(program.Wizard().Label6.Caption, "Do you want to install software:");
}

// Every way out of the wizard leaves the staging folder empty and ends it.
struct ExitCase {
  const char* name;
  // A plain function pointer: the case lambdas capture nothing, so they convert to it.
  void (*leave)(TForm1&);
};

class WizardExit : public ::testing::TestWithParam<ExitCase> {};

// A PowerArc embedded package is used because `Start()` stages files for it (asserted next), so an
// empty folder afterwards shows that the exit removed them.
TEST_P(WizardExit, LeavesNothingStaged) {
  WizardFolders folders;
  SetupProgram program(
      folders, WritePackage(folders, SamplePackage(PayloadMethod::PowerArc), PackageSource::Embedded));
  program.Start();
  ASSERT_FALSE(folders.StagedFiles().empty());
  GetParam().leave(program.Wizard());
  EXPECT_TRUE(folders.StagedFiles().empty());
  EXPECT_TRUE(program.app.Terminated());
  // The window must be hidden and no message box shown, whichever way was taken.
  EXPECT_FALSE(program.Wizard().Visible());
  EXPECT_TRUE(program.backend->Messages.empty());
  // A signal N ends with 128 + N, every other way out as cancelled.
  EXPECT_EQ(program.Wizard().ExitStatus, std::string(GetParam().name) == "Signal"
                                             ? ExitStatusForSignal(15)
                                             : kExitCancelled);
}

INSTANTIATE_TEST_SUITE_P(
    Setup, WizardExit,
    ::testing::Values(
        ExitCase{"ExitIcon",
                 [](TForm1& w) {
                   // The exit icon must carry the "Exit" hint with hints switched on before it is
                   // clicked.
                   EXPECT_EQ(w.Panel12.Hint, "Exit");
                   EXPECT_TRUE(w.Panel12.ShowHint);
                   w.Panel12.Click();
                 }},
        ExitCase{"CloseBoxOnLanguagePanel", [](TForm1& w) { w.UserClose(); }},
        ExitCase{"No",
                 [](TForm1& w) {
                   // Picks the first offered language so that Ok leaves the list panel, then
                   // presses the button the case calls "No" on the question.
                   w.ListBox1.UserSelect(0);
                   w.Button16.Click();
                   w.Button4.Click();
                 }},
        ExitCase{"Disagree",
                 [](TForm1& w) {
                   ChooseEnglishAndYes(w);
                   w.Button13.Click();
                 }},
        ExitCase{"CloseBoxOnLicence",
                 [](TForm1& w) {
                   ChooseEnglishAndYes(w);
                   w.UserClose();
                 }},
        ExitCase{"CancelOnFolderSetting",
                 [](TForm1& w) {
                   ChooseEnglishAndYes(w);
                   w.Button12.Click();
                   w.Button11.Click();
                 }},
        ExitCase{"CancelOnFolderChoice",
                 [](TForm1& w) {
                   ChooseEnglishAndYes(w);
                   w.Button12.Click();
                   // Opens the folder choice with `Button6` and cancels it with `Button9`, which
                   // must end the whole wizard, not just the choice.
                   w.Button6.Click();
                   w.Button9.Click();
                 }},
        ExitCase{"Signal",
                 [](TForm1& w) {
                   ChooseEnglishAndYes(w);
                   // `StopOnSignal` is called directly on the form once the licence panel is up;
                   // the expected exit status is then computed from the same number.
                   w.StopOnSignal(15);
                 }}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// The package is damaged on disk after it is built, so it passes the start-up checks and fails
// only when Yes unpacks the container.
TEST(WizardFailure, DamagedPowerArcContainerReportsCorruptedAndRemovesStaging) {
  WizardFolders folders;
  auto in = SamplePackage(PayloadMethod::PowerArc);
  in.settings.SK = in.settings.CZ = false;  // English only
  in.settings.write_crc32 = false;  // a key would refuse it at start
  const std::string path = WritePackage(folders, in, PackageSource::Embedded);
  const auto built = packbuilder::BuildEmbedded(in);
  // Damage the bzip2 stream behind the module identifier.
  std::string bytes = platform::ReadFileBytes(path);
  // XOR with a nonzero byte changes every byte, so all 30 bytes from offset `X + 30` to `X + 59`
  // differ from the built stream.
  for (int i = 30; i < 60; ++i) bytes[static_cast<size_t>(built.X + i)] ^= 0x5A;
  platform::WriteFileBytes(path, bytes);

  SetupProgram program(folders, path);
  program.Start();
  TForm1& w = program.Wizard();
  // With English the only language there is no list, so the code is "3" and Yes can be pressed at
  // once.
  ASSERT_EQ(w.LanguageCode, "3");
  w.Button3.Click();
  // Exactly one message box, and the licence panel must never appear.
  EXPECT_EQ(program.backend->Messages, std::vector<std::string>{"Installation corrupted!"});
  EXPECT_TRUE(folders.StagedFiles().empty());
  EXPECT_TRUE(program.app.Terminated());
  EXPECT_FALSE(w.Panel7.Showing());
}

// `Start()` has already staged the configuration, so only the container step at Yes sees the
// shortened file.
TEST(WizardFailure, FailureMessageFollowsTheLanguage) {
  WizardFolders folders;
  auto in = SamplePackage(PayloadMethod::Stored);
  in.settings.CZ = in.settings.EN = false;  // Slovak only
  const std::string path = WritePackage(folders, in, PackageSource::Embedded);
  SetupProgram program(folders, path);
  program.Start();
  // The setup file loses its tail after the start: the container cannot be
  // staged any more.
  platform::WriteFileBytes(path, platform::ReadFileBytes(path).substr(0, 1000));
  program.Wizard().Button3.Click();
  // With Slovak the only language, the failure text is the Slovak one, passed through `W` like the
  // other shown strings.
  EXPECT_EQ(program.backend->Messages, std::vector<std::string>{W("Inštalácia sa nepodarila!")});
  EXPECT_TRUE(folders.StagedFiles().empty());
}

// Removing the staged configuration between `Start()` and Yes must give the English failure
// message, an empty staging folder and a terminated application.
TEST(WizardFailure, MissingStagedConfigurationShowsInstallationFailed) {
  WizardFolders folders;
  auto in = SamplePackage(PayloadMethod::Stored);
  in.settings.SK = in.settings.CZ = false;
  SetupProgram program(folders, WritePackage(folders, in, PackageSource::Embedded));
  program.Start();
  platform::DeleteFile(folders.Staging() + "install.dat");
  program.Wizard().Button3.Click();
  EXPECT_EQ(program.backend->Messages, std::vector<std::string>{"Instalation failed!"});
  EXPECT_TRUE(folders.StagedFiles().empty());
  EXPECT_TRUE(program.app.Terminated());
}

// A temporary path equal to the current folder plus a backslash must not be used. The wizard falls
// back to "C:\Temp\", which lies under `drive_c/Temp` of the test prefix.
TEST(WizardStart, TempPathEqualToCurrentFolderFallsBackToCTemp) {
  WizardFolders folders;
  SetupProgram program(
      folders, WritePackage(folders, SamplePackage(PayloadMethod::Stored), PackageSource::Embedded));
  program.system.temp_path = program.system.Files().GetCurrentDir() + "\\";
  program.Start();
  EXPECT_EQ(program.Wizard().TempDir, "C:\\Temp\\");
  EXPECT_TRUE(platform::FileExists(folders.prefix + "drive_c/Temp/install.dat"));
  EXPECT_FALSE(platform::FileExists(folders.work + "install.dat"));
  // The exit icon must also clean the fall-back folder, not just the usual staging place.
  program.Wizard().Panel12.Click();
  EXPECT_FALSE(platform::FileExists(folders.prefix + "drive_c/Temp/install.dat"));
}

// A plain file named "Temp" blocks making the fall-back folder, so start-up must end with its
// message before anything is staged.
TEST(WizardStart, NoTempFolderToBeMadeEndsWithItsMessage) {
  WizardFolders folders;
  SetupProgram program(
      folders, WritePackage(folders, SamplePackage(PayloadMethod::Stored), PackageSource::Embedded));
  program.system.temp_path = program.system.Files().GetCurrentDir() + "\\";
  platform::WriteFileBytes(folders.prefix + "drive_c/Temp", "a file, not a folder");
  program.Start();
  EXPECT_EQ(program.backend->Messages,
            std::vector<std::string>{"No exists Temp Directory! Application Closed!"});
  EXPECT_TRUE(program.app.Terminated());
  EXPECT_FALSE(platform::FileExists(folders.work + "install.dat"));
}

// An empty temporary path makes the wizard stage in the current folder itself, and leaving must
// remove the file there again.
TEST(WizardStart, NoTempPathStagesInTheCurrentFolder) {
  WizardFolders folders;
  SetupProgram program(
      folders, WritePackage(folders, SamplePackage(PayloadMethod::Stored), PackageSource::Embedded));
  program.system.temp_path = "";
  program.Start();
  EXPECT_TRUE(platform::FileExists(folders.work + "install.dat"));
  program.Wizard().Panel12.Click();
  EXPECT_FALSE(platform::FileExists(folders.work + "install.dat"));
}

// Two packages the program refuses at construction: `forms.started` stays false, and a later
// `Start()` shows no window, no message and stages nothing.
TEST(WizardStart, RefusedPackagesEndSilentlyWithoutFiles) {
  {
    WizardFolders folders;  // side "install.dat" of 399 bytes
    platform::WriteFileBytes(folders.work + "install.dat", std::string(399, ';'));
    platform::WriteFileBytes(folders.work + "setup", "image");
    SetupProgram program(folders, folders.work + "setup");
    EXPECT_FALSE(program.forms.started);
    program.Start();
    EXPECT_FALSE(program.Wizard().Visible());
    EXPECT_TRUE(program.backend->Messages.empty());
    EXPECT_TRUE(folders.StagedFiles().empty());
  }
  {
    WizardFolders folders;  // the "L" mark shifted by one place
    const std::string path =
        WritePackage(folders, SamplePackage(PayloadMethod::Stored), PackageSource::Embedded);
    std::string bytes = platform::ReadFileBytes(path);
    const size_t s = bytes.size();
    // Writes '0' where the mark was and puts 'L' one byte earlier, so the mark is no longer found
    // at its place.
    bytes[s - 51] = '0';
    bytes[s - 52] = 'L';
    platform::WriteFileBytes(path, bytes);
    SetupProgram program(folders, path);
    EXPECT_FALSE(program.forms.started);
    program.Start();
    EXPECT_FALSE(program.Wizard().Visible());
    EXPECT_TRUE(folders.StagedFiles().empty());
  }
}

// The 45-character title is cut to "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd" in the two title captions,
// while the licence panel shows it whole.
TEST(WizardTexts, LongTitleIsCutToThirtyCharactersOutsideTheLicence) {
  WizardFolders folders;
  auto in = SamplePackage(PayloadMethod::Stored);
  const std::string title = "ABCDEFGHIJ" "KLMNOPQRST" "UVWXYZabcd" "efghijklmn" "opqrs";
  ASSERT_EQ(title.size(), 45u);
  in.settings.MenoTitul = title;
  SetupProgram program(folders, WritePackage(folders, in, PackageSource::Embedded));
  program.Start();
  TForm1& w = program.Wizard();
  EXPECT_EQ(w.Label3.Caption, title.substr(0, 30));
  EXPECT_EQ(w.Label7.Caption, title.substr(0, 30));
  ChooseEnglishAndYes(w);
  ASSERT_TRUE(w.Panel7.Showing());
  EXPECT_EQ(w.Label28.Caption, title);
  // The licence text has the focus, not a button a stray Enter would press.
  EXPECT_TRUE(w.Memo1.Focused());
}

// With licence set to "nie" and Slovak only, Yes skips the licence panel and lands on the folder
// panel. The agree button there has the Slovak caption and the focus.
TEST(WizardFlow, WithoutLicenceYesLeadsToTheFolderSetting) {
  WizardFolders folders;
  auto in = SamplePackage(PayloadMethod::Lzrw1Blocks);
  in.settings.Lic = "nie";
  in.settings.CZ = in.settings.EN = false;
  SetupProgram program(folders, WritePackage(folders, in, PackageSource::Embedded));
  program.Start();
  TForm1& w = program.Wizard();
  w.Button3.Click();
  EXPECT_FALSE(w.Panel7.Showing());
  EXPECT_TRUE(w.Panel4.Showing());
  EXPECT_EQ(w.Button5.Caption, W("Súhlasím s umiestnením"));
  EXPECT_TRUE(w.Button5.Focused());
  EXPECT_TRUE(w.Label1.Visible);  // a decompression ran
  // The progress label names the container file after the Slovak unpacking text, shown because an
  // LZRW1 decompression ran.
  EXPECT_EQ(w.Label29.Caption, W("Rozbaľujem inštalačný súbor:") + "data.cab");
}

}  // namespace
}  // namespace setup::testing
