#pragma once
// The file-system controls: a folder list of one drive and a drive choice.
// Both work on Windows paths (Windows-1250) through the platform's drive
// map, which the program owns and hands to them.
#include <functional>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "platform/windows_paths.h"

namespace forms {

// The folder list: the path of the shown folder from the drive root down,
// one line per level, then the shown folder's subfolders one level deeper.
// For "C:\Program Files\Tivra" with subfolders "data" and "doc":
//
//   c:\                 level 0, open
//     Program Files     level 1, open
//       Tivra           level 2, open, the shown folder (selected)
//         data          level 3
//         doc           level 3
//
// The shown folder is the process current folder: moving the list moves the
// current folder, and a folder that cannot be entered leaves both where
// they were. A double click or Enter on a line opens that folder; a single
// click only selects the line.
class DirectoryListBox : public ListBox {
 public:
  DirectoryListBox(Form& f, std::string name, platform::WindowsFileSystem& files,
                   Control* parent = nullptr);

  // The shown folder: a Windows path, "C:\" at a drive root, otherwise no
  // trailing "\".
  const std::string& Directory() const { return directory_; }
  // Shows a folder (absolute, or relative to the shown one) and makes it the
  // current folder; OnChange when the shown folder changed. EInOutError when
  // it cannot be entered, and nothing changes.
  void SetDirectory(const std::string& windows_path);
  // The drive of the shown folder, lower case ('\0' while nothing is shown).
  char Drive() const;
  // Shows the drive's current folder (its root when that is gone); as
  // SetDirectory, EInOutError for a drive that cannot be entered.
  void SetDrive(char letter);
  // Re-reads the folder tree of the shown folder. The selected line stays
  // on its folder while that is still listed, otherwise the shown folder's
  // line is selected.
  void Update();

  // The folder a line stands for.
  std::string GetItemPath(int index) const;
  // Indentation level of a line, and whether it is drawn as an open folder
  // (the drive root, the path to the shown folder and the shown folder).
  int ItemLevel(int index) const;
  bool ItemOpen(int index) const;
  // The line of the shown folder.
  int DirectoryIndex() const { return open_count_ - 1; }

  std::function<void()> OnChange;

  // The user opens a line (double click, or Enter on the selected line).
  void UserOpen(int index);

  platform::WindowsFileSystem& Files() const { return files_; }

 protected:
  void KeyPressed(char key) override;
  void DoubleClicked(int index) override;

 private:
  void Build();
  // Shows the folder of a line; a line out of range does nothing.
  void OpenLine(int index);

  platform::WindowsFileSystem& files_;
  std::string directory_;
  std::vector<std::string> paths_;  // the folder of each line
  int open_count_ = 0;              // lines of the path, the shown folder last
};

// The drive choice: one line per mapped drive, "c:" and so on in lower
// case. OnChange runs whenever the shown drive changes, chosen by the user
// or set by SetDrive, so a handler may set the drive back (to C after a
// drive that failed) and runs once more for that drive only.
class DriveComboBox : public ComboBox {
 public:
  DriveComboBox(Form& f, std::string name, platform::WindowsFileSystem& files,
                Control* parent = nullptr);

  // The shown drive, lower case ('\0' when none).
  char Drive() const;
  // Shows a drive (any case) and runs OnChange when it changed. EInOutError
  // for a drive that is not mapped (after re-reading the drives), and
  // nothing changes.
  void SetDrive(char letter);
  // Re-reads the mapped drives, keeping the shown drive when it is still
  // there (drive C otherwise).
  void Update();

  // The user's choice goes through ComboBox::UserSelect: the line becomes
  // the shown drive and OnChange runs.

 private:
  platform::WindowsFileSystem& files_;
};

}  // namespace forms
