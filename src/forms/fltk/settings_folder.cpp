/*
 * Swaps HOME for the object's lifetime. The constructor saves it and points it at the
 * configuration folder's fltk subfolder, and the destructor puts it back.
 */
#include "forms/fltk/settings_folder.h"

#include <FL/Fl.H>

#include <cstdlib>

namespace forms::fltk {

SettingsInConfigFolder::SettingsInConfigFolder() {
  const char* home = std::getenv("HOME");
  // A missing or relative HOME leaves everything unchanged; home_ stays empty, so the destructor
  // does nothing.
  if (home == nullptr || *home != '/') return;
  home_ = home;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string folder =
      (config != nullptr && *config == '/') ? std::string(config) : home_ + "/.config";
  setenv("HOME", (folder + "/fltk").c_str(), 1);
}

SettingsInConfigFolder::~SettingsInConfigFolder() {
  if (!home_.empty()) setenv("HOME", home_.c_str(), 1);
}

void ReadFltkOptionsInConfigFolder() {
  const SettingsInConfigFolder home;
  // This read is FLTK's first opening of its settings, made while `home` is alive.
  Fl::option(Fl::OPTION_VISIBLE_FOCUS);
}

}  // namespace forms::fltk
