// Opening and saving records, and the save question before a new game.
#include "app/mode_word.h"
#include "app/update_hint.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "record/kifu_format.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

using namespace mode_word;

namespace {

// Each filter is a label and a pattern, both closed by a bar, so the pieces can be joined in
// either order. The whole list needs one more bar at its end.
constexpr const char* kKifFilter = "分岐棋譜形式(*.bkf;*.kif)|*.bkf;*.kif|"_sj;
constexpr const char* kCsaFilter = "ＣＳＡ形式(*.csa)|*.csa|"_sj;
constexpr const char* kReadOnlyFilters = "翠嶺将棋(Ver1)形式(*.vls)|*.vls|全ての棋譜形式(*.*)|*.*||"_sj;
constexpr const char* kCannotSave =
    "指定された拡張子で保存することはできません。\n必ず、kif/csa のどちらかの拡張子を指定してください。"_sj;
constexpr const char* kOnlyWhenViewing = "棋譜を読み込めるのは、棋譜鑑賞/編集状態時のみです"_sj;

// The path up to its last backslash: with it, or without it; nothing when
// the path has none.
std::optional<std::string> FolderOf(const std::string& path, bool withSeparator) {
  const size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return std::nullopt;
  // For "C:\a\b.kif" this gives "C:\a\" with the separator and "C:\a" without it.
  return path.substr(0, withSeparator ? slash + 1 : slash);
}

}  // namespace

// Puts the format used last in front, so that the dialog offers it first. The closing bar comes
// from kReadOnlyFilters.
std::string CVLSDoc::OpenFilter() const {
  return std::string(lastRecordFormat_ == kKifuFormatCsa ? kCsaFilter : kKifFilter) +
         (lastRecordFormat_ == kKifuFormatCsa ? kKifFilter : kCsaFilter) + kReadOnlyFilters;
}

// Offers only the two formats for writing. As kReadOnlyFilters is left out, the closing bar is
// added here.
std::string CVLSDoc::SaveFilter() const {
  return std::string(lastRecordFormat_ == kKifuFormatCsa ? kCsaFilter : kKifFilter) +
         (lastRecordFormat_ == kKifuFormatCsa ? kKifFilter : kCsaFilter) + "|";
}

// A format outside the range leaves the remembered one as it is. The upper limit differs by
// caller: kKifuFormatQvf after opening, kKifuFormatVls after saving.
void CVLSDoc::RememberFormat(int format, int highest) {
  if (format >= kKifuFormatBkf && format <= highest) lastRecordFormat_ = format;
}

// Needed when another record takes the place of a suspended game: OnResume would otherwise
// continue play from the end of the new record.
void CVLSDoc::ForgetSuspension() {
  if (settings_.modeWord & SUSPENDED) SetMode(settings_.modeWord & ~SUSPENDED);
}

void CVLSDoc::SetTitle(std::string title) {
  title_ = std::move(title);
  view_.ShowTitle(title_);
}

// Runs after a successful open or save: shows the bare file name as the title, clears the
// document's changed flag and lists the full path among the recent files.
void CVLSDoc::SetPathName(const std::string& path) {
  const size_t slash = path.rfind('\\');
  SetTitle(slash == std::string::npos ? path : path.substr(slash + 1));
  modified_ = false;
  view_.AddToRecentFiles(path);
}

void CVLSDoc::OnFileOpen() {
  std::optional<std::string> path = dialogs_.OpenFile({OpenFilter(), settings_.kifuFolder, "", "bkf"});
  if (path) OnOpenDocument(*path);
}

// Works only while viewing or editing, so a running game cannot lose its record. The folder, title
// and suspension change only after the load has succeeded.
bool CVLSDoc::OnOpenDocument(const std::string& path) {
  if (!IsViewingOrEditing(settings_.modeWord)) {
    Message(kOnlyWhenViewing);
    return false;
  }
  KifuFileResult result = session_->Load(path.c_str());
  if (!result.Ok()) {
    Message(
        "指定されたファイルの形式には対応していません。\nファイルが壊れているか、拡張子が間違っている可能性があります。"_sj);
    return false;
  }
  RememberFormat(result.format, kKifuFormatQvf);
  if (std::optional<std::string> folder = FolderOf(path, true)) settings_.kifuFolder = *folder;
  ForgetSuspension();
  SetPathName(path);
  Update(update_hint::kEverything);
  return true;
}

// Lets the user pick a record from an index and loads it. The check and the file name are stored
// before loading, so they are remembered even if the load fails. False stands for both a cancelled
// dialog and a failed load.
bool CVLSDoc::LoadFromIndex(const char* index, const char* checkLabel, int& check, std::string& file) {
  KifuSelectValues values{index, checkLabel, check != 0, file};
  if (dialogs_.RunKifuSelect(values) != IDOK) return false;
  check = values.check ? 1 : 0;
  file = values.path;
  return session_->Load(values.path.c_str()).Ok();
}

void CVLSDoc::OnOpenMeisakuTsume() {
  if (!IsViewingOrEditing(settings_.modeWord)) {
    Message(kOnlyWhenViewing);
    return;
  }
  KanshoRecord& k = settings_.kansho;
  if (!LoadFromIndex("edotsume.dir", "詰将棋の解答手順を消去する(&C)"_sj, k.clearkifuTsume, k.filenameTsume)) {
    return;
  }
  KifuSession& s = *session_;
  MoveSessionTo(s.kifu.GoTo(s.current, 0));
  s.kifu.SetAllSeconds(0);
  if (k.clearkifuTsume) {
    // The problem's text hangs on the root as a comment. It is copied before the moves are deleted
    // and written back at ply 0, so it stays whatever the deletion does to the root.
    const std::string problem = s.kifu.Root()->comment.Text();
    s.kifu.DeleteAllSashite();
    MoveSessionTo(s.kifu.Root());
    s.kifu.SetComment(0, problem.c_str());
  }
  // The problem becomes an untitled record, so saving asks for a name and does not overwrite the
  // collection's file.
  ResetToUntitled();
  ForgetSuspension();
  view_.NormalOrientation();
  view_.ShowCommentWindow();
  Update(update_hint::kEverything);
}

bool CVLSDoc::OnFileSave() {
  if (session_->path.IsEmpty()) return OnFileSaveAs();
  return OnSaveDocument(session_->path.Text());
}

// Returns false when the user dismisses the dialog; callers about to discard the record then stop.
bool CVLSDoc::OnFileSaveAs() {
  const std::string path = session_->path.Text();
  FileDialogRequest request{SaveFilter(), settings_.kifuFolder, "", "bkf"};
  if (std::optional<std::string> folder = FolderOf(path, false)) {
    request.folder = *folder;
    // The folder comes without its separator, so the name starts one past it: "C:\a" has 4
    // characters and "b.kif" begins at 5. A record without a path starts in the last used folder
    // with an empty name.
    request.name = path.substr(folder->size() + 1);
  }
  std::optional<std::string> chosen = dialogs_.SaveFile(request);
  return chosen && OnSaveDocument(*chosen);
}

bool CVLSDoc::OnSaveDocument(const std::string& path) {
  // Has to precede Save, which writes the session and not the text in the comment window.
  CommitComment();
  KifuFileResult result = session_->Save(path.c_str());
  // Both results come from the choice of format, so the user is told to pick another extension;
  // other failures get the general message. Either way the title and the changed flag stay as they
  // were.
  if (result.status == kKifuFileUnknownFormat || result.status == kKifuFileReadOnly) {
    Message(kCannotSave);
    return false;
  }
  if (!result.Ok()) {
    Message("棋譜を保存できませんでした。"_sj);
    return false;
  }
  RememberFormat(result.format, kKifuFormatVls);
  if (std::optional<std::string> folder = FolderOf(path, false)) settings_.kifuFolder = *folder;
  SetPathName(path);
  return true;
}

// Writes only the position on show. The record itself counts as no more saved than before, so
// SetPathName is not called and the title and changed flag stay.
void CVLSDoc::OnSavePosition() {
  FileDialogRequest request{SaveFilter(), settings_.kifuFolder, "", "bkf"};
  if (std::optional<std::string> folder = FolderOf(session_->path.Text(), true)) request.folder = *folder;
  std::optional<std::string> chosen = dialogs_.SaveFile(request);
  if (!chosen) return;
  KifuFileResult result = session_->SaveKyokumen(chosen->c_str());
  if (result.status == kKifuFileUnknownFormat || result.status == kKifuFileReadOnly) {
    Message(kCannotSave);
    return;
  }
  if (!result.Ok()) {
    Message("棋譜を保存できませんでした。"_sj);
    return;
  }
  RememberFormat(result.format, kKifuFormatVls);
  if (std::optional<std::string> folder = FolderOf(*chosen, false)) settings_.kifuFolder = *folder;
}

// Returns true when the caller may discard the record. An unchanged record, or one without moves,
// passes unasked.
bool CVLSDoc::OfferToSaveRecord() {
  if (!modified_ || session_->kifu.StartKyokumen()->NextCount() == 0) return true;
  const int answer = dialogs_.MessageDlg("棋譜保存"_sj, "現在の棋譜は消去されます。\n消去前に保存しますか。"_sj,
                                         "保存(&S)\n保存しない(&N)"_sj);
  // Answer 0 is the first button, Save. The result is then that of the save, so cancelling the
  // file dialog also stops the caller.
  return answer != 0 || OnFileSave();
}

// The game starts call this before they replace the record. Resetting the path keeps the new game
// from being saved over the old file.
bool CVLSDoc::PromptSaveRecord() {
  if (!OfferToSaveRecord()) return false;
  ResetToUntitled();
  return true;
}

// The mode is checked before the save question, so the user is not asked about a record that will
// not be replaced. OnOpenDocument checks again because OnFileOpen reaches it directly.
bool CVLSDoc::OpenDocumentFile(const std::string& path) {
  if (!IsViewingOrEditing(settings_.modeWord)) {
    Message(kOnlyWhenViewing);
    return false;
  }
  return OfferToSaveRecord() && OnOpenDocument(path);
}

// Unlike ResetToUntitled, this leaves both changed flags alone, so unsaved moves are still offered
// for saving.
void CVLSDoc::ForgetPath() {
  session_->path.Empty();
  SetTitle("無題"_sj);
}
