#include "forms/fltk/file_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "forms/fltk/desktop.h"
#include "forms/fltk/file_filter.h"
#include "forms/fltk/settings_folder.h"
#include "forms/fltk/text.h"
#include "platform/files.h"
#include "platform/host_path.h"

namespace forms::fltk {

// The chooser speaks the programs' language. FLTK keeps these texts in its
// own globals; they are set before every use, always to the same values.
void UseSlovakLabels() {
  Fl_File_Chooser::add_favorites_label = "Pridať k obľúbeným";
  Fl_File_Chooser::all_files_label = "Všetky súbory (*)";
  Fl_File_Chooser::custom_filter_label = "Vlastný filter";
  Fl_File_Chooser::existing_file_label = "Vyberte existujúci súbor.";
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
  fl_close = "Zavrieť";
  fl_ok = "OK";
  fl_yes = "Áno";
  fl_no = "Nie";
}

std::string ResolveTypedName(const std::string& folder, const std::string& typed,
                             const std::string& home) {
  if (typed.empty()) return {};
  if (typed[0] == '/') return typed;
  if (!home.empty() && (typed == "~" || typed.rfind("~/", 0) == 0)) return home + typed.substr(1);
  if (folder.empty() || folder.back() == '/') return (folder.empty() ? "/" : folder) + typed;
  return folder + "/" + typed;
}

namespace {

// The first widget of a kind among a group's widgets, depth first.
template <class W>
W* FindWidget(Fl_Group& group) {
  for (int i = 0; i < group.children(); ++i) {
    Fl_Widget* child = group.child(i);
    if (auto* found = dynamic_cast<W*>(child)) return found;
    if (auto* inner = child->as_group())
      if (W* found = FindWidget<W>(*inner)) return found;
  }
  return nullptr;
}

// The chooser keeps its window private: a widget put in its extra area leads
// to it.
Fl_Window* ChooserWindow(Fl_File_Chooser& chooser) {
  Fl_Group* const current = Fl_Group::current();
  Fl_Group::current(nullptr);
  Fl_Box probe(0, 0, 1, 1);
  Fl_Group::current(current);
  chooser.add_extra(&probe);
  Fl_Window* const window = probe.window();
  chooser.add_extra(nullptr);
  return window;
}

bool IsHostFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The name field and the OK button, taken over from the chooser: its own
// handling completes names while the user types (scrambling a typed path),
// resolves a relative name against the process's current folder instead of
// the folder shown, and refuses a missing file in the open dialog. Here the
// field is plain text until Enter or OK: a folder is shown, any other name
// is the answer as typed (absolute, or relative to the folder shown).
struct TypedAnswer {
  Fl_File_Chooser* chooser = nullptr;
  Fl_File_Input* name = nullptr;
  Fl_Return_Button* ok = nullptr;
  std::optional<std::string> chosen;  // host path

  void Accept() {
    const char* home = std::getenv("HOME");
    const char* folder = chooser->directory();
    const std::string path =
        ResolveTypedName(folder ? folder : "", name->value(), home ? home : "");
    if (path.empty()) return;
    if (IsHostFolder(path)) {
      chooser->directory(path.c_str());
      UpdateOk();
      return;
    }
    chosen = path;
    chooser->hide();
  }
  void UpdateOk() {
    if (name->size() > 0)
      ok->activate();
    else
      ok->deactivate();
  }

  static void NameChanged(Fl_Widget*, void* data) {
    auto& answer = *static_cast<TypedAnswer*>(data);
    const bool enter = Fl::event() == FL_KEYBOARD &&
                       (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter);
    if (enter) {
      answer.Accept();
      return;
    }
    // A click on a folder of the field's path bar shows that folder.
    if (Fl::event() == FL_RELEASE && IsHostFolder(answer.name->value()))
      answer.chooser->directory(answer.name->value());
    answer.UpdateOk();
  }
  static void OkPressed(Fl_Widget*, void* data) { static_cast<TypedAnswer*>(data)->Accept(); }

  // False when the chooser's widgets are not where they are expected.
  bool TakeOver(Fl_File_Chooser& c, Fl_Window* window) {
    chooser = &c;
    if (!window) return false;
    name = FindWidget<Fl_File_Input>(*window);
    ok = FindWidget<Fl_Return_Button>(*window);
    if (!name || !ok) return false;
    name->callback(NameChanged, this);
    name->when(FL_WHEN_CHANGED | FL_WHEN_ENTER_KEY_ALWAYS);
    ok->callback(OkPressed, this);
    return true;
  }
};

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
  const std::string title =
      DisplayText(request.Title.empty() ? DefaultFileDialogTitle(request.Kind) : request.Title);
  const std::string host_dir = platform::ToHostPath(dir);
  std::optional<SettingsInConfigFolder> settings_home(std::in_place);
  Fl_File_Chooser chooser(host_dir.c_str(), filter.empty() ? nullptr : filter.c_str(),
                          request.Kind == FileDialogKind::Save ? Fl_File_Chooser::CREATE
                                                               : Fl_File_Chooser::SINGLE,
                          title.c_str());
  settings_home.reset();
  chooser.preview(0);
  chooser.ok_label(request.Kind == FileDialogKind::Save ? "Uložiť" : "Otvoriť");
  Fl_Window* const window = ChooserWindow(chooser);
  if (!filter.empty() && window) {
    if (auto* types = FindWidget<Fl_Choice>(*window))
      KeepOnlyGivenFilters(*types, ChooserFilterCount(filter));
  }
  // Without its widgets (another FLTK) the chooser keeps its own handling.
  TypedAnswer answer;
  answer.TakeOver(chooser, window);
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
  // Enter or OK gave a typed answer; a double click on a file leaves the
  // chooser's own (absolute) value; a cancel leaves neither.
  std::string chosen;
  if (answer.chosen) {
    chosen = *answer.chosen;
  } else if (chooser.count() >= 1 && chooser.value()) {
    const char* home = std::getenv("HOME");
    const char* folder = chooser.directory();
    chosen = ResolveTypedName(folder ? folder : "", chooser.value(), home ? home : "");
  } else {
    return std::nullopt;
  }
  // A chosen name the program cannot hold comes back with its unheld
  // characters marked, so that opening or writing it fails with a message
  // naming the folder instead of reaching another file.
  return platform::FromHostPath(chosen);
}

}  // namespace forms::fltk
