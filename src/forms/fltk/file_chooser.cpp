#include "forms/fltk/file_chooser.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include "forms/fltk/desktop.h"
#include "forms/fltk/file_filter.h"
#include "forms/fltk/text.h"
#include "platform/files.h"
#include "platform/host_path.h"

namespace forms::fltk {
namespace {

}  // namespace

// The chooser speaks the programs' language. FLTK keeps these texts in its
// own globals; they are set before every use, always to the same values.
void UseSlovakLabels() {
  Fl_File_Chooser::add_favorites_label = "Pridať k obľúbeným";
  Fl_File_Chooser::all_files_label = "Všetky súbory (*)";
  Fl_File_Chooser::custom_filter_label = "Vlastný filter";
  Fl_File_Chooser::existing_file_label = "Súbor už existuje. Prepísať?";
  Fl_File_Chooser::favorites_label = "Obľúbené";
  Fl_File_Chooser::filename_label = "Názov súboru:";
  Fl_File_Chooser::filesystems_label = "Disky";
  Fl_File_Chooser::manage_favorites_label = "Spravovať obľúbené";
  Fl_File_Chooser::new_directory_label = "Nový priečinok:";
  Fl_File_Chooser::new_directory_tooltip = "Vytvoriť nový priečinok";
  Fl_File_Chooser::preview_label = "Náhľad";
  Fl_File_Chooser::save_label = "Uložiť";
  Fl_File_Chooser::show_label = "Typ:";
  Fl_File_Chooser::hidden_label = "Skryté súbory";
  fl_cancel = "Zrušiť";
}

namespace {

// The chooser's type list, found among the widgets of its window.
Fl_Choice* FindTypeChoice(Fl_Group& group) {
  for (int i = 0; i < group.children(); ++i) {
    Fl_Widget* child = group.child(i);
    if (auto* choice = dynamic_cast<Fl_Choice*>(child)) return choice;
    if (auto* inner = child->as_group())
      if (Fl_Choice* found = FindTypeChoice(*inner)) return found;
  }
  return nullptr;
}

// The chooser keeps its window private: a widget put in its extra area leads
// to it, and the type list is found there.
Fl_Choice* ChooserTypeList(Fl_File_Chooser& chooser) {
  Fl_Group* const current = Fl_Group::current();
  Fl_Group::current(nullptr);
  Fl_Box probe(0, 0, 1, 1);
  Fl_Group::current(current);
  chooser.add_extra(&probe);
  Fl_Window* const window = probe.window();
  chooser.add_extra(nullptr);
  return window ? FindTypeChoice(*window) : nullptr;
}

}  // namespace

void KeepOnlyGivenFilters(Fl_Menu_& types, int given) {
  if (given < 1) return;
  // size() counts the menu's closing empty entry too.
  for (int i = types.size() - 2; i >= given; --i) types.remove(i);
  if (types.value() < 0 || types.value() >= given) types.value(0);
}

std::vector<std::string> MenuEntries(const Fl_Menu_& menu) {
  std::vector<std::string> entries;
  for (int i = 0; i + 1 < menu.size(); ++i) {
    const char* text = menu.text(i);
    entries.emplace_back(text ? text : "");
  }
  return entries;
}

std::optional<std::string> RunFileChooser(Desktop& desktop, const FileDialogRequest& request) {
  UseSlovakLabels();
  // The request and the answer are program text (Windows-1250); the chooser
  // speaks the host's names. A starting folder the host cannot be told about
  // falls back to the current one.
  std::string dir = request.InitialDir.empty() ? platform::GetCurrentDir() : request.InitialDir;
  // (A string, not the literal: GCC 12 warns falsely of overlapping copies.)
  if (!platform::HostCanReach(dir)) dir = std::string(".");
  const std::string filter = ChooserFilter(request.Filter);
  const std::string title = DisplayText(request.Title);
  const std::string host_dir = platform::ToHostPath(dir);
  Fl_File_Chooser chooser(host_dir.c_str(), filter.empty() ? nullptr : filter.c_str(),
                          request.Kind == FileDialogKind::Save ? Fl_File_Chooser::CREATE
                                                               : Fl_File_Chooser::SINGLE,
                          title.c_str());
  chooser.preview(0);
  if (!filter.empty()) {
    if (Fl_Choice* types = ChooserTypeList(chooser))
      KeepOnlyGivenFilters(*types, ChooserFilterCount(filter));
  }
  if (!request.FileName.empty()) {
    // A proposed name is placed in the starting folder (a bare name would be
    // taken relative to the process's current folder).
    const std::string proposed = request.FileName.find('/') == std::string::npos
                                     ? platform::IncludeTrailingDelimiter(dir) + request.FileName
                                     : request.FileName;
    if (platform::HostCanReach(proposed)) chooser.value(platform::ToHostPath(proposed).c_str());
  }
  // Its window gets a class name of its own, as forms get theirs, so that
  // tests can find it.
  const std::string previous_class = Fl_Window::default_xclass();
  Fl_Window::default_xclass(request.Kind == FileDialogKind::Save ? "TSaveDialog" : "TOpenDialog");
  chooser.show();
  Fl_Window::default_xclass(previous_class.c_str());
  while (chooser.shown()) desktop.WaitOnce();
  if (chooser.count() < 1 || !chooser.value()) return std::nullopt;
  // A chosen name the program cannot hold comes back with its unheld
  // characters marked, so that opening or writing it fails with a message
  // naming the folder instead of reaching another file.
  return platform::FromHostPath(chooser.value());
}

}  // namespace forms::fltk
