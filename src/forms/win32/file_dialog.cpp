#include "forms/win32/file_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "forms/win32/wide_text.h"

namespace forms::win32 {

std::wstring DialogFilter(const std::string& filter) {
  std::wstring list = Wide(filter);
  for (wchar_t& c : list)
    if (c == L'|') c = L'\0';
  list.push_back(L'\0');
  list.push_back(L'\0');
  return list;
}

std::optional<std::string> RunFileDialog(HWND owner, const FileDialogRequest& request) {
  const std::wstring filter = DialogFilter(request.Filter);
  const std::wstring title = Wide(request.Title);
  const std::wstring folder = Wide(request.InitialDir);
  const std::wstring ext = Wide(request.DefaultExt);
  // Room for a long path; the proposed name goes in first.
  std::vector<wchar_t> name(32768, L'\0');
  const std::wstring proposed = Wide(request.FileName);
  proposed.copy(name.data(), std::min(proposed.size(), name.size() - 1));

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = request.Filter.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
  dialog.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  // The program's current folder stays where it is; an existing file is
  // the answer without a question, as the program asks its own.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  if (request.Kind == FileDialogKind::Open) dialog.Flags |= OFN_FILEMUSTEXIST;
  const BOOL chosen = request.Kind == FileDialogKind::Open ? GetOpenFileNameW(&dialog)
                                                           : GetSaveFileNameW(&dialog);
  if (!chosen) return std::nullopt;
  return NarrowPath(std::wstring(name.data()));
}

}  // namespace forms::win32
