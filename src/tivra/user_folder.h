#pragma once
// Where tivra keeps the user's files: "lang.ini" and the folders "archiv" and
// "vysledky".
//
// A copy of its own (unpacked by the setup, or started from the build) keeps
// them next to the program file, as it always has. A program installed for
// everyone keeps them in the user's own folders instead, one implementation
// per host (unix/, win/):
// - Linux: a program in a shared "bin" folder (/usr/bin, /usr/local/bin, a
//   `cmake --install` prefix) or in a folder the user cannot write keeps
//   "lang.ini" in $XDG_CONFIG_HOME/tivra (else ~/.config/tivra), "archiv" and
//   "vysledky" in $XDG_DATA_HOME/tivra (else ~/.local/share/tivra).
// - Windows: a program in a folder the user cannot write (Program Files)
//   keeps "lang.ini" in %APPDATA%\tivra and "archiv" and "vysledky" in
//   %LOCALAPPDATA%\tivra (the known folders RoamingAppData and
//   LocalAppData).
#include <string>

namespace tivra {

enum class UserFiles {
  Settings,  // "lang.ini"
  Data,      // "archiv" and "vysledky"
};

// Linux: the environment values the rule reads, as the host gives them
// (UTF-8). An empty or relative XDG value counts as unset.
struct UserEnvironment {
  std::string home;
  std::string xdg_config_home;
  std::string xdg_data_home;
};

// The process's values; `home` from $HOME, else the user database.
UserEnvironment ProcessUserEnvironment();

// The folder (program text, trailing '/') for the user's files of `kind`,
// for the program file `exe_name`. `program_folder_read_only` tells whether
// the user may not write into the program's folder. Creates nothing.
std::string UserFilesFolder(const std::string& exe_name, bool program_folder_read_only,
                            UserFiles kind, const UserEnvironment& env);

// Windows: the user's known folders as program text, "" where the system
// gives none.
struct KnownUserFolders {
  std::string roaming_app_data;  // %APPDATA%
  std::string local_app_data;    // %LOCALAPPDATA%
};

// The running user's folders.
KnownUserFolders ProcessKnownUserFolders();

// The folder (program text, trailing '\\') for the user's files of `kind`.
// Creates nothing.
std::string UserFilesFolder(const std::string& exe_name, bool program_folder_read_only,
                            UserFiles kind, const KnownUserFolders& folders);

// The same for the running program: the folder's access and the user's
// folders as they are now.
std::string UserFilesFolder(const std::string& exe_name, UserFiles kind);

}  // namespace tivra
