// Runs one save or open dialog on the FLTK back-end and prints the answer,
// for the real-window test of the file dialogs:
//
//   file_dialog_probe save|open <starting folder> <filter> [default extension]
//
// prints "chosen <path>" (the path as the program received it, in UTF-8) or
// "cancelled". The filter and the folder are given in UTF-8.
#include <iostream>
#include <memory>
#include <string>

#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/fltk/fltk_backend.h"
#include "platform/cp1250.h"
#include "platform/host_path.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: file_dialog_probe save|open <folder> <filter> [extension]\n";
    return 2;
  }
  const std::string kind = argv[1];
  forms::Application app(std::make_unique<forms::FltkBackend>());
  forms::FileDialog dialog(app, kind == "save" ? forms::FileDialogKind::Save
                                               : forms::FileDialogKind::Open);
  dialog.Request.InitialDir = platform::FromHostPath(argv[2]);
  dialog.Request.Filter = platform::W(argv[3]);
  if (argc > 4) dialog.Request.DefaultExt = argv[4];
  if (dialog.Execute())
    std::cout << "chosen " << platform::ToHostPath(dialog.FileName) << std::endl;
  else
    std::cout << "cancelled" << std::endl;
  return 0;
}
