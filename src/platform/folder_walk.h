#pragma once
// A walk down host folders one name at a time, standing in each folder
// through an open handle: every step costs a few calls on that handle,
// however deep the walk already is, so a path of n names is walked in time
// proportional to n. Names are Windows names: a name that does not exist
// exactly is matched without regard to case.
#include <string>

namespace platform {

class FolderWalk {
 public:
  // Starts in a host folder (UTF-8). A folder that cannot be opened starts a
  // walk that stands nowhere: every step then takes the name as it is.
  explicit FolderWalk(const std::string& host_folder);
  ~FolderWalk();
  FolderWalk(const FolderWalk&) = delete;
  FolderWalk& operator=(const FolderWalk&) = delete;

  // The host path (UTF-8) of the entry reached.
  const std::string& HostPath() const { return host_; }
  // Whether the entry reached is a folder the walk stands in.
  bool InFolder() const { return folder_ >= 0; }

  // Steps to the entry `name` (Windows-1250) of the folder the walk stands
  // in: its exact host name when it exists, else the entry that differs only
  // in case (the first in byte order), else the exact name of a missing
  // entry. With `make`, a missing entry is made as a folder first. Returns
  // whether the entry exists (as anything) after the step.
  bool Step(const std::string& name, bool make = false);
  // Whether the last step made its folder.
  bool Made() const { return made_; }

 private:
  void Leave(int next_folder);

  std::string host_;
  int folder_ = -1;  // O_PATH handle of the folder reached, -1 when none
  bool made_ = false;
};

}  // namespace platform
