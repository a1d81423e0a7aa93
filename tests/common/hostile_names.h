// Names a package may give a file so that the setup writes outside the
// folder meant for it, or names no file at all: one of each trick, with the
// problem the package-path check must find in each. The staging of the
// payload must refuse every one of them too; the file each aims at is
// "victim" beside or above that folder.
#pragma once

#include <string>
#include <vector>

#include "install_rules/entry_safety.h"

namespace test_support {

struct HostileName {
  const char* name;  // the case's readable name
  std::string text;
  setup::NameProblem problem;
};

inline const std::vector<HostileName>& HostileNames() {
  using setup::NameProblem;
  static const std::vector<HostileName> kNames{
      {"Empty", "", NameProblem::NoFileName},
      {"FolderOnly", "manual\\", NameProblem::NoFileName},
      {"BackslashRoot", "\\victim", NameProblem::Absolute},
      {"SlashRoot", "/victim", NameProblem::Absolute},
      {"DriveAbsolute", "C:\\victim", NameProblem::Drive},
      {"DriveRelative", "C:victim", NameProblem::Drive},
      {"ParentFirst", "..\\victim", NameProblem::DotStep},
      {"ParentFirstBySlash", "../victim", NameProblem::DotStep},
      {"ParentInside", "manual\\..\\..\\victim", NameProblem::DotStep},
      {"ParentInsideBySlash", "manual/../../victim", NameProblem::DotStep},
      {"ParentAsFileName", "manual\\..", NameProblem::DotStep},
      {"ParentWithTrailingBlank", "manual\\.. \\victim", NameProblem::DotStep},
      {"ThreeDots", "...\\victim", NameProblem::DotStep},
      {"Dot", ".", NameProblem::DotStep},
      {"CurrentAsFileName", "manual\\.", NameProblem::DotStep},
  };
  return kNames;
}

}  // namespace test_support
