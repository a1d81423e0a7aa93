#pragma once
// The folder browser of the folder-choice panel: a folder tree of one drive
// and a drive box, keeping the process's current folder on the folder the
// tree shows (changing its folder or its drive changes the current folder).
//
// Until the form library has its own directory list and drive box controls,
// the tree is drawn into a plain list box (one line per level of the shown
// folder, then its sub-folders, indented) and the drives into a plain
// drop-down list of lower-case letters ("c:"). Once those controls exist,
// this class becomes a thin layer over them.
#include <map>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "setup/wizard/wizard_system.h"

namespace setup {

class DirectoryBrowser {
 public:
  DirectoryBrowser(WizardSystem& system, forms::ListBox& list, forms::ComboBox& drives);

  // The folder shown, a Windows path without a trailing "\" ("C:\" for a
  // drive root).
  const std::string& Directory() const { return directory_; }
  // The drive of the shown folder, lower case.
  char Drive() const;

  // Moves the tree to a folder and makes it the current folder; a folder
  // that cannot be entered raises platform::EInOutError and changes nothing.
  void SetDirectory(const std::string& windows_path);
  // Moves the tree to a drive's current folder (its root at first); a drive
  // that is not mapped or cannot be entered raises platform::EInOutError.
  void SetDrive(char drive);
  // The drive box's letter (lower case), or 'c' when none is selected.
  char SelectedDrive() const;
  // Sets the drive box to a drive, without a change event.
  void SelectDrive(char drive);
  // Re-reads the drives and the folder tree.
  void Update();
  void SelectFirstLine();
  // The user opens a line of the tree (a click): the tree moves there.
  void OpenLine(int index);

 private:
  WizardSystem& system_;
  forms::ListBox& list_;
  forms::ComboBox& drives_;
  std::string directory_ = "C:\\";
  std::vector<std::string> line_paths_;
  std::map<char, std::string> drive_dirs_;  // last folder shown per drive
};

}  // namespace setup
