#pragma once
// The setup program built headless in a temporary folder of the test's own:
// a prefix for the Windows side (drive C) opened by the platform, the
// program's folder, the current folder, and a staging folder C:\tmp\ that
// stands for the system's temporary path. The drive sizes can be stubbed.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forms/application.h"
#include "forms/headless.h"
#include "packbuilder/package_builder.h"
#include "platform/cp1250.h"
#include "platform/files.h"
#include "setup/archive/power_arc_modules.h"
#include "setup/wizard/setup_forms.h"
#include "setup/session/wizard_system.h"
#include "setup/wizard/wizard_window.h"

namespace setup::testing {

// The platform's Windows side over the test's prefix, with the temporary
// path and the drive space answered by the test.
class TestSystem : public WizardSystem {
 public:
  explicit TestSystem(const std::string& prefix) : WizardSystem(files_), files_(prefix) {}
  std::string temp_path = "C:\\tmp\\";
  std::optional<platform::DiskSpace> space;

  std::string TempPath() const override { return temp_path; }
  platform::DiskSpace DiskSpace(const std::string& windows_path) const override {
    return space ? *space : WizardSystem::DiskSpace(windows_path);
  }

 private:
  platform::WindowsFileSystem files_;
};

// Folders of one test, removed at the end; the current folder is the work
// folder while the test runs.
class WizardFolders {
 public:
  // The prefix folder's name below the test's folder (a path of UTF-8 host
  // names).
  explicit WizardFolders(const std::string& prefix_name = "prefix") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "setup_wizard_test_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root = pattern + "/";
    prefix = root + prefix_name + "/";
    program = root + "program/";
    work = root + "work/";
    for (const auto& f : {prefix, program, work, prefix + "drive_c/tmp/"})
      std::filesystem::create_directories(f);
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(work);
  }
  ~WizardFolders() {
    std::error_code ignored;
    std::filesystem::current_path(old_dir_, ignored);
    std::filesystem::remove_all(root, ignored);
  }
  // Host folder of C:\tmp\, the staging folder.
  std::string Staging() const { return prefix + "drive_c/tmp/"; }
  std::vector<std::string> StagedFiles() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Staging()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root, prefix, program, work;

 private:
  std::filesystem::path old_dir_;
};

// A package of a licence and three files; its payload is kPayloadSize bytes.
inline packbuilder::PackageInput SamplePackage(PayloadMethod method) {
  packbuilder::PackageInput in;
  in.method = method;
  in.image = std::string("\x7F" "ELF") + std::string(2000, 'i');
  in.licence = platform::W("Licenčná zmluva\r\nPoužívanie na vlastné riziko.\r\n");
  in.program_files = {{"tivra.exe", std::string(30000, 't') + "end"},
                     {"manual\\manual.html", "<html>manuál</html>"},
                     {"lang.ini", "[Lang]\r\nType=1\r\n"}};
  in.settings.MenoTitul = "TIVRA 1.0";
  in.settings.NText = platform::W("Generátor čísel pre číselné lotérie");
  in.settings.DefDir = "TIVRA 1.0\\";
  in.settings.Lic = "licencia";
  in.settings.Task18 = "0";
  return in;
}

struct SetupProgram {
  // The program file: the setup file in the program folder (Embedded) or a
  // bare program beside the side files in the work folder (SideFiles).
  SetupProgram(WizardFolders& folders, const std::string& exe_path)
      : system(folders.prefix),
        backend(new forms::HeadlessBackend),
        app(std::unique_ptr<forms::Backend>(backend), exe_path),
        forms(CreateSetupForms(app, system, registry)) {}

  TForm1& Wizard() { return forms.Form1; }
  void Start() { app.Run(); }

  TestSystem system;
  ModuleRegistry registry;
  forms::HeadlessBackend* backend;  // owned by app
  forms::Application app;
  SetupForms forms;
};

// Writes the package in the form asked for and returns the program file's path.
inline std::string WritePackage(const WizardFolders& folders, const packbuilder::PackageInput& in,
                                PackageSource source) {
  if (source == PackageSource::Embedded) {
    packbuilder::WriteEmbedded(in, folders.program + "setup");
    return folders.program + "setup";
  }
  packbuilder::WriteSideFiles(in, folders.work);
  platform::WriteFileBytes(folders.work + "setup", in.image);
  return folders.work + "setup";
}

}  // namespace setup::testing
