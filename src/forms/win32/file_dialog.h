#pragma once
// The save and open dialogs: the system's common dialogs with the program's
// filters, default extension, starting folder, proposed name and title.
#include <windows.h>

#include <optional>
#include <string>

#include "forms/dialogs.h"

namespace forms::win32 {

// The program's filter ("Text (*.txt)|*.txt|All (*.*)|*.*") as the common
// dialog's list: pairs ended by NULs, the whole ended by another.
std::wstring DialogFilter(const std::string& filter);

// The chosen path (Windows-1250), or nothing when the user cancels.
std::optional<std::string> RunFileDialog(HWND owner, const FileDialogRequest& request);

}  // namespace forms::win32
