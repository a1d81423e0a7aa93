/*
 * Moves the payload from the setup package to a working payload file on disk. StageAtStart creates
 * the staging files, reads the range and copies the configuration. PrepareWorkingPayload takes
 * that range, chooses the working path and decodes according to the configuration's method.
 * ExtractLicence then reads the licence text from the working payload. Every staging file passes
 * through the PayloadPlace's StagingFolder, which must be set. Progress callbacks receive an
 * activity together with a percentage.
 */
#include "setup/pipeline/payload_pipeline.h"

#include <iostream>
#include <stdexcept>

#include "platform/files.h"
#include "platform/stream.h"
#include "setup/archive/decompress_power_arc_file.h"
#include "setup/package/lzrw1kh_payload.h"
#include "setup/package/package_errors.h"
#include "setup/package/package_staging.h"
#include "setup/package/package_trailer.h"
#include "setup/package/payload_cut.h"

namespace setup {

namespace {

StagingFolder& Staging(const PayloadPlace& place) {
  // A missing staging folder raises std::logic_error before any file is touched.
  if (!place.staging) throw std::logic_error("No staging folder");
  return *place.staging;
}

std::string Staged(const PayloadPlace& place, const std::string& name) {
  return Staging(place).PathOf(name);
}

// A staging file this run has made already stays; any other is made new.
std::string CreateOnce(const PayloadPlace& place, const std::string& name) {
  StagingFolder& staging = Staging(place);
  // Reusing the path stops CreateNew from deleting and recreating empty a file this run already
  // made, such as the container created at start.
  return staging.Created(name) ? staging.PathOf(name) : staging.CreateNew(name);
}

void Report(const PayloadProgress& progress, PayloadActivity activity, int percent) {
  if (progress) progress(activity, percent);
}

// Container staging into "data.cab.datt". Start-up makes that file only for
// the trailer digits "0" and "2"; a package whose method comes from the
// configuration alone gets it made here.
std::string StageContainerCopy(const PayloadPlace& place, const PackageRange& range,
                               const PayloadProgress& progress) {
  const std::string target = CreateOnce(place, kStagedContainerName);
  // Each copied block is reported as ContainerStaging.
  StageContainer(place.setup_path, range.X, range.Y, target, [&](int percent) {
    Report(progress, PayloadActivity::ContainerStaging, percent);
  });
  return target;
}

void DecodePowerArc(const ModuleRegistry& registry, const std::string& source,
                    const std::string& output, const PackageConfig& config,
                    const PayloadProgress& progress) {
  DecompressPowerArcFile(registry, source, output, [&](int64_t total) {
    // The decoder reports total decoded bytes, which are scaled against the configuration's
    // PayloadSize.
    Report(progress, PayloadActivity::Decompression, DecodedPercent(total, config.PayloadSize));
  });
}

}  // namespace

int DecodedPercent(int64_t decoded, int64_t payload_size) {
  // An unknown size or nothing decoded gives 0. Decoding at or past the size is clamped to 100;
  // for example, 1500 decoded of 1000 gives 100.
  if (payload_size <= 0 || decoded <= 0) return 0;
  if (decoded >= payload_size) return 100;
  return ProgressPercent(decoded, payload_size);
}

PackageRange StageAtStart(const PayloadPlace& place, std::optional<PayloadMethod> trailer_method) {
  // Created first because StageConfiguration opens its target for writing without creating it.
  const std::string config = Staging(place).CreateNew(kStagedConfigName);
  // An unset method compares unequal to both values, so only trailer digits '0' and '2' create the
  // container here.
  if (trailer_method == PayloadMethod::Stored || trailer_method == PayloadMethod::PowerArc)
    Staging(place).CreateNew(kStagedContainerName);
  const PackageRange range = ReadPackageRange(place.setup_path);
  StageConfiguration(place.setup_path, range, config);
  return range;
}

std::string WorkingPayloadPath(const PayloadPlace& place, const PackageConfig& config) {
  // Decoded methods write Meno + ".dat" in staging. Stored in the Embedded form uses the staged
  // container itself. Stored in the SideFiles form reads Meno in the start folder as it stands.
  if (config.payload_method != PayloadMethod::Stored) return Staged(place, config.Meno + ".dat");
  if (place.source == PackageSource::Embedded) return Staged(place, kStagedContainerName);
  return platform::IncludeTrailingDelimiter(place.start_dir) + config.Meno;
}

std::string PrepareWorkingPayload(const PayloadPlace& place, const PackageRange& range,
                                  const PackageConfig& config, const TBigIniFile& ini,
                                  const ModuleRegistry& registry,
                                  const PayloadProgress& progress) {
  // Meno is checked here because the side path below joins it to the folder without going through
  // PathOf.
  if (!IsPlainFileName(config.Meno))
    throw EPackageError("The payload name \"" + config.Meno + "\" is not a plain file name");
  const bool embedded = place.source == PackageSource::Embedded;
  const std::string working = WorkingPayloadPath(place, config);
  // The decoders write the working payload into a file made new here.
  if (config.payload_method != PayloadMethod::Stored) CreateOnce(place, config.Meno + ".dat");
  const std::string side_payload = platform::IncludeTrailingDelimiter(place.start_dir) + config.Meno;
  switch (config.payload_method) {
    case PayloadMethod::Stored:
      // Without valid marks or outside the Embedded form, nothing is copied for Stored.
      if (embedded && place.marks_valid) StageContainerCopy(place, range, progress);
      break;
    case PayloadMethod::Lzrw1Blocks: {
      const auto on_block = [&](int percent) {
        Report(progress, PayloadActivity::Decompression, percent);
      };
      if (embedded) {
        platform::TFileStream source(place.setup_path, platform::FileMode::OpenRead);
        platform::TFileStream output(working, platform::FileMode::Create);
        // X and Y bound the compressed data inside the setup file.
        DecompressLzrw1Embedded(ini, source, range.X, range.Y, output, on_block);
      } else {
        platform::TFileStream source(side_payload, platform::FileMode::OpenRead);
        platform::TFileStream output(working, platform::FileMode::Create);
        DecompressLzrw1SideFile(ini, source, output, on_block);
      }
      break;
    }
    case PayloadMethod::PowerArc:
      if (embedded) {
        // The container path is fixed even when no copy is made; with invalid marks the decoder
        // reads that file as it stands.
        const std::string container = Staged(place, kStagedContainerName);
        try {
          if (place.marks_valid) StageContainerCopy(place, range, progress);
          DecodePowerArc(registry, container, working, config, progress);
        } catch (...) {
          Staging(place).Remove(kStagedContainerName, std::cerr);
          throw;
        }
        Staging(place).Remove(kStagedContainerName, std::cerr);
      } else {
        // The SideFiles form decodes straight from Meno in the start folder, with no staging copy.
        DecodePowerArc(registry, side_payload, working, config, progress);
      }
      break;
  }
  // This path is what ExtractLicence later reads from.
  return working;
}

std::string ExtractLicence(const PayloadPlace& place, const std::string& working_payload,
                           const PackageConfig& config) {
  // With no entries there is no first AdrZac, so the text is empty and no file is made.
  if (config.entries.empty()) return {};
  StagingFolder& staging = Staging(place);
  // Made new in staging; ExtractLicenceToFile then opens it with Create.
  const std::string licence_file = staging.CreateNew(kLicenceFileName);
  try {
    ExtractLicenceToFile(working_payload, config.entries.front().AdrZac, licence_file);
    // The text is read back before the file is removed. On any failure the file is also removed
    // before rethrowing.
    std::string text = platform::ReadFileBytes(licence_file);
    staging.Remove(kLicenceFileName, std::cerr);
    return text;
  } catch (...) {
    staging.Remove(kLicenceFileName, std::cerr);
    throw;
  }
}

}  // namespace setup
