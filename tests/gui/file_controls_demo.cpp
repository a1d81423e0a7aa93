// A small program on the FLTK back-end for the real-window test of the
// file-system controls: a folder list and a drive choice over the prefix
// named by PAKSET_PREFIX, a panel and a picture that take clicks, a list box
// that takes Enter, and tooltips. It prints the place of every control when
// shown ("control <name> <left> <top> <width> <height>") and one line per
// handler that runs, so a script can aim with xdotool and check the result.
#include <iostream>
#include <memory>
#include <string>

#include "forms/application.h"
#include "forms/file_controls.h"
#include "forms/fltk/fltk_backend.h"
#include "forms/form.h"
#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/windows_paths.h"

namespace {

using platform::Cp1250ToUtf8;
using platform::W;

void Say(const std::string& line) { std::cout << line << std::endl; }

class FileDemoForm : public forms::Form {
 public:
  FileDemoForm(forms::Application& app, platform::WindowsFileSystem& files)
      : Form(app, "TFileDemoForm"), files_(files) {
    Caption = W("Výber adresára");
    ClientWidth = 420;
    ClientHeight = 330;
    Position = forms::FormPosition::DesktopCenter;

    DriveComboBox1.SetBounds(10, 10, 180, 22);
    DriveComboBox1.Hint = W("Vyberte disk");
    DriveComboBox1.ShowHint = true;
    DriveComboBox1.OnChange = [this] { DriveChange(); };
    DirectoryListBox1.SetBounds(10, 40, 180, 200);
    DirectoryListBox1.OnChange = [this] { Say("Directory " + Cp1250ToUtf8(DirectoryListBox1.Directory())); };
    Label1.SetBounds(10, 250, 0, 0);

    Panel1.SetBounds(210, 10, 190, 60);
    Panel1.Caption = W("Kliknite sem");
    Panel1.Hint = W("Panel s kliknutím");
    Panel1.ShowHint = true;
    Panel1.OnClick = [] { Say("Panel1Click"); };
    Image1.SetBounds(210, 80, 60, 60);
    Image1.Picture = "StopSign";
    Image1.Stretch = true;
    Image1.OnClick = [] { Say("Image1Click"); };

    ListBox1.SetBounds(210, 150, 190, 90);
    ListBox1.Items.Assign({"English", "Slovensky", W("Česky")});
    ListBox1.OnKeyDown = [this](uint16_t& key) {
      Say("ListBox1KeyDown " + std::to_string(key));
    };
    ListBox1.OnKeyPress = [this](char& key) {
      if (key == '\r') Say("ListBox1Enter " + Cp1250ToUtf8(ListBox1.Items[ListBox1.ItemIndex < 0 ? 0 : ListBox1.ItemIndex]));
    };
    ListBox1.OnDblClick = [this] { Say("ListBox1DblClick " + std::to_string(ListBox1.ItemIndex)); };

    OnShow = [this] {
      for (forms::Control* c : Controls())
        Say("control " + c->Name + " " + std::to_string(c->FormLeft()) + " " +
            std::to_string(c->FormTop()) + " " + std::to_string(c->Width) + " " +
            std::to_string(c->Height));
      ShowFolder();
      Say("ready");
    };
  }

 private:
  // The wizard's rule: a drive that fails puts the list on its first line
  // and the box back to C, without a message.
  void DriveChange() {
    Say(std::string("Drive ") + DriveComboBox1.Drive());
    try {
      DirectoryListBox1.SetDrive(DriveComboBox1.Drive());
      DirectoryListBox1.ItemIndex = 0;
    } catch (const platform::EInOutError&) {
      DirectoryListBox1.ItemIndex = 0;
      DriveComboBox1.SetDrive('c');
    }
    ShowFolder();
  }
  void ShowFolder() { Label1.Caption = DirectoryListBox1.Directory(); }

  platform::WindowsFileSystem& files_;

 public:
  forms::DriveComboBox DriveComboBox1{*this, "DriveComboBox1", files_};
  forms::DirectoryListBox DirectoryListBox1{*this, "DirectoryListBox1", files_};
  forms::Label Label1{*this, "Label1"};
  forms::Image Image1{*this, "Image1"};
  forms::ListBox ListBox1{*this, "ListBox1"};
  forms::Panel Panel1{*this, "Panel1"};
};

}  // namespace

// Argument, optional: the Windows folder the list starts on.
int main(int argc, char** argv) {
  platform::WindowsFileSystem files = platform::WindowsFileSystem::FromEnvironment();
  forms::Application app(std::make_unique<forms::FltkBackend>());
  app.Title = W("Ukážka");
  auto& form = app.CreateForm<FileDemoForm>(files);
  if (argc > 1) form.DirectoryListBox1.SetDirectory(W(argv[1]));
  app.Run();
  Say("Ended");
  return 0;
}
