/*
 * Runs the update from the first prompt to the final message. RunSteps unpacks the pack into a
 * work folder and then goes through the table: a row is updated only if its payload was unpacked,
 * its install folder is found and the user agrees. UpdateEdition applies payload, book patch and
 * voices under one journal and rolls them back together on failure, so one edition's failure does
 * not undo another. After the loop the work folder is removed and the final code is picked from
 * the collected results.
 */
#include "updater/update_job.h"

#include <new>
#include <vector>

#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "updater/book_patch.h"
#include "updater/change_journal.h"
#include "updater/payload.h"
#include "updater/update_codes.h"
#include "updater/update_pack.h"
#include "updater/voice_extraction.h"

namespace {

constexpr std::string_view kNotice =
    "本修正モジュールを実行する前に、他のアプリケーションが終了していることを確認してください。"_sjv
    "よろしければ、ＯＫボタンを押してください。"_sjv;
constexpr std::string_view kUpdatedFiles = "以下のファイルが更新されました"_sjv;
constexpr std::string_view kPleaseWait = "しばらくお待ちください…"_sjv;

struct EditionResult {
  std::string name;
  int code;
};

// The pack's records written into the work folder; the paths written go to
// `written` even on failure, so that they can be removed.
int Unpack(FileSystem& files, const std::string& pack, const std::string& work, std::vector<std::string>& written) {
  const auto records = ReadPack(files, pack);
  if (!records) return kUpdateUnpackFailed;
  for (const PackRecord& record : *records) {
    // ParsePack lets only plain file names through, so each path lies directly in the work folder
    // and needs no subfolder.
    const std::string path = work + Cp932ToUtf8(record.name);
    const auto out = files.OpenWrite(path);
    if (!out) return kUpdateUnpackFailed;
    // Recorded before the write, so that a file left half written is removed too.
    written.push_back(path);
    if (!out->Write(record.content.data(), record.content.size()) || !out->Close()) return kUpdateUnpackFailed;
  }
  return kUpdateDone;
}

// Removes what Unpack wrote and the work folder; false when anything stays.
bool RemoveWorkFolder(FileSystem& files, const std::string& work, const std::vector<std::string>& written) {
  bool ok = true;
  // Remove stands to the left of && so that it runs for each path; the other way round, the first
  // failure would leave the later files in place.
  for (const std::string& path : written) ok = files.Remove(path) && ok;
  return files.Remove(work) && ok;
}

// The row's steps, each after the previous succeeded; on any failure the
// whole edition is put back.
int UpdateEdition(FileSystem& files, const EditionRow& row, bool firstRow, const std::string& work,
                  const std::string& folder, int bookState, UpdString& list) {
  // One journal for each edition: RollBack below undoes this edition's steps and leaves those of
  // earlier ones alone.
  ChangeJournal journal(files);
  int code = ApplyPayload(files, work + row.payload, folder, list, journal);
  // The patch is optional: a row without one, books in another state or a patch file absent from
  // the pack skip this step without an error.
  if (code == kUpdateDone && row.bookPatch != nullptr && bookState == kBooksAt100 &&
      CheckFileExists(files, work + row.bookPatch) == kUpdateDone) {
    code = ApplyBookPatch(files, work + row.bookPatch, folder, list, row, journal);
  }
  if (code == kUpdateDone && firstRow) code = ExtractVoices(files, folder, list, journal);
  // The game trusts its clip size cache; without it, it measures the clips again.
  if (code == kUpdateDone && journal.Touched(folder + "wave/")) code = journal.Replace(folder + "wave/0cache.dat");
  if (code != kUpdateDone) journal.RollBack();
  return code;
}

// The detail of the final message: the first edition that failed, then
// every edition's result when there were several.
std::string ResultDetail(const std::vector<EditionResult>& results, int& failedCode) {
  std::string detail;
  failedCode = kUpdateDone;
  for (const EditionResult& r : results) {
    if (r.code == kUpdateDone) continue;
    detail = r.name + " (" + std::to_string(r.code) + ")";
    failedCode = r.code;
    break;
  }
  // With results A: 0 and B: 11 the detail is "B (11)", then the lines "A: 0" and "B: 11"; with a
  // single edition the first part is enough.
  if (results.size() > 1) {
    for (const EditionResult& r : results) detail += "\r\n" + r.name + ": " + std::to_string(r.code);
  }
  return detail;
}

int Finish(UpdateFront& front, int code, const std::string& detail = {}) {
  // An empty detail is passed as null, so that ShowResult leaves out its "Error:" line.
  ShowResult(front, code, detail.empty() ? nullptr : &detail);
  return code;
}

int RunSteps(UpdateSystem& system, UpdateFront& front, std::span<const EditionRow> table) {
  FileSystem& files = system.Files();
  front.ShowPrompt(std::string(kNotice), kPromptOk);
  front.SetStepMark(1, StepMark::kRunning);
  std::string program;
  if (const int code = system.ProgramFolder(program); code != kUpdateDone) return Finish(front, code);
  std::string work;
  if (!system.MakeWorkFolder(work)) return Finish(front, kUpdateWorkFolderFailed);
  std::vector<std::string> unpacked;
  const std::string pack = program + kPackName;
  if (Unpack(files, pack, work, unpacked) != kUpdateDone) {
    // The result is ignored because the unpacking failure is the one to report.
    RemoveWorkFolder(files, work, unpacked);
    return Finish(front, kUpdateUnpackFailed, Utf8ToCp932(pack));
  }
  size_t covered = 0;
  // Each comparison adds 0 or 1. The count decides whether FindEdition may ask the user for a
  // folder: it does so only when the pack covers exactly one edition.
  for (const EditionRow& row : table) covered += CheckFileExists(files, work + row.payload) == kUpdateDone;
  front.SetStepMark(1, StepMark::kDone);

  int rc = kUpdateDone;
  bool confirmed = false;
  std::vector<EditionResult> results;
  for (size_t i = 0; i < table.size(); ++i) {
    const EditionRow& row = table[i];
    if (CheckFileExists(files, work + row.payload) != kUpdateDone) continue;
    front.SetEditionName(row.displayName);
    front.SetStepMark(2, StepMark::kRunning);
    front.SetStepMark(3, StepMark::kNone);
    std::string folder;
    // An edition that is not found or not confirmed is passed over and leaves no entry in the
    // results, so it does not count as a failure.
    if (FindEdition(system, front, folder, row, covered == 1) != kUpdateDone) continue;
    if (ConfirmEdition(front, folder, row) != kUpdateDone) continue;
    confirmed = true;
    int state = kBooksAt100;
    if (row.bookPatch != nullptr) {
      const int code = CheckBookVersion(files, folder, row, state);
      // Lack of memory ends the loop, while another failed check is only reported. The state is
      // then set back to kBooksAt100, so UpdateEdition still tries the patch.
      if (code == kUpdateNoMemory) {
        rc = code;
        break;
      }
      if (code != kUpdateDone) {
        ShowResult(front, kUpdateBookVersionsDiffer);
        state = kBooksAt100;
      }
    }
    front.SetStepMark(2, StepMark::kDone);
    front.SetStepMark(3, StepMark::kRunning);
    UpdString list;
    if (list.Append(kUpdatedFiles) != 0) {
      // Leaves the loop instead of returning, so that the work folder is still removed below.
      rc = kUpdateNoMemory;
      break;
    }
    front.ShowPrompt(std::string(kPleaseWait), kPromptNoWait);
    // i == 0 means the table's first row, not the first edition found. When that row is passed
    // over, no other edition gets the voice extraction.
    const int code = UpdateEdition(files, row, i == 0, work, folder, state, list);
    front.ShowPrompt("", kPromptNoWait);
    front.SetStepMark(3, StepMark::kDone);
    results.push_back({row.displayName, code});
    // Shown on success only; after a rollback the files listed would no longer be the updated
    // ones.
    if (code == kUpdateDone) front.ShowPrompt(list.Text(), kPromptOk);
  }

  front.SetStepMark(4, StepMark::kRunning);
  const bool cleanedUp = RemoveWorkFolder(files, work, unpacked);
  int failed;
  const std::string detail = ResultDetail(results, failed);
  // The order sets which code wins: an error that broke the loop, then the first failed edition,
  // then the clean-up, then nothing confirmed. An edition that ended with 16 hides a failed
  // clean-up, and a failed clean-up (14) hides kUpdateNothingUpdated (13).
  if (rc == kUpdateDone) rc = failed;
  if (rc == kUpdateDone && !cleanedUp) rc = kUpdateCleanUpFailed;
  if (rc == kUpdateDone && !confirmed) rc = kUpdateNothingUpdated;
  return Finish(front, rc, detail);
}

}  // namespace

const char* StepMarkText(StepMark mark) {
  switch (mark) {
    case StepMark::kRunning: return "⇒"_sj;
    case StepMark::kDone: return "●"_sj;
    case StepMark::kNone: break;
  }
  return "";
}

int RunUpdate(UpdateSystem& system, UpdateFront& front, std::span<const EditionRow> table) {
  try {
    // UpdString reports lack of memory by its return value, but plain strings and vectors throw;
    // both ways end in kUpdateNoMemory.
    return RunSteps(system, front, table);
  } catch (const std::bad_alloc&) {
    return Finish(front, kUpdateNoMemory);
  }
}

void ShowResult(UpdateFront& front, int code, const std::string* detail) {
  std::string text = UpdateMessage(code);
  if (detail != nullptr) text += "\r\nError:" + *detail;
  front.ShowPrompt(text, kPromptOk);
}

int FindEdition(UpdateSystem& system, UpdateFront& front, std::string& folder, const EditionRow& row, bool onlyOne) {
  if (!system.SystemKnown()) return kUpdateUnknownSystem;
  std::string detail;
  int code = system.RegisteredFolder(row.executable, folder, detail);
  // Only kUpdateEditionNotFound repeats the question, which is also what a wrongly named file
  // gives; a right pick or Cancel ends the loop.
  while (onlyOne && code == kUpdateEditionNotFound) {
    ShowResult(front, kUpdateEditionNotFound, &detail);
    code = AskEditionFolder(front, folder, row);
  }
  return code;
}

int AskEditionFolder(UpdateFront& front, std::string& folder, const EditionRow& row) {
  const auto path = front.AskExecutable(std::string(row.displayName) + "実行ファイル"_sj, row.executable);
  if (!path) return kUpdateInterrupted;
  const size_t slash = path->rfind('/');
  if (slash == std::string::npos) return kUpdateEditionNotFound;
  std::string name = path->substr(slash + 1);
  for (char& c : name) {
    // Only ASCII letters are raised, so "Game.exe" becomes "GAME.EXE" and the row must hold its
    // name in that form.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (name != row.executableUpper) return kUpdateEditionNotFound;
  // The slash is kept, because callers join names straight onto the folder.
  folder = path->substr(0, slash + 1);
  return kUpdateDone;
}

int ConfirmEdition(UpdateFront& front, const std::string& folder, const EditionRow& row) {
  const std::string text = std::string(row.displayName) + "を "_sj + Utf8ToCp932(folder) +
                           " の下で見つけました。このフォルダのファイルを新しいファイルに置き換えますか？"_sj;
  // Any result other than OK counts as a refusal.
  return front.ShowPrompt(text, kPromptOkCancel) == kButtonOk ? kUpdateDone : kUpdateInterrupted;
}
