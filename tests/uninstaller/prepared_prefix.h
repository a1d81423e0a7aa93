#pragma once
// A prepared prefix for the uninstaller's tests: drive C with the user's
// menu and desktop folders in its registry, launcher folders of the test's
// own, an installation folder C:\T holding the log (or the log in another
// folder), and a log of every kind of name an installation makes.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/windows_paths.h"
#include "install_rules/desktop_launcher.h"
#include "temp_folder.h"
#include "uninstaller/uninstall_run.h"

namespace uninstaller::testing {

namespace stdfs = std::filesystem;

inline const std::string kHeader =
    "[FROM]\r\nProgramDate=<CREATED 1.2.2026 10:11:12  width Pakset v 1.3>\r\n"
    "ProgramName=TIVRA 1.0\r\n\r\n";

// A prefix with drive C, the user's menu and desktop folders in the registry,
// launcher folders in the test's own data and desktop folders, and an
// installation folder C:\T; the log lies at `log` (a name as Host takes it).
class Prepared {
 public:
  explicit Prepared(std::string log = "c/T/uninstall.log")
      : files_(root_.File("prefix")), log_(std::move(log)) {
    profile_ = "C:\\Users\\" + files_.UserName();
    env_ = [this](const std::string& name) -> std::optional<std::string> {
      if (name == "HOME") return root_.File("home");
      if (name == "XDG_DATA_HOME") return root_.File("data");
      if (name == "XDG_DESKTOP_DIR") return root_.File("desktop");
      if (name == "XDG_STATE_HOME") return root_.File("state");
      return std::nullopt;
    };
    stdfs::create_directories(Host("home"));
    stdfs::create_directories(Host("c/T"));
    stdfs::create_directories(stdfs::path(Host(log_)).parent_path());
  }

  // "c/..." is the prefix's drive C, "u/..." the user's profile folder; other
  // names lie in the test's folder.
  std::string Host(const std::string& name) const {
    if (name.rfind("c/", 0) == 0) return root_.File("prefix/drive_c/" + name.substr(2));
    if (name.rfind("u/", 0) == 0)
      return root_.File("prefix/drive_c/Users/" + files_.UserName() + "/" + name.substr(2));
    return root_.File(name);
  }
  // The log text with "{U}" standing for the profile and "{R}" for the
  // test folder as a Z: path.
  std::string Expand(std::string text) const {
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"{U}", profile_},
          {"{R}", files_.ToWindowsPath(root_.Path())}}) {
      for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 3, value);
    }
    return text;
  }
  std::string LogPath() const { return Host(log_); }
  // The log with its header and, unless the body has them, the closing
  // counts every setup run writes.
  void WriteLog(const std::string& body) const {
    const std::string closing = body.find("[SUM]") == std::string::npos
                                    ? "[PathCount]\r\nCount=0\r\n\r\n[SUM]\r\nAll=0\r\n\r\n"
                                    : "";
    platform::WriteFileBytes(LogPath(), kHeader + Expand(body) + closing);
  }

  // Makes the names of a case: "name" a file, "name/" a folder,
  // "name->target" a symbolic link, "app:Name=C:\file" and "desk:Name=C:\file"
  // a launcher as the setup writes it.
  void Make(const std::string& what) const {
    for (const char* kind : {"app:", "desk:"}) {
      if (what.rfind(kind, 0) != 0) continue;
      const size_t eq = what.find('=');
      const std::string name = what.substr(std::string(kind).size(), eq - std::string(kind).size());
      const std::string file = Expand(what.substr(eq + 1));
      const std::string folder = file.substr(0, file.rfind('\\') + 1);
      setup::WriteDesktopLauncher(
          std::string(kind) == "app:" ? root_.File("data/applications") : root_.File("desktop"),
          {name, files_.ToHostPath(file), files_.ToHostPath(folder), ""});
      return;
    }
    if (const size_t arrow = what.find("->"); arrow != std::string::npos) {
      const std::string link = Host(what.substr(0, arrow));
      stdfs::create_directories(stdfs::path(link).parent_path());
      stdfs::create_symlink(Host(what.substr(arrow + 2)), link);
      return;
    }
    if (what.back() == '/') {
      stdfs::create_directories(Host(what));
      return;
    }
    stdfs::create_directories(stdfs::path(Host(what)).parent_path());
    platform::WriteFileBytes(Host(what), "bytes of " + what);
  }
  bool Exists(const std::string& name) const {
    std::error_code ec;
    return stdfs::symlink_status(Host(name), ec).type() != stdfs::file_type::not_found;
  }

  UninstallContext Context(const std::string& own = "c/T/uninstaller.exe") const {
    return ContextFor(files_, LogPath(), Host(own), env_);
  }

  test_support::TempFolder root_;
  platform::WindowsFileSystem files_;
  std::string log_;
  std::string profile_;
  setup::EnvironmentLookup env_;
};


// Every kind of name an installation into C:\T (the default location, so
// no [DefDir] and no [CreateDir]) leaves: a program, a file in a folder it
// made, the uninstaller, a [TMP] name, shortcuts in the program group and on
// the desktop with their launchers.
inline const std::string kFullLog =
    "[NewPath]\r\nPath1=C:\\T\\manual\\\r\nPath2=C:\\T\\manual\\en\\\r\n\r\n"
    "[CopyPrg]\r\nPath0=C:\\T\\manual\\en\\m.html\r\nPath1=C:\\T\\tivra.exe\r\n"
    "Path2=C:\\T\\uninstaller.exe\r\n\r\n"
    "[PRF]\r\n0=\\Tivra 1.0.lnk\r\n1=\\Manual.lnk\r\n\r\n"
    "[PRFF]\r\n0=TIVRA 1.0\r\n1=TIVRA 1.0\r\n\r\n[PRFP]\r\nPC=2\r\n\r\n"
    "[PLFP]\r\nPC=1\r\n\r\n[PLF]\r\n0=\\Tivra 1.0.lnk\r\n\r\n"
    "[PRLG]\r\n0=uninstaller.lnk\r\n\r\n[PRLFF]\r\n0=TIVRA 1.0\r\n\r\n"
    "[PathCount]\r\nCount=2\r\n\r\n[SUM]\r\nAll=3\r\n\r\n[TMP]\r\n0=lang.ini\r\n1=\r\n\r\n";
inline const std::vector<std::string> kFullMade = {
    "c/T/manual/en/m.html", "c/T/tivra.exe", "c/T/uninstaller.exe", "c/T/lang.ini",
    "u/Start Menu/Programs/TIVRA 1.0/Tivra 1.0.lnk", "u/Start Menu/Programs/TIVRA 1.0/Manual.lnk",
    "u/Start Menu/Programs/TIVRA 1.0/uninstaller.lnk", "u/Desktop/Tivra 1.0.lnk",
    "app:Tivra 1.0=C:\\T\\tivra.exe", "app:Manual=C:\\T\\manual\\en\\m.html",
    "app:Odinstalovat TIVRA 1.0=C:\\T\\uninstaller.exe", "desk:Tivra 1.0=C:\\T\\tivra.exe"};
inline const std::vector<std::string> kFullGone = {
    "c/T", "u/Start Menu/Programs/TIVRA 1.0", "u/Desktop/Tivra 1.0.lnk",
    "data/applications/Tivra 1.0.desktop", "data/applications/Manual.desktop",
    "data/applications/Odinstalovat TIVRA 1.0.desktop", "desktop/Tivra 1.0.desktop"};

}  // namespace uninstaller::testing
