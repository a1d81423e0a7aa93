#pragma once
// FLTK 1.3 keeps settings of its own (its options, the file chooser's
// preview switch and favourites) in $HOME/.fltk/, a folder outside the
// user's configuration folder. FLTK reads HOME only when such settings are
// first opened; while one of these objects lives, HOME names the "fltk"
// folder of the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config), so the settings land in $XDG_CONFIG_HOME/fltk/.fltk/.
#include <string>

namespace forms::fltk {

class SettingsInConfigFolder {
 public:
  SettingsInConfigFolder();
  ~SettingsInConfigFolder();
  SettingsInConfigFolder(const SettingsInConfigFolder&) = delete;
  SettingsInConfigFolder& operator=(const SettingsInConfigFolder&) = delete;

 private:
  std::string home_;  // HOME as it was; empty when it was not changed
};

// Reads FLTK's options once with HOME pointed as above, so that FLTK's first
// read, which writes the options file when it lacks them, writes there.
void ReadFltkOptionsInConfigFolder();

}  // namespace forms::fltk
