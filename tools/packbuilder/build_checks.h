#pragma once
// What the builder refuses before it writes anything: every package that
// `makesetup --verify` or the setup would refuse, with the reason.
#include <string>

#include "packbuilder/package_builder.h"

namespace packbuilder {

enum class PackageForm { Embedded, SideFiles };

// A package path as the author wrote it, with '/' taken as the folder
// separator '\' that the setup splits paths at.
std::string PackagePathFromAuthor(std::string path);

// Raises EAuthorInput naming the first thing of `input` that --verify or the
// setup would refuse: an entry path or a shortcut name leaving its folder (the
// setup's own name checks), a file name longer than the setup keeps, a
// payload name that is no plain file name, a default folder or [TMP] name
// with a drive, a root or a dot step, a control character in a
// configuration value, counts beyond the setup's bounds, and a stored
// embedded package whose payload is not named "data.cab".
void CheckPackageInput(const PackageInput& input, PackageForm form);

}  // namespace packbuilder
