#pragma once
// The setup's staging files in the shared temporary folder: names checked to
// stay inside the folder, files created new (never opened through a link a
// stranger planted under the name), and a record of what this run created,
// so that clean-up deletes those files and nothing else.
#include <ostream>
#include <string>
#include <vector>

namespace setup {

// A plain file name: not empty, not "." or "..", and without "\", "/", ":"
// (no drive) or NUL, so that folder + name stays inside the folder whichever
// separator a reader takes.
bool IsPlainFileName(const std::string& name);

class StagingFolder {
 public:
  // folder: the staging folder as a host path in program text; a relative
  // one is taken from the current folder now, so later changes of the
  // current folder never move the staging files.
  explicit StagingFolder(const std::string& folder);

  // The folder, absolute, ending with '/'.
  const std::string& Folder() const { return folder_; }

  // The one way a staging name becomes a path: folder + name. A name that is
  // not a plain file name raises setup::EPackageError.
  std::string PathOf(const std::string& name) const;

  // Creates folder + name new and empty (never through a symbolic link, never
  // an existing file) and records it as this run's. A leftover regular file
  // of this user under the name is removed first; anything else there (a
  // link, a folder, another user's file) raises setup::EPackageError and
  // leaves it alone. Returns the path.
  std::string CreateNew(const std::string& name);

  // This run created the file and has not removed it yet.
  bool Created(const std::string& name) const;

  // Deletes a file this run created (nothing when it did not); a delete that
  // fails is written to `errors` and the file stays recorded.
  void Remove(const std::string& name, std::ostream& errors);
  // Deletes every file this run created; returns true when all are gone.
  bool RemoveAll(std::ostream& errors);

 private:
  std::string folder_;
  std::vector<std::string> created_;  // names, in the order they were made
};

}  // namespace setup
