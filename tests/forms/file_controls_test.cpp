// The folder list and the drive choice over a temporary prefix: what they
// show, how they move the current folder, and how a drive that fails can be
// turned back to C by the program without a message.
#include "forms/file_controls.h"

#include <filesystem>
#include <memory>

#include "temp_prefix.h"
#include "forms/application.h"
#include "forms/form.h"
#include "forms/headless.h"
#include "forms/keys.h"
#include "platform/cp1250.h"
#include "platform/errors.h"

namespace fs = std::filesystem;
using platform::W;

namespace {

class FileControls : public TempPrefixTest {
 protected:
  void SetUp() override {
    TempPrefixTest::SetUp();
    fs::create_directories(prefix_ + "/drive_c/Program Files/Tivra/data");
    fs::create_directories(prefix_ + "/drive_c/Program Files/Tivra/Doc");
    fs::create_directories(prefix_ + "/drive_c/Program Files/Tivra/.cache");
    fs::create_directories(prefix_ + "/drive_d/Hry");
    files = std::make_unique<platform::WindowsFileSystem>(prefix_);
    backend = new forms::HeadlessBackend;
    app = std::make_unique<forms::Application>(std::unique_ptr<forms::Backend>(backend),
                                               "/opt/setup/setup");
    form = &app->CreateForm<forms::Form>("TForm1");
    form->Show();
  }
  void TearDown() override {
    app.reset();
    files.reset();
    TempPrefixTest::TearDown();
  }

  std::unique_ptr<platform::WindowsFileSystem> files;
  forms::HeadlessBackend* backend = nullptr;  // owned by app
  std::unique_ptr<forms::Application> app;
  forms::Form* form = nullptr;
};

TEST_F(FileControls, ListShowsThePathDownToTheFolderAndItsSubfolders) {
  forms::DirectoryListBox list{*form, "DirectoryListBox1", *files};
  EXPECT_EQ(list.Directory().substr(0, 3), "Z:\\");  // starts on the current folder
  list.SetDirectory("c:\\program files\\TIVRA");
  EXPECT_EQ(list.Directory(), "C:\\Program Files\\Tivra");
  EXPECT_EQ(list.Items.Items(),
            (std::vector<std::string>{"c:\\", "Program Files", "Tivra", "data", "Doc"}));
  EXPECT_EQ(list.ItemIndex, 2);
  EXPECT_EQ(list.DirectoryIndex(), 2);
  std::vector<int> levels;
  std::vector<bool> open;
  for (int i = 0; i < list.Items.Count(); ++i) {
    levels.push_back(list.ItemLevel(i));
    open.push_back(list.ItemOpen(i));
  }
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3, 3}));
  EXPECT_EQ(open, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(list.GetItemPath(0), "C:\\");
  EXPECT_EQ(list.GetItemPath(4), "C:\\Program Files\\Tivra\\Doc");
  EXPECT_EQ(list.Drive(), 'c');
  EXPECT_EQ(Cwd(), prefix_ + "/drive_c/Program Files/Tivra");
}

TEST_F(FileControls, OpeningALineMovesTheListAndTheCurrentFolder) {
  forms::DirectoryListBox list{*form, "DirectoryListBox1", *files};
  list.SetDirectory("C:\\Program Files\\Tivra");
  std::vector<std::string> changes;
  list.OnChange = [&] { changes.push_back(list.Directory()); };

  list.UserSelect(3);  // a single click only selects
  EXPECT_EQ(list.Directory(), "C:\\Program Files\\Tivra");
  EXPECT_EQ(list.ItemIndex, 3);

  list.UserKeyPress('\r');  // Enter opens the selected line
  EXPECT_EQ(list.Directory(), "C:\\Program Files\\Tivra\\data");
  EXPECT_EQ(Cwd(), prefix_ + "/drive_c/Program Files/Tivra/data");

  list.UserDblClick(0);  // the drive root
  EXPECT_EQ(list.Directory(), "C:\\");
  EXPECT_EQ(changes, (std::vector<std::string>{"C:\\Program Files\\Tivra\\data", "C:\\"}));

  list.SetDirectory("Program Files");  // relative to the shown folder
  EXPECT_EQ(list.Directory(), "C:\\Program Files");
}

TEST_F(FileControls, KeyHandlersSeeEnterAndMaySwallowIt) {
  forms::DirectoryListBox list{*form, "DirectoryListBox1", *files};
  list.SetDirectory("C:\\Program Files\\Tivra");
  std::vector<uint16_t> downs;
  list.OnKeyDown = [&](uint16_t& key) { downs.push_back(key); };
  list.OnKeyPress = [&](char& key) {
    if (key == '\r') key = 0;
  };
  list.UserSelect(4);
  list.UserKeyDown(forms::kVkReturn);
  list.UserKeyPress('\r');
  EXPECT_EQ(downs, (std::vector<uint16_t>{forms::kVkReturn}));
  EXPECT_EQ(list.Directory(), "C:\\Program Files\\Tivra");  // swallowed: not opened

  // A plain list box passes Enter to its handlers the same way.
  forms::ListBox plain{*form, "ListBox1"};
  plain.Items.Assign({"English", "Slovensky"});
  std::vector<char> presses;
  plain.OnKeyPress = [&](char& key) { presses.push_back(key); };
  plain.UserKeyPress('\r');
  plain.Visible = false;
  plain.UserKeyPress('\r');  // out of reach: nothing
  EXPECT_EQ(presses, (std::vector<char>{'\r'}));
}

// Re-reading the tree keeps the line a handler or the user selected, so a
// drive change that selects the drive root and then refreshes shows the root
// selected; a folder that went away gives the selection back to the shown one.
TEST_F(FileControls, UpdateKeepsTheSelectedLineOnItsFolder) {
  forms::DirectoryListBox list{*form, "DirectoryListBox1", *files};
  list.SetDirectory("C:\\Program Files\\Tivra");
  list.ItemIndex = 0;
  fs::create_directories(prefix_ + "/drive_c/Program Files/Tivra/Audio");
  list.Update();
  EXPECT_EQ(list.ItemIndex, 0);
  EXPECT_EQ(list.Items.Items(),
            (std::vector<std::string>{"c:\\", "Program Files", "Tivra", "Audio", "data", "Doc"}));

  list.UserSelect(5);  // "Doc", which then goes away
  EXPECT_EQ(list.GetItemPath(list.ItemIndex), "C:\\Program Files\\Tivra\\Doc");
  list.Update();
  EXPECT_EQ(list.GetItemPath(list.ItemIndex), "C:\\Program Files\\Tivra\\Doc");
  fs::remove(prefix_ + "/drive_c/Program Files/Tivra/Doc");
  list.Update();
  EXPECT_EQ(list.ItemIndex, list.DirectoryIndex());
}

TEST_F(FileControls, AFolderThatCannotBeEnteredChangesNothing) {
  forms::DirectoryListBox list{*form, "DirectoryListBox1", *files};
  list.SetDirectory("C:\\Program Files");
  const auto items = list.Items.Items();
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  EXPECT_THROW(list.SetDirectory("C:\\Missing"), platform::EInOutError);
  EXPECT_THROW(list.SetDrive('q'), platform::EInOutError);
  EXPECT_EQ(list.Directory(), "C:\\Program Files");
  EXPECT_EQ(list.Items.Items(), items);
  EXPECT_EQ(Cwd(), prefix_ + "/drive_c/Program Files");
  EXPECT_EQ(changes, 0);
}

TEST_F(FileControls, ADriveReturnsToItsLastFolder) {
  forms::DirectoryListBox list{*form, "DirectoryListBox1", *files};
  list.SetDirectory("C:\\Program Files\\Tivra");
  list.SetDrive('D');
  EXPECT_EQ(list.Directory(), "D:\\");
  list.SetDirectory("Hry");
  list.SetDrive('c');
  EXPECT_EQ(list.Directory(), "C:\\Program Files\\Tivra");
  list.SetDrive('d');
  EXPECT_EQ(list.Directory(), "D:\\Hry");
}

TEST_F(FileControls, DriveBoxListsMappedDrivesInLowerCase) {
  forms::DriveComboBox drives{*form, "DriveComboBox1", *files};
  EXPECT_EQ(drives.Items.Items(), (std::vector<std::string>{"c:", "d:", "z:"}));
  EXPECT_EQ(drives.Drive(), 'c');
  std::vector<char> changes;
  drives.OnChange = [&] { changes.push_back(drives.Drive()); };
  drives.SetDrive('D');
  drives.SetDrive('d');  // no change, no event
  EXPECT_THROW(drives.SetDrive('q'), platform::EInOutError);
  EXPECT_EQ(drives.Drive(), 'd');
  drives.UserSelect(2);
  EXPECT_EQ(changes, (std::vector<char>{'d', 'z'}));
  fs::create_directories(prefix_ + "/drive_x");
  drives.SetDrive('x');  // a drive mapped since: the list is read again
  EXPECT_EQ(drives.Items.Items(), (std::vector<std::string>{"c:", "d:", "x:", "z:"}));
}

// A drive that disappears after the box listed it: the handler sends the list
// to its first line and the box back to C, which runs the handler once more,
// and no message is shown.
TEST_F(FileControls, AFailingDriveCanBeTurnedBackToCSilently) {
  forms::DirectoryListBox list{*form, "DirectoryListBox1", *files};
  forms::DriveComboBox drives{*form, "DriveComboBox1", *files};
  list.SetDirectory("C:\\Program Files");
  int runs = 0;
  drives.OnChange = [&] {
    ++runs;
    try {
      list.SetDrive(drives.Drive());
      list.ItemIndex = 0;
    } catch (const platform::EInOutError&) {
      list.ItemIndex = 0;
      drives.SetDrive('c');
    }
  };
  fs::remove_all(prefix_ + "/drive_d");
  drives.UserSelect(1);  // "d:"
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(drives.Drive(), 'c');
  EXPECT_EQ(list.Directory(), "C:\\Program Files");
  EXPECT_TRUE(backend->Messages.empty());
}

TEST_F(FileControls, PanelsAndPicturesTakeClicksWhenReachable) {
  forms::Panel panel{*form, "Panel10"};
  forms::Image picture{*form, "Image5", &panel};
  int panel_clicks = 0, picture_clicks = 0;
  panel.OnClick = [&] { ++panel_clicks; };
  picture.OnClick = [&] { ++picture_clicks; };
  panel.Click();
  picture.Click();
  panel.Visible = false;
  panel.Click();
  picture.Click();  // its panel is hidden
  EXPECT_EQ(panel_clicks, 1);
  EXPECT_EQ(picture_clicks, 1);
}

TEST_F(FileControls, AnExceptionInAClickHandlerIsShownAndTheProgramGoesOn) {
  forms::Image picture{*form, "Image5"};
  picture.OnClick = [] { throw platform::EInOutError(W("Chyba čítania")); };
  picture.Click();
  EXPECT_EQ(backend->Messages, (std::vector<std::string>{W("Chyba čítania")}));
}

}  // namespace
