#pragma once
// The one production path from a package to its working payload, used by the
// wizard before the installation:
//   StageAtStart          (first show, Embedded form) the empty staging files
//                         and the configuration copy;
//   PrepareWorkingPayload (after "Yes") the container staged and decoded by
//                         method and form into the working payload file;
//   ExtractLicence        the licence text cut out of the working payload
//                         (the entries are the installer's, install/).
// Every step reports its progress through one callback type. Paths here are
// host paths; folders end with '/'.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "setup/archive/power_arc_modules.h"
#include "setup/package/big_ini_file.h"
#include "setup/package/package_config.h"
#include "setup/package/package_range_reader.h"
#include "setup/package/payload_method.h"
#include "setup/package/payload_place.h"
#include "setup/package/staging_folder.h"

namespace setup {

// What a progress report is about.
enum class PayloadActivity {
  ContainerStaging,  // the container copied out of the setup file
  Decompression,     // the container decoded into the working payload
};

// The one progress callback: the activity and its percentage (0..100).
using PayloadProgress = std::function<void(PayloadActivity activity, int percent)>;

inline constexpr const char* kLicenceFileName = "Licencia.txt";

// First show, Embedded form: creates TempDir + "install.dat" new and empty
// (StagingFolder::CreateNew: a leftover file of this user is replaced, a
// planted link refused), creates TempDir + "data.cab.datt" the same way when
// the trailer digit was "0" or "2", reads the range from the setup file and
// copies the configuration into "install.dat". Failures raise the readers'
// exceptions.
PackageRange StageAtStart(const PayloadPlace& place, std::optional<PayloadMethod> trailer_method);

// The working payload file for the configuration's method and the form:
// TempDir + Meno + ".dat" for the compressed methods; for Stored, the staged
// container copy TempDir + "data.cab.datt" (Embedded) or the file Meno in
// start_dir (SideFiles).
std::string WorkingPayloadPath(const PayloadPlace& place, const PackageConfig& config);

// After "Yes": prepares the working payload by method and form and returns
// its path.
//   Lzrw1Blocks  Embedded: decoded from the setup file at X; SideFiles: from
//                the file Meno; block sizes from `ini`.
//   PowerArc     Embedded: the container staged into "data.cab.datt", decoded,
//                and "data.cab.datt" deleted whether decoding worked or not;
//                SideFiles: the file Meno decoded.
//   Stored       Embedded: the container staged into "data.cab.datt";
//                SideFiles: nothing.
// Meno must be a plain file name (IsPlainFileName), else setup::EPackageError
// before anything is staged. Decoding writes TempDir + Meno + ".dat", created
// new; "data.cab.datt" is made here when start-up did not. Progress: staging
// after each 32720-byte block; LZRW1/KH by compressed bytes consumed;
// PowerArc by decoded bytes against PayloadSize. Failures raise the
// readers' and decoders' exceptions.
std::string PrepareWorkingPayload(const PayloadPlace& place, const PackageRange& range,
                                  const PackageConfig& config, const TBigIniFile& ini,
                                  const ModuleRegistry& registry,
                                  const PayloadProgress& progress = {});

// The licence text (the payload's bytes before entry 0), passed through
// TempDir + "Licencia.txt" (created new), which is deleted again. A package without
// entries has no licence text.
std::string ExtractLicence(const PayloadPlace& place, const std::string& working_payload,
                           const PackageConfig& config);

// decoded / payload_size * 100, to the nearest whole number (halves to even),
// at most 100; 0 for an empty payload.
int DecodedPercent(int64_t decoded, int64_t payload_size);

}  // namespace setup
