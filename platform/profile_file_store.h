#pragma once

// The profile kept in one file, "profile.txt" in its folder, in the text form
// of platform/profile_text.h. Commit writes the whole content to a new file in
// the same folder, flushes it to the disk and renames it over the old one, so
// the file always holds one complete commit, whatever happens meanwhile.

#include <string>

#include "platform/profile_store.h"
#include "platform/profile_text.h"

enum class ProfileOpenStatus {
  kLoaded,      // the file was read
  kFirstStart,  // there was no file: the store starts empty
  kSetAside,    // the file did not parse; it was renamed aside and the store starts empty
  kUnreadable,  // the file exists but could not be read (or set aside); the store starts empty
};

class FileProfileStore : public ProfileStore {
 public:
  // folder is native; it is created by the first commit when missing.
  explicit FileProfileStore(std::string folder);

  ProfileOpenStatus Open();
  bool Commit() override;

  const std::string& FilePath() const { return filePath_; }
  // After kSetAside: where the file went and what did not parse.
  const std::string& SetAsidePath() const { return setAsidePath_; }
  const ProfileParseError& ParseError() const { return parseError_; }

 private:
  bool SetAside();

  std::string folder_;
  std::string filePath_;
  std::string setAsidePath_;
  ProfileParseError parseError_;
};

// The user's configuration folder: $XDG_CONFIG_HOME, else $HOME/.config;
// empty when neither is set.
std::string UserConfigHome();
