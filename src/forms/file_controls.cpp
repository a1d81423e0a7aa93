/*
 * Implements the folder list and the drive choice over the platform file system. The folder list
 * keeps three things in step: the shown folder, the folder behind each line, and the count of path
 * lines. Build refills all three from the shown folder. Every move goes through SetDirectory,
 * which changes the process current folder before it touches the list. The drive choice keeps one
 * lower-case line per drive and re-reads the drives when a wanted one is missing.
 */
#include "forms/file_controls.h"

#include <cctype>

#include "forms/application.h"
#include "forms/form.h"
#include "platform/errors.h"

namespace forms {
namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// "C:\a\b" -> {"C:\", "C:\a", "C:\a\b"}
std::vector<std::string> PathLevels(const std::string& folder) {
  // The drive root "C:\" is always the first level, and a backslash at index 3 or later ends each
  // deeper level, so "C:\" on its own yields just itself.
  std::vector<std::string> levels{folder.substr(0, 3)};
  for (size_t i = 3; i <= folder.size(); ++i)
    if (i == folder.size() || folder[i] == '\\')
      if (i > 3) levels.push_back(folder.substr(0, i));
  return levels;
}

std::string Child(const std::string& folder, const std::string& name) {
  // Only a drive root ends in a backslash, so "C:\" with "a" gives "C:\a" and "C:\a" with "b"
  // gives "C:\a\b".
  return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

}  // namespace

DirectoryListBox::DirectoryListBox(Form& f, std::string name, platform::WindowsFileSystem& files,
                                   Control* parent)
    : ListBox(f, std::move(name), ControlKind::DirectoryListBox, parent), files_(files) {
  try {
    directory_ = files_.GetCurrentDir();
    Build();
  } catch (const platform::EInOutError&) {
    // A current folder without a Windows path: the list stays empty until a
    // folder is set.
    directory_.clear();
    Items.Clear();
    paths_.clear();
    open_count_ = 0;
  }
}

void DirectoryListBox::SetDirectory(const std::string& windows_path) {
  std::string target = windows_path;
  // A path with no drive letter and no leading slash is taken under the shown folder, unless
  // nothing is shown yet.
  if (!directory_.empty() && windows_path.size() >= 1 &&
      !(windows_path.size() >= 2 && windows_path[1] == ':') && windows_path[0] != '\\' &&
      windows_path[0] != '/')
    target = Child(directory_, windows_path);  // relative to the shown folder
  const std::string full = files_.ExpandFileName(target);
  if (!files_.SetCurrentDir(full))
    throw platform::EInOutError("Cannot open the folder \"" + full + "\"");
  // The folder is read back after the change, so Directory and the OnChange test use the file
  // system's own form of it. The list is rebuilt even when the folder is unchanged, which
  // refreshes its subfolders.
  const std::string now = files_.GetCurrentDir();
  const bool changed = now != directory_;
  directory_ = now;
  Build();
  if (changed && OnChange) OnChange();
}

char DirectoryListBox::Drive() const { return directory_.empty() ? '\0' : Lower(directory_[0]); }

void DirectoryListBox::SetDrive(char letter) {
  if (!files_.DriveExists(letter))
    throw platform::EInOutError(std::string("Cannot open drive ") + letter + ":");
  const std::string remembered = files_.DriveCurrentDir(letter);
  // When the remembered folder is gone, the drive root is shown instead: "D:\old\x" becomes "D:\".
  SetDirectory(files_.DirectoryExists(remembered) ? remembered : remembered.substr(0, 3));
}

void DirectoryListBox::Update() {
  if (directory_.empty()) return;
  // Re-reading keeps the selected line on its folder while that is still
  // listed (a handler that selected the drive root keeps it selected).
  const std::string selected = GetItemPath(ItemIndex);
  Build();
  for (size_t i = 0; i < paths_.size(); ++i)
    if (paths_[i] == selected) ItemIndex = static_cast<int>(i);
}

void DirectoryListBox::Build() {
  std::vector<std::string> paths = PathLevels(directory_);
  const int open = static_cast<int>(paths.size());
  for (const std::string& name : files_.SubFolders(directory_))
    paths.push_back(Child(directory_, name));
  std::vector<std::string> texts;
  texts.reserve(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    if (i == 0) {
      texts.push_back(std::string(1, Lower(paths[0][0])) + ":\\");
    } else {
      texts.push_back(paths[i].substr(paths[i].find_last_of('\\') + 1));
    }
  }
  paths_ = std::move(paths);
  open_count_ = open;
  Items.Assign(std::move(texts));
  ItemIndex = open_count_ - 1;
}

std::string DirectoryListBox::GetItemPath(int index) const {
  if (index < 0 || index >= static_cast<int>(paths_.size())) return {};
  return paths_[static_cast<size_t>(index)];
}

int DirectoryListBox::ItemLevel(int index) const {
  if (index < 0 || index >= static_cast<int>(paths_.size())) return 0;
  // Path lines indent by their position, and every subfolder sits one level below the shown
  // folder, so in the header's example "data" at index 3 gets level 3.
  return index < open_count_ ? index : open_count_;
}

bool DirectoryListBox::ItemOpen(int index) const { return index >= 0 && index < open_count_; }

void DirectoryListBox::UserOpen(int index) {
  // Fire passes an exception from SetDirectory on to the application's error handler.
  if (Reachable()) Fire([this, index] { OpenLine(index); });
}

void DirectoryListBox::OpenLine(int index) {
  if (index < 0 || index >= static_cast<int>(paths_.size())) return;
  const std::string path = paths_[static_cast<size_t>(index)];
  SetDirectory(path);
}

// Both run under the list's own handler already (ListBox::Fire).
void DirectoryListBox::KeyPressed(char key) {
  if (key == '\r') OpenLine(ItemIndex);
}

void DirectoryListBox::DoubleClicked(int index) { OpenLine(index); }

DriveComboBox::DriveComboBox(Form& f, std::string name, platform::WindowsFileSystem& files,
                             Control* parent)
    : ComboBox(f, std::move(name), ControlKind::DriveComboBox, parent), files_(files) {
  Update();
}

char DriveComboBox::Drive() const {
  const std::string text = Text();
  return text.empty() ? '\0' : text[0];
}

void DriveComboBox::SetDrive(char letter) {
  const char wanted = Lower(letter);
  int index = Items.IndexOf(std::string(1, wanted) + ":");
  if (index < 0) {
    Update();
    index = Items.IndexOf(std::string(1, wanted) + ":");
  }
  if (index < 0) throw platform::EInOutError(std::string("Cannot open drive ") + letter + ":");
  const bool changed = index != ItemIndex;
  ItemIndex = index;
  if (changed && OnChange) OnChange();
}

void DriveComboBox::Update() {
  const char shown = Drive();
  std::vector<std::string> lines;
  for (char letter : files_.Drives()) lines.push_back(std::string(1, Lower(letter)) + ":");
  // When the drive list is unchanged, the code returns here so that the current selection is kept.
  if (lines == Items.Items()) return;
  Items.Assign(lines);
  // Selects the drive that was shown, or c: when none was shown; if that drive is gone it falls
  // back to c:, and with no c: nothing is selected.
  ItemIndex = Items.IndexOf(std::string(1, shown ? shown : 'c') + ":");
  if (ItemIndex < 0) ItemIndex = Items.IndexOf("c:");
}

}  // namespace forms
