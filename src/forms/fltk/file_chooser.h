#pragma once
// The save and open dialogs on FLTK's file chooser.
#include <optional>
#include <string>
#include <vector>

#include "forms/dialogs.h"

namespace forms::fltk {

class Desktop;

}  // namespace forms::fltk

class Fl_Menu_;

namespace forms::fltk {

// Runs the chooser modally: the chosen path, or nothing when cancelled.
// Paths (starting folder, proposed name, result) are host paths as the
// program's bytes, passed through unchanged like every other path; the title
// and the filter descriptions are Windows-1250 texts.
std::optional<std::string> RunFileChooser(Desktop& desktop, const FileDialogRequest& request);

// Sets the chooser's own texts (FLTK's globals, the alerts' buttons among
// them) to the programs' Slovak ones.
void UseSlovakLabels();

// The host path a name typed into the chooser stands for: absolute as typed,
// "~" or "~/..." below `home`, anything else relative to `folder` (the folder
// the chooser shows; "/" when it shows none). Empty for an empty name.
std::string ResolveTypedName(const std::string& folder, const std::string& typed,
                             const std::string& home);

// The chooser's type list after FLTK filled it from a filter of `given`
// entries: FLTK appends its own entries ("all files" when no given entry
// shows every file, and "custom filter") after the given ones. Those are
// removed by position, so a given entry that reads like one of FLTK's stays;
// the first given entry is the one selected.
void KeepOnlyGivenFilters(Fl_Menu_& types, int given);

// The texts of a menu's entries, in order.
std::vector<std::string> MenuEntries(const Fl_Menu_& menu);

}  // namespace forms::fltk
