/*
 * Keeps one folder of a Windows drive as both the shown folder and the process's current folder.
 * SetDirectory normalises and enters a path, Update redraws the drive box and the tree from it,
 * and a click on a tree line enters the path stored for that line. line_paths_ runs in step with
 * the list's items, and drive_dirs_ remembers each drive's last folder for SetDrive.
 */
#include "setup/wizard/directory_browser.h"

#include <cctype>

#include "platform/errors.h"

namespace setup {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// "C:\A\B" -> "C:\A"; a root stays a root.
std::string Join(const std::string& folder, const std::string& name) {
  return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

// A folder path in the shape Directory() returns.
std::string Normalised(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  // Example: "c:\A\\" loses both trailing backslashes and becomes "C:\A"; a bare "c:" gains one
  // and becomes "C:\".
  if (path.size() == 2 && path[1] == ':') path += '\\';
  if (path.size() >= 1) path[0] = Upper(path[0]);
  return path;
}

}  // namespace

DirectoryBrowser::DirectoryBrowser(WizardSystem& system, forms::ListBox& list,
                                   forms::ComboBox& drives)
    : system_(system), list_(list), drives_(drives) {
  list_.OnClick = [this] { OpenLine(list_.ItemIndex); };
}

char DirectoryBrowser::Drive() const { return Lower(directory_[0]); }

void DirectoryBrowser::SetDirectory(const std::string& windows_path) {
  const std::string path = Normalised(windows_path);
  // Checked before directory_ changes, so a throw leaves the browser as it was.
  if (path.size() < 3 || path[1] != ':' || !system_.SetCurrentDir(path))
    throw platform::EInOutError("Cannot enter \"" + windows_path + "\"");
  directory_ = path;
  drive_dirs_[Drive()] = directory_;
  SelectDrive(Drive());
}

void DirectoryBrowser::SetDrive(char drive) {
  const char d = Lower(drive);
  const auto known = drive_dirs_.find(d);
  const std::string root = std::string(1, Upper(d)) + ":\\";
  std::string target = known != drive_dirs_.end() ? known->second : root;
  // A remembered folder that has since vanished falls back to the drive's root.
  if (!system_.DirectoryExists(target)) target = root;
  SetDirectory(target);
}

char DirectoryBrowser::SelectedDrive() const {
  const std::string text = drives_.Text();
  return text.empty() ? 'c' : Lower(text[0]);
}

void DirectoryBrowser::SelectDrive(char drive) {
  const std::string wanted = std::string(1, Lower(drive)) + ":";
  drives_.ItemIndex = drives_.Items.IndexOf(wanted);
}

void DirectoryBrowser::Update() {
  drives_.Items.Clear();
  for (char d : system_.Drives()) drives_.Items.Add(std::string(1, Lower(d)) + ":");
  SelectDrive(Drive());

  list_.Items.Clear();
  line_paths_.clear();
  // The levels of the shown folder, then its sub-folders one level deeper.
  std::string path = directory_.substr(0, 3);
  // For "C:\A\B" the lines are "c:\", "  A" and "    B", with paths "C:\", "C:\A" and "C:\A\B";
  // sub-folders follow, indented six spaces.
  list_.Items.Add(std::string(1, Lower(path[0])) + ":\\");
  line_paths_.push_back(path);
  int depth = 1;
  size_t start = 3;
  while (start < directory_.size()) {
    size_t end = directory_.find('\\', start);
    if (end == std::string::npos) end = directory_.size();
    const std::string name = directory_.substr(start, end - start);
    path = Join(path, name);
    list_.Items.Add(std::string(2 * depth, ' ') + name);
    line_paths_.push_back(path);
    ++depth;
    start = end + 1;
  }
  // The index of the shown folder's own line, selected after the sub-folders are added: 2 in the
  // example above, 0 at a root.
  const int shown = list_.Items.Count() - 1;
  for (const std::string& name : system_.SubFolders(directory_)) {
    list_.Items.Add(std::string(2 * depth, ' ') + name);
    line_paths_.push_back(Join(directory_, name));
  }
  list_.ItemIndex = shown;
}

void DirectoryBrowser::SelectFirstLine() { list_.ItemIndex = list_.Items.Count() > 0 ? 0 : -1; }

void DirectoryBrowser::OpenLine(int index) {
  // An index of -1 (no selection) or one past the end does nothing.
  if (index < 0 || index >= static_cast<int>(line_paths_.size())) return;
  SetDirectory(line_paths_[static_cast<size_t>(index)]);
  Update();
}

}  // namespace setup
