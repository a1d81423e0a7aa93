#include "setup/session/setup_session.h"

#include <exception>
#include <utility>

#include "platform/files.h"
#include "platform/host_path.h"
#include "setup/session/exit_status.h"
#include "setup/package/package_integrity.h"
#include "setup/package/package_staging.h"
#include "setup/package/package_trailer.h"
#include "setup/session/setup_ended.h"

namespace setup {

std::string WithBackslash(const std::string& folder) {
  return !folder.empty() && folder.back() == '\\' ? folder : folder + "\\";
}

SetupSession::SetupSession(WizardSystem& system, const ModuleRegistry& registry,
                           std::string setup_path)
    : system_(system), registry_(registry), setup_path_(std::move(setup_path)) {}

PayloadPlace SetupSession::Place() {
  PayloadPlace place;
  place.source = Source;
  place.marks_valid = MarksValid;
  place.setup_path = setup_path_;
  place.start_dir = !StartHostDir.empty() ? StartHostDir : system_.CurrentFolder().host;
  place.staging = staging_ ? &*staging_ : nullptr;
  return place;
}

StartCheck SetupSession::CheckPackage() {
  switch (CheckPackageForm(platform::ExtractFilePath(setup_path_))) {
    case PackageFormCheck::TooShort:
      return StartCheck::ShortSideConfig;
    case PackageFormCheck::SideFiles:
      Source = PackageSource::SideFiles;
      return StartCheck::Passed;
    case PackageFormCheck::Embedded:
      break;
  }
  Source = PackageSource::Embedded;
  try {
    const TrailerCheck check = CheckTrailer(setup_path_);
    MarksValid = check.marks_valid;
    TrailerMethod = check.method;
  } catch (const std::exception&) {
    MarksValid = false;
  }
  return MarksValid ? StartCheck::Passed : StartCheck::NoMarks;
}

std::string SetupSession::StartProblem(StartCheck check) const {
  switch (check) {
    case StartCheck::ShortSideConfig:
      return Texts().side_package_damaged;
    case StartCheck::NoMarks:
      return Texts().no_package;
    case StartCheck::Passed:
      break;
  }
  return {};
}

void SetupSession::ChooseTempDir() {
  std::string path = system_.TempPath();
  // A current folder without a Windows path is never the system's answer.
  const WizardSystem::StartFolder start = system_.CurrentFolder();
  std::string current = start.windows;
  if (!current.empty() && current.back() != '\\') current += '\\';
  if (!current.empty() && current == path) {
    // The system fell back to the current folder: C:\Temp instead, which
    // needs drive C.
    Files().MakePrefix();
    if (!Files().DirectoryExists("C:\\Temp") && !Files().CreateDir("C:\\Temp"))
      throw ESetupEnded(kExitFailed, Texts().no_temp_dir);
    path = "C:\\Temp\\";
  }
  TempDir = path;
  // Without a temporary path the staging files go into the current folder,
  // named absolutely from now on: the folder list moves the current folder
  // later, and the files must still be found and removed.
  staging_.emplace(TempDir.empty() ? start.host : system_.HostPath(TempDir));
}

void SetupSession::Stage() {
  ChooseTempDir();
  // Two setups staging into one folder would replace each other's files
  // under the same names: the second one stops here, having touched nothing.
  if (!lock_.Take(staging_->Folder()))
    throw ESetupEnded(kExitRefused,
                      Texts().staging_in_use + " " + platform::PathForMessage(staging_->Folder()));
  if (Source == PackageSource::Embedded) Range = StageAtStart(Place(), TrailerMethod);
  // A package with an integrity key whose container does not match it is
  // refused before the first question.
  if (CheckPackageIntegrity(Place(), Range)) {
    throw ESetupEnded(kExitRefused, TextsFor(PackageLanguage()).damaged_package);
  }
  // The Windows side's prefix is made only for a package that passed.
  Files().MakePrefix();
}

std::string SetupSession::PackageLanguage() {
  LanguageOffer offer;
  try {
    offer = ReadLanguageOffer(ConfigPath(Place()));
  } catch (const std::exception&) {
    // No configuration to ask: the chosen language or English.
  }
  return TextLanguage(LanguageCode, offer);
}

void SetupSession::RecordStartFolder() {
  // A current folder without a Windows path (named in another script) is
  // still reached through its host path; only an installation into it needs
  // the Windows path.
  const WizardSystem::StartFolder start = system_.CurrentFolder();
  StartDir = start.windows;
  StartHostDir = start.host;
  StartDirProblem = start.problem;
}

void SetupSession::ReadConfiguration(const EntryReadFn& on_entry) {
  const std::string side_config = platform::ExtractFilePath(setup_path_) + kSideConfigName;
  const bool staged_config =
      staging_ && platform::FileExists(staging_->PathOf(kStagedConfigName));
  if (!platform::FileExists(side_config) && !staged_config)
    throw ESetupEnded(kExitFailed, Texts().installation_failed);
  const TBigIniFile ini(ConfigPath(Place()));
  Config = ReadPackageConfig(ini, on_entry);
}

void SetupSession::PreparePayload(const PayloadProgress& progress) {
  const PayloadPlace place = Place();
  const TBigIniFile ini(ConfigPath(place));
  WorkingPayload = PrepareWorkingPayload(place, Range, Config, ini, registry_, progress);
}

std::string SetupSession::Licence() {
  Files().SetCurrentDir(StartDir);
  return ExtractLicence(Place(), WorkingPayload, Config);
}

SpacePlan SetupSession::PlanSpace(InstallTarget variant, const platform::DiskSpace& space) const {
  return setup::PlanSpace(Config, variant, space);
}

platform::DiskSpace SetupSession::DriveSpace(const std::string& windows_path) const {
  try {
    return system_.DiskSpace(windows_path);
  } catch (const std::exception&) {
    return {};
  }
}

std::string SetupSession::PrepareDefaultTarget(const std::string& shown_folder) {
  if (Config.DefDir.empty()) return WithBackslash(shown_folder);
  const std::string folder = "C:\\" + Config.DefDir;
  // One level; deeper missing levels are made (and logged) by the copy.
  if (!Files().DirectoryExists(folder)) Files().CreateDir(folder);
  return WithBackslash(folder);
}

void SetupSession::Install(InstallTarget variant, const std::string& target,
                           const std::string& created_dir, const platform::DiskSpace& space,
                           const EnvironmentLookup& environment, InstallProgress& progress) {
  InstallRequest request;
  request.variant = variant;
  request.target = target;
  if (variant == InstallTarget::ChosenLocation) request.created_dir = created_dir;
  request.language_code = LanguageCode;
  request.start_dir = StartDir;
  request.working_payload = WorkingPayload;
  request.space = space;
  request.environment = environment;
  Installer(Config, Files(), progress).Run(request);
}

bool SetupSession::CleanUp(std::ostream& errors) {
  // Before TempDir is chosen nothing has been staged.
  if (!staging_) return true;
  return staging_->RemoveAll(errors);
}

}  // namespace setup
