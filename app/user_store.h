#pragma once

// Loads the settings block from the profile store, saves it back, and adds,
// selects, deletes and renames users. The block always holds exactly one
// user's data: the outgoing user is saved (or deleted) before the incoming
// one is loaded. Every operation that changes the store commits once, at
// its end, together with the user list, so the lasting store never names a
// user whose data it has deleted.
//
// The store lives in ProfileFolder(UserConfigHome()); opening it is the
// caller's: a store file that was set aside or cannot be read means the user
// list cannot be loaded.

#include <functional>
#include <string>

#include "app/app_settings.h"
#include "app/date_code.h"
#include "app/user_options.h"
#include "platform/profile_store.h"

// The folder of the program's store under a configuration folder (native).
std::string ProfileFolder(const std::string& configHome);

class UserStore {
 public:
  struct Context {
    std::string installFolder;  // the system's form, ending with '\\'
    int physicalMemoryMb = 0;
    std::function<int()> today = TodayDateCode;  // today's date code
  };

  UserStore(AppSettings& settings, ProfileStore& store, Context context);

  // The start-up read: the current user ("LastUser"), the user list
  // ("UsersList") and the machine speed, then LoadUser.
  bool LoadUserList();
  // Every value of the current user, with the defaults of what is missing;
  // also reads akg.dat and tsume.dat. Never fails.
  bool LoadUser();
  // Both write every value, going on after a failed write; true when all
  // writes and the commit succeeded.
  bool SaveUser();
  bool SaveAll();

  // False when there is no user at index; the outgoing user is saved first.
  bool SelectUser(int index);
  // False, nothing changed, when UserNameProblem refuses the name.
  bool AddUser(const std::string& name);
  // False when there is no user at index. The user's section goes; when it
  // was the current user, the one now at index (or the last) becomes current.
  bool DeleteUser(int index);
  // The current user (at index) takes the new name: the data are saved under
  // the new name first, and the old section is deleted only once that save
  // succeeded. False, nothing changed, when there is no user at index, it is
  // not the current user, the name is refused, or the save failed.
  bool RenameUser(int index, const std::string& name);
  // Deletes a user's section with everything below it; a section that cannot
  // be deleted stays, silently.
  void DeleteUserKey(const std::string& name);

  // Certificate n earned today.
  void EarnCertificate(int n);
  CalendarDate CertificateDate(int n) const;

  // The training files under the install folder's data folder; true when
  // read whole. A file that cannot be read leaves its table as it was.
  bool LoadAkgTable();
  bool LoadJosekiLessons();
  void FreeJosekiLessons();
  bool LoadTsumeTable();

 private:
  void WriteUserList(ProfileWrites& writes);
  void WriteUser(ProfileWrites& writes);
  bool Finish(const ProfileWrites& writes);
  void DeleteSectionTree(const std::string& name);
  std::string DataFile(const std::string& name) const;

  AppSettings& settings_;
  ProfileStore& store_;
  Context context_;
};
