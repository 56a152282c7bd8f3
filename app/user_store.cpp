/*
 * Keeps the settings block in step with the profile store as users are selected, added, deleted
 * and renamed. A user's section is derived from currentUser at each load and save, so the order of
 * steps matters: the outgoing user's data are written before currentUser changes, and the incoming
 * user's are loaded after. ProfileWrites gathers the success of the single writes, and Finish
 * commits them. The training tables come from files in the install folder and go into the same
 * block.
 */
#include "app/user_store.h"

#include <algorithm>
#include <utility>

#include "app/mode_records.h"
#include "app/reg_key_tree.h"
#include "app/training_data.h"
#include "app/user_list.h"
#include "platform/native_path.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"

namespace {

const SectionPath kUsersSection = {"User"};

}  // namespace

std::string ProfileFolder(const std::string& configHome) {
  return configHome + "/QOR/" + Cp932ToUtf8("翠嶺将棋４ピコ②"_sj);
}

UserStore::UserStore(AppSettings& settings, ProfileStore& store, Context context)
    : settings_(settings), store_(store), context_(std::move(context)) {}

bool UserStore::LoadUserList() {
  settings_.currentUser = store_.ReadString(kUsersSection, "LastUser").value_or("");
  settings_.users = SplitUsersList(store_.ReadString(kUsersSection, "UsersList").value_or(""));
  settings_.machineSpeed = ReadInt(store_, kUsersSection, "MachineSpeed", 0);
  // currentUser must be set by now, since LoadUser takes its section from it.
  return LoadUser();
}

bool UserStore::LoadUser() {
  const SectionPath user = UserSection(settings_.currentUser);
  LoadUserOptions(store_, user, {context_.installFolder, context_.physicalMemoryMb}, settings_);
  LoadKanshoRecord(store_, user, settings_.kansho);
  LoadNormalGameRecord(store_, user, settings_.normalGame);
  LoadTaikaiRecord(store_, user, settings_.taikai);
  LoadNanabanRecord(store_, user, settings_.nanaban);
  LoadAkgDojoRecord(store_, user, settings_.akgDojo);
  LoadAkgTable();
  LoadBlindLevel(store_, user, settings_.blindLevel);
  LoadJosekiDojoRecord(store_, user, settings_.josekiDojo);
  LoadNinteiRecord(store_, user, settings_.nintei);
  LoadTsumeDojoRecord(store_, user, settings_.tsumeDojo);
  LoadTsumeTable();
  LoadDaidougiRecord(store_, user, settings_.daidougi);
  LoadAnalysisSetting(store_, user, settings_.analysis);
  // The results of the two table reads are dropped, so a missing training file does not stop a
  // user from loading.
  return true;
}

void UserStore::WriteUserList(ProfileWrites& writes) {
  writes.Text(kUsersSection, "LastUser", settings_.currentUser);
  writes.Text(kUsersSection, "UsersList", JoinUsersList(settings_.users));
  writes.Int(kUsersSection, "MachineSpeed", settings_.machineSpeed);
}

// Writes to the section of currentUser, whichever user the block's data came from. Callers must
// not change currentUser first unless the data are meant to move, as in RenameUser.
void UserStore::WriteUser(ProfileWrites& writes) {
  const SectionPath user = UserSection(settings_.currentUser);
  SaveUserOptions(writes, user, settings_);
  SaveKanshoRecord(writes, user, settings_.kansho);
  SaveNormalGameRecord(writes, user, settings_.normalGame);
  SaveTaikaiRecord(writes, user, settings_.taikai);
  SaveNanabanRecord(writes, user, settings_.nanaban);
  SaveAkgDojoRecord(writes, user, settings_.akgDojo);
  SaveBlindLevel(writes, user, settings_.blindLevel);
  SaveJosekiDojoRecord(writes, user, settings_.josekiDojo);
  SaveNinteiRecord(writes, user, settings_.nintei);
  SaveTsumeDojoRecord(writes, user, settings_.tsumeDojo);
  SaveDaidougiRecord(writes, user, settings_.daidougi);
  SaveAnalysisSetting(writes, user, settings_.analysis);
}

// Commits, also after failed writes (what did go in should last).
bool UserStore::Finish(const ProfileWrites& writes) { return store_.Commit() && writes.AllSucceeded(); }

bool UserStore::SaveUser() {
  ProfileWrites writes(store_);
  WriteUser(writes);
  return Finish(writes);
}

bool UserStore::SaveAll() {
  ProfileWrites writes(store_);
  WriteUserList(writes);
  WriteUser(writes);
  return Finish(writes);
}

bool UserStore::SelectUser(int index) {
  ProfileWrites writes(store_);
  WriteUser(writes);
  // With an index outside the list the outgoing user is still saved and committed; only the switch
  // is skipped.
  const bool exists = index >= 0 && index < static_cast<int>(settings_.users.size());
  if (exists) {
    settings_.currentUser = settings_.users[index];
    WriteUserList(writes);
  }
  const bool saved = Finish(writes);
  // Comes after the save because loading overwrites the block. It also runs when the save failed,
  // so that the block matches the new currentUser.
  if (exists) LoadUser();
  return exists && saved;
}

bool UserStore::AddUser(const std::string& name) {
  if (UserNameProblem(name, settings_.users)) return false;
  ProfileWrites writes(store_);
  WriteUser(writes);
  settings_.users.push_back(name);
  settings_.currentUser = name;
  WriteUserList(writes);
  const bool saved = Finish(writes);
  // Replaces the previous user's values in the block, with defaults wherever the new section has
  // none.
  LoadUser();
  return saved;
}

bool UserStore::DeleteUser(int index) {
  auto& users = settings_.users;
  if (index < 0 || index >= static_cast<int>(users.size())) return false;
  // A copy, because the erase below removes the element.
  const std::string name = users[index];
  users.erase(users.begin() + index);
  DeleteSectionTree(name);
  const bool wasCurrent = name == settings_.currentUser;
  // Deleting C from A, B, C at index 2 picks min(2, 1), which is B; deleting A at index 0 also
  // picks B, which has moved up. With no users left the name is empty.
  if (wasCurrent) settings_.currentUser = users.empty() ? "" : users[std::min<std::size_t>(index, users.size() - 1)];
  ProfileWrites writes(store_);
  // No WriteUser here: when the current user was deleted, the block still holds that user's data,
  // which would land in the successor's section.
  WriteUserList(writes);
  const bool saved = Finish(writes);
  if (wasCurrent) LoadUser();
  return saved;
}

bool UserStore::RenameUser(int index, const std::string& name) {
  auto& users = settings_.users;
  // WriteUser can save only the block, which holds the current user alone, so no other user can be
  // renamed here.
  if (index < 0 || index >= static_cast<int>(users.size()) || users[index] != settings_.currentUser) return false;
  // The old name is still in the list, so renaming a user to the same name is refused as a
  // duplicate.
  if (UserNameProblem(name, users)) return false;
  const std::string oldName = users[index];
  users[index] = name;
  settings_.currentUser = name;
  ProfileWrites writes(store_);
  WriteUser(writes);
  WriteUserList(writes);
  if (!Finish(writes)) {
    // Back to the old name; what went under the new one goes again.
    users[index] = oldName;
    settings_.currentUser = oldName;
    DeleteSectionTree(name);
    ProfileWrites restore(store_);
    WriteUserList(restore);
    store_.Commit();
    return false;
  }
  DeleteUserKey(oldName);
  return true;
}

// Does not commit, so that DeleteUser can commit the deletion together with the shortened list. An
// empty name leads to the "(null)" section.
void UserStore::DeleteSectionTree(const std::string& name) {
  RegKeyTree tree(UserSection(name).back(), nullptr);
  if (tree.Load(store_, kUsersSection)) tree.Delete(store_, kUsersSection);
}

void UserStore::DeleteUserKey(const std::string& name) {
  DeleteSectionTree(name);
  store_.Commit();
}

// Changes the block only; the date reaches the store with the next save. A number outside the
// range is ignored.
void UserStore::EarnCertificate(int n) {
  if (n >= 0 && n < kCertificateCount) settings_.certificateDates[n] = context_.today();
}

CalendarDate UserStore::CertificateDate(int n) const {
  return n >= 0 && n < kCertificateCount ? DateFromCode(settings_.certificateDates[n]) : CalendarDate{};
}

std::string UserStore::DataFile(const std::string& name) const {
  return NativePath(context_.installFolder + "data\\" + name);
}

bool UserStore::LoadAkgTable() {
  std::string text;
  return ReadWholeFile(DataFile("akg.dat"), text) && ReadAkgTable(text, settings_.akgDojo.table).complete;
}

bool UserStore::LoadJosekiLessons() {
  std::string text;
  // Strategy 1 reads joseki1.dat, so the strategy must be set before the call.
  ReadWholeFile(DataFile("joseki" + std::to_string(settings_.josekiDojo.strategy) + ".dat"), text);
  return ReadJosekiLessons(text, settings_.josekiDojo.lessons).complete;
}

void UserStore::FreeJosekiLessons() {
  settings_.josekiDojo.lessons.fileNames.clear();
  settings_.josekiDojo.lessons.titles.clear();
}

bool UserStore::LoadTsumeTable() {
  std::string text;
  return ReadWholeFile(DataFile("tsume.dat"), text) && ReadTsumeTable(text, settings_.tsumeDojo.table).complete;
}
