// The generator window's list commands: saving the list into a ticket file,
// opening one, emptying the list; and the writing step of the shared save
// dialog.
#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/safe_write.h"
#include "tivra/generator_window.h"
#include "tivra/ticket_file.h"
#include "tivra/user_folder.h"

namespace tivra {

void TForm2::SetUpListCommands() {
  Button1.OnClick = [this] { Button1Click(); };
  Button7.OnClick = [this] { Button7Click(); };
  Button8.OnClick = [this] { Button8Click(); };
  Button10.OnClick = [this] { Button10Click(); };
}

std::string TForm2::EnterUserSubfolder(const std::string& name) {
  const std::string folder = UserFilesFolder(App().ExeName(), UserFiles::Data) + name;
  // A failure to create it shows as the failure to enter it.
  if (!platform::DirectoryExists(folder)) platform::ForceDirectories(folder);
  if (!platform::SetCurrentDir(folder))
    throw platform::EInOutError("Cannot open folder \"" + platform::PathForMessage(folder) + "\"");
  return folder;
}

void TForm2::Button1Click() { SaveTicketList(); }

void TForm2::SaveTicketList() {
  if (TextListBox1.Items.Count() == 0) return;
  SaveDialog1.Request.InitialDir = EnterUserSubfolder("archiv");
  if (!SaveDialog1.Execute()) return;
  save_mode_ = SaveMode::TicketList;
  WriteChosenFile(SaveDialog1.FileName);
}

void TForm2::WriteChosenFile(const std::string& path) {
  // The lines are taken as they are now: the window stays usable while they
  // are written, and a change meanwhile must not tear the file apart.
  const bool list = save_mode_ == SaveMode::TicketList;
  const std::vector<std::string> lines = list ? TextListBox1.Items.Items() : RichEdit1.Lines.Items();
  platform::SafeTextFileWriter writer(path);
  if (list) writer.WriteLine(platform::IntToStr(static_cast<int64_t>(lines.size())));
  for (const std::string& line : lines) {
    writer.WriteLine(line);
    App().ProcessMessages();
  }
  writer.Commit();
}

void TForm2::Button7Click() {
  OpenDialog1.Request.InitialDir = UserFilesFolder(App().ExeName(), UserFiles::Data);
  if (OpenDialog1.Execute()) LoadTicketList(OpenDialog1.FileName);
}

void TForm2::LoadTicketList(const std::string& path) {
  // The whole file is read before the list is touched: a file that cannot be
  // opened or read leaves the list as it is. The window is served between
  // blocks of lines, and the lines then go into the list in one step.
  TicketFileContents contents = ReadTicketFile(path, [this] { App().ProcessMessages(); });
  TextListBox1.Items.Clear();
  if (!contents.count) return;
  TextListBox1.Items.Assign(std::move(contents.lines));
  Edit1.Text = contents.count_text;
}

void TForm2::Button10Click() { TextListBox1.Items.Clear(); }

}  // namespace tivra
