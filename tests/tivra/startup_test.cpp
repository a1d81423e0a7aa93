/*
 * Starts the program on a temporary folder and checks what it does around the main menu's
 * appearance: whether the language form is asked for, what lang.ini holds afterwards, and the
 * start state of the generator window's controls. Work posted to the headless backend acts inside
 * the modal language form; p.app.Run returns once start-up settles, and the checks then read the
 * windows and the backend's recorded messages. ExpectGeneratorFilled and ExpectStarted gather the
 * state each of these starts must reach, whether or not lang.ini could be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "forms/keys.h"
#ifndef _WIN32
#include "file_size_limit.h"
#endif
#include "platform/cp1250.h"
#include "platform/files.h"
#include "tivra_program.h"

namespace tivra {
namespace {

using platform::W;
using Lines = std::vector<std::string>;

// Decimal texts from `from` to `to` inclusive, as the numeric combo boxes list them.
Lines Range(int from, int to) {
  Lines items;
  for (int n = from; n <= to; ++n) items.push_back(std::to_string(n));
  return items;
}

// The generator window's choices and hidden panels after the start-up.
void ExpectGeneratorFilled(TForm2& g) {
  EXPECT_EQ(g.ComboBox1.Items.Items(), (Lines{"Keno 10", "Loto 6-49", "Loto 5-35", W("Iné")}));
  // The last game, Iné, is the one shown, with the first count and a range of 80.
  EXPECT_EQ(g.ComboBox1.Text(), W("Iné"));
  EXPECT_EQ(g.ComboBox2.Items.Items(), Range(1, 10));
  EXPECT_EQ(g.ComboBox2.ItemIndex, 0);
  EXPECT_EQ(g.ComboBox3.Items.Items(), Range(30, 100));
  EXPECT_EQ(g.ComboBox3.Text(), "80");
  EXPECT_EQ(g.ComboBox4.Items.Items(),
            (Lines{W("Žiadny"), W("Filter 1: Zakázané čísla"), "Filter 2:Tutovky",
                   W("Filter 3:Párne čísla"), W("Filter 4:Nepárne čísla")}));
  EXPECT_EQ(g.ComboBox4.ItemIndex, 0);
  EXPECT_FALSE(g.Panel1.Visible);
  EXPECT_FALSE(g.Panel2.Visible);
  EXPECT_FALSE(g.Panel3.Visible);
  EXPECT_FALSE(g.StopRequested);
  EXPECT_EQ(g.Label10.Caption, "(max 30000)");
}

void ExpectStarted(testing::TivraProgram& p) {
  ExpectGeneratorFilled(p.Generator());
  EXPECT_EQ(p.app.Title, "Tivra 10");
  EXPECT_EQ(p.Menu().Caption, "Tivra 1.0");
  EXPECT_EQ(p.Generator().Caption, "Tivra 1.0");
  EXPECT_EQ(p.Language().Caption, "Tivra 1.0");
  EXPECT_TRUE(p.Menu().Visible());
  EXPECT_FALSE(p.Generator().Visible());
  EXPECT_FALSE(p.Language().Visible());
}

class StartUp : public ::testing::Test {
 protected:
  std::string LangIni() const { return folder.Path() + "/lang.ini"; }
  testing::TempFolder folder;
};

TEST_F(StartUp, FirstStartAsksForTheLanguageBeforeFillingTheLists) {
  testing::TivraProgram p(folder.Path());
  struct {
    bool asked = false, menu_shown = false, any_radio = true, czech_or_english = true;
    int games = -1;
    std::string hint, caption;
  } seen;
  p.backend->Post([&] {
    TForm3& l = p.Language();
    // Modal while the menu is already visible: the form is shown over the menu, not before it.
    seen.asked = l.Visible() && l.Modal();
    seen.menu_shown = p.Menu().Visible();
    seen.any_radio = l.RadioButton1.Checked() || l.RadioButton2.Checked() || l.RadioButton3.Checked();
    // No games yet shows the lists are filled only after the form closes.
    seen.games = p.Generator().ComboBox1.Items.Count();
    seen.hint = p.Generator().Label10.Caption;
    seen.caption = l.Caption;
    l.RadioButton2.Click();  // shown, but cannot be chosen
    l.RadioButton3.Click();
    seen.czech_or_english = l.RadioButton2.Checked() || l.RadioButton3.Checked();
    l.RadioButton1.Click();
    l.Button1.Click();
  });
  p.app.Run();

  EXPECT_TRUE(seen.asked);
  EXPECT_TRUE(seen.menu_shown);
  // No radio button is checked when the form first opens.
  EXPECT_FALSE(seen.any_radio);
  EXPECT_EQ(seen.games, 0);
  EXPECT_EQ(seen.hint, "(max 30000)");
  EXPECT_EQ(seen.caption, "Tivra");  // the design caption, not yet the program's
  EXPECT_FALSE(seen.czech_or_english);

  EXPECT_EQ(platform::ReadFileBytes(LangIni()), "[Lang]\r\nType=SK\r\n");
  ExpectStarted(p);
  EXPECT_TRUE(p.Language().RadioButton1.Checked());
  EXPECT_TRUE(p.backend->Messages.empty());
}

TEST_F(StartUp, StartUpSetsTheGeneratorsControlsToTheirStartState) {
  platform::WriteFileBytes(LangIni(), "[Lang]\r\nType=SK\r\n");
  testing::TivraProgram p(folder.Path());
  p.app.Run();
  TForm2& g = p.Generator();
  EXPECT_EQ(g.Edit1.Text, "100");
  EXPECT_FALSE(g.CheckBox1.Checked);
  EXPECT_FALSE(g.BitBtn3.Visible);
  EXPECT_EQ(g.BitBtn3.Glyph, "StopSign");
  EXPECT_EQ(g.Gauge1.Progress, 0);
  EXPECT_EQ(g.Edit12.Text, "0");  // the stake
  EXPECT_TRUE(g.TextListBox1.Items.Items().empty());
  for (forms::Control* c : g.Controls()) {
    SCOPED_TRACE(c->Name);
    EXPECT_TRUE(c->Enabled);
    // Edit1 and Edit12 are the two edits with start text; every other edit must start empty.
    if (c->Kind == forms::ControlKind::Edit && c->Name != "Edit1" && c->Name != "Edit12") {
      EXPECT_EQ(c->Caption, "");
    }
  }
}

TEST_F(StartUp, LaterStartsGoStraightToTheMainMenu) {
  // Any content counts: only the file's presence matters.
  for (const char* content : {"[Lang]\r\nType=SK\r\n", "", "not an ini file"}) {
    SCOPED_TRACE(content);
    platform::WriteFileBytes(LangIni(), content);
    testing::TivraProgram p(folder.Path());
    p.app.Run();  // a language form would stall the headless loop
    ExpectStarted(p);
    EXPECT_TRUE(p.Language().RadioButton1.Checked());
    // The file is checked for presence only and is never rewritten by a later start.
    EXPECT_EQ(platform::ReadFileBytes(LangIni()), content);
  }
}

TEST_F(StartUp, OkWithoutAChoiceWritesNothingAndTheFormComesBack) {
  {
    testing::TivraProgram p(folder.Path());
    p.backend->Post([&] { p.Language().Button1.Click(); });
    p.app.Run();
    ExpectStarted(p);
    // Nothing was written, so the next program started on this folder must ask again.
    EXPECT_FALSE(platform::FileExists(LangIni()));
  }
  testing::TivraProgram next(folder.Path());
  bool asked_again = false;
  next.backend->Post([&] {
    asked_again = next.Language().Visible();
    next.Language().Button1.Click();
  });
  next.app.Run();
  EXPECT_TRUE(asked_again);
}

// Keys as in a Windows dialog: an arrow checks Slovak (the one button that
// can be chosen), Enter on it presses Ok; either way Slovak is stored and
// the form does not come back.
TEST_F(StartUp, KeysChooseSlovakAndOkStoresIt) {
  // Down checks Slovak and Button1 is then clicked; Return on the radio button is expected to
  // press Ok by itself, so no click follows it.
  for (const uint16_t key : {forms::kVkDown, forms::kVkReturn}) {
    // Removed on each pass so that both keys meet a first start.
    std::filesystem::remove(LangIni());
    testing::TivraProgram p(folder.Path());
    p.backend->Post([&] {
      p.Language().RadioButton1.UserKeyDown(key);
      if (key != forms::kVkReturn) p.Language().Button1.Click();
    });
    p.app.Run();
    ExpectStarted(p);
    EXPECT_FALSE(p.Language().Visible());
    EXPECT_EQ(platform::ReadFileBytes(LangIni()), "[Lang]\r\nType=SK\r\n") << key;
  }
}

TEST_F(StartUp, JazykShowsSlovakChosenAndRewritesOnlyItsKey) {
  // The file says EN, yet the form must show Slovak checked, and Ok rewrites only the Type value,
  // keeping the note and the other section byte for byte.
  platform::WriteFileBytes(LangIni(), "; player's note\r\n[Lang]\r\nType=EN\r\n[Other]\r\nKey=1\r\n");
  testing::TivraProgram p(folder.Path());
  p.app.Run();
  bool slovak_shown = false;
  p.backend->Post([&] {
    slovak_shown = p.Language().Visible() && p.Language().RadioButton1.Checked();
    p.Language().Button1.Click();
  });
  // The menu's Button3 opens the language form, whose modal loop runs the posted work.
  p.Menu().Button3.Click();
  EXPECT_TRUE(slovak_shown);
  EXPECT_FALSE(p.Language().Visible());
  EXPECT_EQ(platform::ReadFileBytes(LangIni()),
            "; player's note\r\n[Lang]\r\nType=SK\r\n[Other]\r\nKey=1\r\n");
}

TEST_F(StartUp, TheLanguageFormHasNoCloseBox) {
  testing::TivraProgram p(folder.Path());
  bool stays_open = false;
  p.backend->Post([&] {
    // The close request leaves the form open; the Button1 click is what ends it so that Run can
    // return.
    p.Language().UserClose();
    stays_open = p.Language().Visible();
    p.Language().Button1.Click();
  });
  p.app.Run();
  EXPECT_TRUE(stays_open);
}

// When "lang.ini" cannot be written, Ok shows why and closes the form anyway;
// the program goes on without a language file.
TEST_F(StartUp, UnwritableLanguageFileIsShownAndTheFormStillCloses) {
  struct Case {
    const char* what;
    std::string program_folder;
    bool lang_ini_is_folder;
  };
  // Two ways to fail: lang.ini already exists as a folder, or the program folder does not exist.
  for (const Case& c : {Case{"lang.ini is a folder", folder.Path() + "/a", true},
                        Case{"program folder missing", folder.Path() + "/missing", false}}) {
    SCOPED_TRACE(c.what);
    const std::string lang_ini = platform::IncludeTrailingDelimiter(c.program_folder) + "lang.ini";
    if (c.lang_ini_is_folder) {
      ASSERT_TRUE(platform::ForceDirectories(lang_ini));
    }
    testing::TivraProgram p(c.program_folder);
    p.backend->Post([&] {
      p.Language().RadioButton1.Click();
      p.Language().Button1.Click();
    });
    p.app.Run();
    EXPECT_EQ(p.backend->Messages, Lines{"Unable to write to " + lang_ini});
    EXPECT_FALSE(platform::FileExists(lang_ini));
    // Start-up then completes as usual despite the failure.
    ExpectStarted(p);
  }
}

#ifndef _WIN32  // a full disk for one process needs setrlimit
// "Ok" on a full disk: a file that was there keeps all its sections, and at
// the first start no empty file is left behind, so the form comes back at the
// next start.
TEST_F(StartUp, OkOnAFullDiskLeavesTheOldLanguageFileOrNone) {
  struct Case {
    const char* what;
    std::optional<std::string> before;
  };
  for (const Case& c : {Case{"first start", std::nullopt},
                        Case{"from Jazyk", "[Lang]\r\nType=EN\r\n[Other]\r\nKey=1\r\n"}}) {
    SCOPED_TRACE(c.what);
    if (c.before) platform::WriteFileBytes(LangIni(), *c.before);
    testing::TivraProgram p(folder.Path());
    const auto choose_slovak = [&] {
      // The size limit lives only for the clicks, so the checks afterwards read and list files
      // freely.
      test_support::FileSizeLimit full_disk(0);
      p.Language().RadioButton1.Click();
      p.Language().Button1.Click();
    };
    // With a language file, Run starts straight to the menu and Button3 opens the form; at a first
    // start, the form opens within Run.
    if (c.before) {
      p.app.Run();
      p.backend->Post(choose_slovak);
      p.Menu().Button3.Click();
    } else {
      p.backend->Post(choose_slovak);
      p.app.Run();
    }
    EXPECT_EQ(p.backend->Messages, Lines{"Unable to write to " + LangIni()});
    EXPECT_FALSE(p.Language().Visible());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      names.push_back(entry.path().filename().string());
    if (c.before) {
      // The old file keeps every byte and is the folder's only entry, so no partial or temporary
      // file was left.
      EXPECT_EQ(platform::ReadFileBytes(LangIni()), *c.before);
      EXPECT_EQ(names, Lines{"lang.ini"});
    } else {
      // A first start leaves the folder empty, so the language form comes back at the next start.
      EXPECT_EQ(names, Lines{});
    }
  }
}
#endif

}  // namespace
}  // namespace tivra
