#pragma once
// A prepared prefix with a real installation in it: the example package
// (a manual in a folder of its own, the program, the uninstaller, shortcuts
// in the program group and on the desktop with their launchers, one [TMP]
// name) installed by the setup's own installer into C:\TIVRA 1.0\, and
// every name below the test's folder before and after.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "prepared_prefix.h"
#include "setup/install/installer.h"

namespace uninstaller::testing {

class Installed : public Prepared {
 public:
  Installed() : Prepared("c/TIVRA 1.0/uninstall.log") {
    std::filesystem::remove(Host("c/TIVRA 1.0"));  // the installation makes it
    // The user's menu and desktop folders exist, as on any desktop.
    std::filesystem::create_directories(Host("data/applications"));
    std::filesystem::create_directories(Host("desktop"));
    before_ = Everything();
  }

  // Installs the example package; tivra makes its [TMP] name later.
  void Install() {
    setup::PackageConfig config;
    config.MenoTitul = "TIVRA 1.0";
    config.Task10 = "1";
    config.Pocet = 3;
    config.entries = {{0, "manual.html", 1, 10, "manual\\"},
                      {1, "tivra.exe", 11, 20, ""},
                      {2, "uninstaller.exe", 21, 30, ""}};
    config.ProgramFiles = {{1, "Tivra 1.0"}, {0, "Manual"}};
    config.PlochaFiles = {{1, "Tivra 1.0"}};
    config.TempFiles = {{0, "lang.ini"}};
    config.PayloadSize = 30;
    const std::string payload = root_.File("payload.dat");
    // Three entries of ten bytes; the program and the uninstaller are
    // scripts, so both get launchers.
    platform::WriteFileBytes(payload, "<manual/>.#!/bin/sh\n#!/bin/ls\n");
    setup::InstallRequest request;
    request.target = "C:\\TIVRA 1.0\\";
    request.language_code = "1";
    request.start_dir = files_.ToWindowsPath(root_.Path());
    request.working_payload = payload;
    request.environment = env_;
    setup::InstallProgress progress;
    // The installer enters the start folder; the test's process goes back.
    const std::filesystem::path current = std::filesystem::current_path();
    setup::Installer(config, files_, progress).Run(request);
    std::filesystem::current_path(current);
    platform::WriteFileBytes(Host("c/TIVRA 1.0/lang.ini"), "[Lang]\r\nType=1\r\n");
    std::filesystem::remove(payload);
  }

  UninstallContext Context() const { return Prepared::Context("c/TIVRA 1.0/uninstaller.exe"); }

  // Every name below the test's folder with its content ("<folder>" for
  // folders, the target for links), the state folder of journals left out.
  std::map<std::string, std::string> Everything() const {
    std::map<std::string, std::string> all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root_.Path())) {
      const std::string name = std::filesystem::relative(e.path(), root_.Path()).string();
      if (name.rfind("state", 0) == 0) continue;
      if (e.is_symlink()) {
        all[name] = "-> " + std::filesystem::read_symlink(e.path()).string();
      } else if (e.is_directory()) {
        all[name] = "<folder>";
      } else {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        all[name] = bytes.str();
      }
    }
    return all;
  }
  // What the folder held before the installation.
  const std::map<std::string, std::string>& Before() const { return before_; }

 private:
  std::map<std::string, std::string> before_;
};

}  // namespace uninstaller::testing
