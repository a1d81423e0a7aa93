#pragma once
// One run of the setup with no window: the start checks, the staging in the
// temporary folder, the package's integrity, the configuration, the working
// payload and its licence, the target and space plan, the installation and
// the clean-up. The wizard (TForm1) drives it and shows its steps on panels;
// `setup --silent` drives it and writes its steps to standard error. Both
// get the same rules, the same texts (setup_texts.h) and the same exit
// statuses.
//
// A step that ends the setup with a message of its own raises ESetupEnded;
// a stop asked for through a progress callback raises SetupStopped; any
// other failure is the language's failure message (FailureMessage). Every
// way out runs CleanUp.
#include <optional>
#include <ostream>
#include <string>

#include "platform/windows_paths.h"
#include "setup/archive/power_arc_modules.h"
#include "setup/install/installer.h"
#include "setup/package/package_config.h"
#include "setup/package/package_range_reader.h"
#include "setup/package/payload_method.h"
#include "setup/package/staging_folder.h"
#include "setup/pipeline/payload_pipeline.h"
#include "setup/session/space_plan.h"
#include "setup/session/staging_lock.h"
#include "setup/texts/setup_texts.h"
#include "setup/session/wizard_system.h"

namespace setup {

// Why the start checks refused the package.
enum class StartCheck { Passed, ShortSideConfig, NoMarks };

class SetupSession {
 public:
  SetupSession(WizardSystem& system, const ModuleRegistry& registry, std::string setup_path);
  SetupSession(const SetupSession&) = delete;
  SetupSession& operator=(const SetupSession&) = delete;

  // ---- start ----
  // The package beside the program (side files) or inside it (trailer
  // marks). Reads only; nothing is created.
  StartCheck CheckPackage();
  // The text of a refused start check in the session's language.
  std::string StartProblem(StartCheck check) const;
  // Chooses TempDir, takes it for this run, stages the configuration
  // (Embedded), checks the container against the integrity key, and only
  // then makes the Windows side's prefix, so that a refused package leaves
  // nothing. ESetupEnded: no temporary folder (failed), the temporary folder
  // in use by another setup or a damaged package (refused).
  void Stage();
  // Records the current folder as StartDir (and its host path).
  void RecordStartFolder();

  // ---- after "Yes" ----
  // Reads the configuration; on_entry reports each entry read. ESetupEnded
  // (failed, the table's installation-failed text) when no configuration is
  // found.
  void ReadConfiguration(const EntryReadFn& on_entry = {});
  // The working payload by method and form.
  void PreparePayload(const PayloadProgress& progress = {});
  // The licence text, with the start folder current again.
  std::string Licence();

  // ---- target, space, installation ----
  // The space rule of a variant over a drive's space.
  SpacePlan PlanSpace(InstallTarget variant, const platform::DiskSpace& space) const;
  // The drive space of the file system that holds a Windows path; both -1
  // when it cannot be queried.
  platform::DiskSpace DriveSpace(const std::string& windows_path) const;
  // TargetRoot of the default-location variant, ending in "\": "C:\" + DefDir
  // (made one level deep when missing; deeper levels are the installer's),
  // or shown_folder when the package has no DefDir.
  std::string PrepareDefaultTarget(const std::string& shown_folder);
  // Runs the installer: target and created_dir as the variant has them.
  void Install(InstallTarget variant, const std::string& target, const std::string& created_dir,
               const platform::DiskSpace& space, const EnvironmentLookup& environment,
               InstallProgress& progress);

  // ---- clean-up ----
  // Removes every staging file this run made (a file that cannot be deleted
  // is named on `errors`); true when none is left. Safe to call again.
  bool CleanUp(std::ostream& errors);

  // The texts of LanguageCode.
  const SetupTexts& Texts() const { return TextsFor(LanguageCode); }
  // The language the package itself asks for (TextLanguage with
  // LanguageCode), once its configuration is staged.
  std::string PackageLanguage();
  WizardSystem& System() const { return system_; }
  platform::WindowsFileSystem& Files() const { return system_.Files(); }
  // Where the package and the staging files are.
  PayloadPlace Place();

  // State of the run.
  PackageSource Source = PackageSource::Embedded;
  bool MarksValid = false;
  std::optional<PayloadMethod> TrailerMethod;
  PackageRange Range;
  std::string TempDir;         // Windows path ending in "\" (or empty)
  std::string StartDir;        // Windows path of the current folder at start
  std::string StartHostDir;    // the same folder as a host path (see CurrentFolder)
  std::string StartDirProblem;  // why StartDir is empty
  std::string LanguageCode;    // "1", "2", "3" or empty
  PackageConfig Config;        // after ReadConfiguration
  std::string WorkingPayload;  // host path, after PreparePayload

 private:
  void ChooseTempDir();

  WizardSystem& system_;
  const ModuleRegistry& registry_;
  std::string setup_path_;
  StagingLock lock_;
  // The staging folder, made when TempDir is chosen; it knows which files
  // this run created.
  std::optional<StagingFolder> staging_;
};

// A folder with its trailing "\".
std::string WithBackslash(const std::string& folder);

}  // namespace setup
