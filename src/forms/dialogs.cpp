/*
 * Runs the file dialogs through the back-end: Execute hands over Request and stores the chosen
 * path, adding the default extension for save dialogs only.
 */
#include "forms/dialogs.h"

#include "forms/application.h"
#include "platform/cp1250.h"
#include "platform/files.h"

namespace forms {

std::string DefaultFileDialogTitle(FileDialogKind kind) {
  return platform::W(kind == FileDialogKind::Save ? "Uložiť ako" : "Otvoriť");
}

std::string WithDefaultExt(const std::string& path, const std::string& ext) {
  if (ext.empty()) return path;
  const std::string name = platform::ExtractFileName(path);
  // Example: "C:\a\report" with "txt" becomes "C:\a\report.txt"; any dot in the name leaves the
  // path unchanged.
  if (name.empty() || name.find('.') != std::string::npos) return path;
  return path + '.' + ext;
}

bool FileDialog::Execute() {
  auto chosen = app_.GetBackend().RunFileDialog(Request);
  if (!chosen || chosen->empty()) return false;
  FileName = Request.Kind == FileDialogKind::Save ? WithDefaultExt(*chosen, Request.DefaultExt)
                                                  : *chosen;
  return true;
}

}  // namespace forms
