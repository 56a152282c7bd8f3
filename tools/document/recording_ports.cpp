/*
 * Stands in for the document's view, dialogs and engine by printing their calls as text and
 * returning scripted or fixed results. ScriptedAnswers keeps a queue for each kind of dialog: Add
 * puts a script line at the back, and a dialog takes one from the front when it runs, with cancel
 * as the usual result when none is left. The course store differs in that it prints the call and
 * also passes it on to a real store. Program text is CP932 and is converted to UTF-8 for printing,
 * while scripted text goes the other way before the program gets it.
 */
#include "tools/document/recording_ports.h"

#include "app/akg_dojo.h"
#include "app/app_settings.h"
#include "platform/text_encoding.h"
#include "record/kifu_session.h"
#include "record/kyokumen_node.h"
#include "record/sashite.h"
#include "record/sashite_node.h"
#include "tools/devkit/usi_move.h"
#include "tools/document/answer_line.h"

namespace {

std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

// Line breaks shown as "\n" so that one call stays one line.
std::string OneLine(const std::string& cp932) {
  std::string text = Utf8(cp932), out;
  for (char c : text) {
    // Carriage returns are dropped, so "a\r\nb" and "a\nb" print alike.
    if (c == '\n') out += "\\n";
    else if (c != '\r') out += c;
  }
  return out;
}

// A value that std::stoi cannot read throws, which goes up through the dialog call and ends the
// script in main.
int Number(const ScriptedAnswers::Values& values, const char* key, int fallback) {
  auto it = values.find(key);
  return it == values.end() ? fallback : std::stoi(it->second);
}

// One dialog's scripted answer: the values it gives the dialog's fields (a
// field it does not name keeps its value) and the result the dialog ends
// with, IDCANCEL when it names none.
class DialogAnswer {
 public:
  // The answer leaves the queue here, so running a dialog uses one up even if none of its keys are
  // read.
  DialogAnswer(ScriptedAnswers& answers, const char* dialog) : dialog_(dialog), values_(answers.Take(dialog)) {}

  // The field's present value is the fallback, which is how a key missing from the answer leaves
  // it unchanged.
  void Read(const char* key, int& field) const { field = Number(values_, key, field); }
  void Read(const char* key, bool& field) const { field = Number(values_, key, field) != 0; }
  void Read(const char* key, std::string& field) const {
    if (auto it = values_.find(key); it != values_.end()) field = it->second;
  }
  // Prints the dialog's end and gives its result.
  int End(std::ostream& out) const {
    // Example: "result=1" ends the dialog with IDOK. The fields have been written by then, so a
    // cancelled dialog can still hand back changed values, and it is for the caller to ignore
    // them.
    const int result = Number(values_, "result", IDCANCEL);
    out << "dialog " << dialog_ << " -> " << result << "\n";
    return result;
  }

 private:
  // Held as a bare pointer, so the name must outlive this object; the callers pass string
  // literals.
  const char* dialog_;
  ScriptedAnswers::Values values_;
};

}  // namespace

// Queues one answer under its kind, or returns false and queues nothing when the line does not
// parse. A kind without pairs still queues an empty answer, which a dialog takes as a cancel. If a
// key is repeated, the last value counts.
bool ScriptedAnswers::Add(const std::string& line) {
  std::optional<AnswerLine> parsed = ParseAnswerLine(line);
  if (!parsed) return false;
  const bool oneWord = IsOneWordAnswer(parsed->kind);
  Values values;
  for (AnswerStep& step : parsed->steps) {
    // One-word answers stay UTF-8 because they are printed and compared as they are; File converts
    // its word when it returns it. The pairs go straight into the program's CP932 fields.
    values[step.key] = oneWord ? std::move(step.value) : Utf8ToCp932(step.value);
  }
  queued_[parsed->kind].push_back(std::move(values));
  return true;
}

std::string ScriptedAnswers::Word(const std::string& kind, const char* fallback) {
  // With an empty queue Take returns an empty map, and the lookup then adds an empty "answer",
  // which selects the fallback.
  std::string word = Take(kind)["answer"];
  return word.empty() ? fallback : word;
}

ScriptedAnswers::Values ScriptedAnswers::Take(const std::string& kind) {
  // Indexing creates an empty queue for a kind not seen before, so an unscripted dialog needs no
  // special case.
  std::deque<Values>& queue = queued_[kind];
  if (queue.empty()) return {};
  // Moved out before pop_front, which destroys the element.
  Values values = std::move(queue.front());
  queue.pop_front();
  return values;
}

void RecordingView::Update(int hint) { out_ << "hint " << hint << "\n"; }

void RecordingView::SetSquareMark(int file, int rank, int type) {
  out_ << "mark " << file << " " << rank << " " << type << "\n";
}

void RecordingView::AnimateMove(const Sashite& move) { out_ << "animate " << devkit::FormatUsiMove(move) << "\n"; }

void RecordingView::AnimateUndo(const Sashite& move) { out_ << "undo " << devkit::FormatUsiMove(move) << "\n"; }

void RecordingView::ShowCommentWindow() { out_ << "comment-window\n"; }

void RecordingView::NormalOrientation() { out_ << "orientation normal\n"; }

void RecordingView::SetBlindMask(int mask) {
  blindMask_ = mask;
  out_ << "blind " << mask << "\n";
}

void RecordingView::SetStatusPane(int pane, const std::string& text) {
  out_ << "pane " << pane << " " << OneLine(text) << "\n";
}

void RecordingView::Post(int message, long wParam) { out_ << "post " << message << " " << wParam << "\n"; }

void RecordingView::StartCommentedReplay() { out_ << "replay commented\n"; }

void RecordingView::ApplyMove(const Sashite& move) {
  // USI notation is used for ordinary moves; another kind is printed by its number, as in "kind
  // 3".
  out_ << "apply " << (move.kind == kSashiteMove ? devkit::FormatUsiMove(move) : "kind " + std::to_string(move.kind))
       << " piece " << static_cast<int>(move.koma) << "\n";
}

// With `refuseGames` set the call is still printed, marked as refused, and the caller gets false.
bool RecordingView::StartGame(const std::string& bookPrefix) {
  out_ << "start-game " << bookPrefix << (refuseGames ? " -> refused" : "") << "\n";
  return !refuseGames;
}

void RecordingView::StartPrelude() { out_ << "prelude\n"; }

void RecordingView::StartGameClock() { out_ << "clock start\n"; }

void RecordingView::StopGameClock() { out_ << "clock stop\n"; }

void RecordingView::TurnBoardFor(int side) { out_ << "orientation side " << side << "\n"; }

// Returns at once: the time is printed and not waited for.
void RecordingView::TimedMessage(const std::string& caption, const std::string& text, const std::string& button,
                                 int milliseconds) {
  out_ << "timed-message " << OneLine(caption) << " | " << OneLine(text) << " | " << OneLine(button) << " "
       << milliseconds << " ms\n";
}

void RecordingView::ShowKansou(const std::string& text) { out_ << "kansou " << OneLine(text) << "\n"; }

int RecordingDialogs::MessageBox(const MessageBoxRequest& request) {
  // A box with just an OK button takes nothing from the queue, so a script need not foresee plain
  // messages. Boxes with a choice take one "question" answer.
  const bool question = request.buttons != MessageButtons::kOk;
  if (!question) {
    out_ << "message " << OneLine(request.caption) << " | " << OneLine(request.text) << "\n";
    return IDOK;
  }
  const std::string answer = answers_.Word("question", "cancel");
  out_ << "question " << OneLine(request.text) << " -> " << answer << "\n";
  if (answer == "yes") return IDYES;
  if (answer == "no") return IDNO;
  if (answer == "ok") return IDOK;
  // Reached by "cancel", which is also the fallback, and by words not listed above.
  return IDCANCEL;
}

int RecordingDialogs::MessageDlg(const std::string& caption, const std::string& text, const std::string&) {
  // The word is the number to return. It is converted after the call has been printed, so the
  // output shows the message even when the word is not a number.
  const std::string answer = answers_.Word("message", "-1");
  out_ << "messagedlg " << OneLine(caption) << " | " << OneLine(text) << " -> " << answer << "\n";
  return std::stoi(answer);
}

// Shared by the open and save dialogs, which therefore draw on one "file" queue in the order they
// are opened. The word "cancel" means no file and cannot serve as a name.
std::optional<std::string> RecordingDialogs::File(const char* kind, const FileDialogRequest& request) {
  const std::string answer = answers_.Word("file", "cancel");
  out_ << kind << " folder " << (request.folder.empty() ? "-" : Utf8(request.folder)) << " name "
       << (request.name.empty() ? "-" : Utf8(request.name)) << " filter " << OneLine(request.filter) << " -> " << answer
       << "\n";
  if (answer == "cancel") return std::nullopt;
  return Utf8ToCp932(answer);
}

std::optional<std::string> RecordingDialogs::OpenFile(const FileDialogRequest& request) {
  return File("open-file", request);
}

std::optional<std::string> RecordingDialogs::SaveFile(const FileDialogRequest& request) {
  return File("save-file", request);
}

int RecordingDialogs::RunKifuSelect(KifuSelectValues& values) {
  const DialogAnswer answer(answers_, "CKifuSelectDlg");
  answer.Read("path", values.path);
  answer.Read("check", values.check);
  return answer.End(out_);
}

// Example: with `selected` 2, "index=0 result=1" returns 0 and "result=1" alone returns 2. Without
// a result the dialog is cancelled and returns -1, whatever the index.
int RecordingDialogs::RunBranchSelect(const std::vector<std::string>& texts, int selected) {
  const DialogAnswer answer(answers_, "CBranchSelectDlg");
  out_ << "branches";
  for (const std::string& t : texts) out_ << " " << Utf8(t);
  out_ << " selected " << selected << "\n";
  int index = selected;
  answer.Read("index", index);
  return answer.End(out_) == IDOK ? index : -1;
}

int RecordingDialogs::RunSpecialSashite(int& choice) {
  const DialogAnswer answer(answers_, "CSpecialSashiteDlg");
  // Printed before the answer is read, so the output shows what the document proposed and not what
  // the script chose.
  out_ << "special proposed " << choice << "\n";
  answer.Read("kind", choice);
  return answer.End(out_);
}

int RecordingDialogs::RunUsedTime(UsedTimeValues& values) {
  const DialogAnswer answer(answers_, "CUsedTimeDlg");
  answer.Read("seconds", values.seconds);
  answer.Read("all", values.allMoves);
  return answer.End(out_);
}

// The pairs are split at blanks, so a value cannot contain one: "title=A B" fails to parse because
// "B" has no '='.
int RecordingDialogs::RunKifuInfo(KifuInfoValues& values) {
  const DialogAnswer answer(answers_, "CKifuInfoDlg");
  answer.Read("date", values.date);
  answer.Read("title", values.title);
  answer.Read("event", values.event);
  answer.Read("sente", values.sente);
  answer.Read("gote", values.gote);
  return answer.End(out_);
}

// The numbers are passed on without a range check, so a script can also hand the document values
// outside the usual ones.
int RecordingDialogs::RunOptionsSheet(OptionsSheetValues& values) {
  const DialogAnswer answer(answers_, "CSetOptionDlg");
  answer.Read("designNo", values.designNo);
  answer.Read("komaType", values.komaType);
  answer.Read("fontPoint", values.fontPoint);
  answer.Read("machineSpeed", values.machineSpeed);
  answer.Read("kifuSpeed", values.kifuSpeed);
  answer.Read("animationSpeed", values.animationSpeed);
  answer.Read("hintLevel", values.hintLevel);
  answer.Read("ktsumeHeapSize", values.ktsumeHeapSize);
  return answer.End(out_);
}

int RecordingDialogs::RunNormalGame(NormalGameValues& values) {
  const DialogAnswer answer(answers_, "CNormalGameDlg");
  out_ << "normal game";
  for (int v : values.data) out_ << " " << v;
  out_ << "\n";
  for (int i = 0; i < kNormalGameValues; ++i) {
    // The keys are the dialog's control ids in decimal, so kControlIds and `data` must keep the
    // same order. The temporary string lives until the call ends, which is long enough for its
    // c_str().
    answer.Read(std::to_string(normal_game::kControlIds[i]).c_str(), values.data[i]);
  }
  return answer.End(out_);
}

int RecordingDialogs::RunCertificateList(const AppSettings&) {
  return DialogAnswer(answers_, "CCertificateListDlg").End(out_);
}

// Takes no answer from the queue; showing a certificate ends with IDOK.
int RecordingDialogs::RunCertificate(int certificate) {
  out_ << "certificate shown " << certificate << "\n";
  return IDOK;
}

int RecordingDialogs::RunBlindDojo(BlindLevel& values) {
  const DialogAnswer answer(answers_, "CBlindDojoDlg");
  out_ << "blind levels opened " << values.opened << " last " << values.chosen << "\n";
  // The level is not checked against `opened`, so a script can choose one that is still closed.
  answer.Read("level", values.chosen);
  return answer.End(out_);
}

int RecordingDialogs::RunRankChoice(const std::string& dojoName, int& choice) {
  const DialogAnswer answer(answers_, "CRankChoiceDlg");
  out_ << "rank choice " << Utf8(dojoName) << " preset " << choice << "\n";
  answer.Read("choice", choice);
  return answer.End(out_);
}

int RecordingDialogs::RunAkgDojo(const std::string& dojoName, const AkgDojoTexts& texts) {
  // The texts are printed before the answer is taken, so the challenge appears above its "dialog"
  // line.
  out_ << "challenge " << Utf8(dojoName) << " | " << OneLine(texts.rank) << " | " << Utf8(texts.recent) << " | "
       << OneLine(texts.conditions) << " | " << OneLine(texts.comment) << "\n";
  return DialogAnswer(answers_, "CAkgDojoDlg").End(out_);
}

int RecordingDialogs::RunSenkeiSelect(int& strategy, int& timeMode) {
  const DialogAnswer answer(answers_, "CSenkeiSelectDlg");
  answer.Read("strategy", strategy);
  answer.Read("time", timeMode);
  return answer.End(out_);
}

int RecordingDialogs::RunJosekiDojo(JosekiDojoValues& values) {
  const DialogAnswer answer(answers_, "CJosekiDojoDlg");
  // Shows the side the document preset; the answer may change it below.
  out_ << "panel board " << OneLine(values.caption) << " side " << values.side << "\n";
  answer.Read("lesson", values.lesson);
  answer.Read("level", values.level);
  answer.Read("side", values.side);
  answer.Read("replay", values.replay);
  return answer.End(out_);
}

int RecordingDialogs::RunJosekiSummary(const JosekiSummaryValues& values) {
  out_ << "summary " << OneLine(values.caption) << " | " << OneLine(values.text) << "\n";
  return DialogAnswer(answers_, "CJosekiSummaryDlg").End(out_);
}

int RecordingDialogs::RunKifuAnalysis(AnalysisSetting& values, int length) {
  const DialogAnswer answer(answers_, "CKifuAnalysisDlg");
  // The printed range is data[1] to data[2], the values that the keys "first" and "last" set. The
  // key "range" sets data[0].
  out_ << "analysis dialog length " << length << " range " << values.data[1] << "-" << values.data[2] << "\n";
  // The names match `data` by position, so a change in the order of AnalysisSetting has to be made
  // here too.
  const char* keys[kAnalysisValues] = {"range", "first", "last", "seconds", "comment", "insert"};
  for (int i = 0; i < kAnalysisValues; ++i) answer.Read(keys[i], values.data[i]);
  return answer.End(out_);
}

// Printed first and then passed to the real store, so whatever the store prints in turn comes
// after this line.
void RecordingCourseStore::EarnCertificate(int n) {
  out_ << "certificate earned " << n << "\n";
  store_.EarnCertificate(n);
}

bool RecordingCourseStore::SaveAll() {
  out_ << "save-all\n";
  return store_.SaveAll();
}

bool RecordingCourseStore::LoadJosekiLessons() {
  // Here the real store goes first, because the line reports its result.
  const bool read = store_.LoadJosekiLessons();
  out_ << "lessons " << (read ? "read" : "unreadable") << "\n";
  return read;
}

void RecordingCourseStore::FreeJosekiLessons() {
  out_ << "lessons freed\n";
  store_.FreeJosekiLessons();
}

// Starts no engine: the arguments are printed and the result is fixed at 1.
int RecordingEngine::GameInit(const char* installFolder, const char* bookPrefix, int handicap, int gameType,
                              int engineFlag, int refuseIfOpen) {
  out_ << "engine init " << Utf8(installFolder) << " book " << bookPrefix << " " << handicap << " " << gameType << " "
       << engineFlag << " " << refuseIfOpen << "\n";
  return 1;
}

int RecordingEngine::GameExit() {
  out_ << "engine exit\n";
  return 1;
}

int RecordingEngine::Stop() {
  // The `stop` command of a script sets this result.
  out_ << "engine stop -> " << stopped << "\n";
  return stopped;
}

int RecordingEngine::SakiyomiStop() {
  out_ << "engine sakiyomi-stop\n";
  return 1;
}

int RecordingEngine::TsumeStop() {
  out_ << "engine tsume-stop\n";
  return 1;
}

// Computes no hint. The output records whether a session was passed, and a null one is accepted.
int RecordingEngine::Hint(KifuSession* session, int thinkTime, int tesuu) {
  out_ << "engine hint " << thinkTime << " ply " << tesuu << " " << (session != nullptr ? "session" : "-") << "\n";
  return 1;
}

// Plays the scripted mate line into the session's record in place of a search. Unlike Hint it
// reads the session at once, so that must not be null. The result is 1 with or without a line.
int RecordingEngine::KTsume(KifuSession* session, int side, int flag, int heapMb, int thinkTime) {
  out_ << "engine ktsume attacker " << side << " to move " << session->kyokumen.teban << " flag " << flag << " heap "
       << heapMb << " time " << thinkTime << "\n";
  for (const std::string& usi : mateLine) {
    // Read again on every pass, because the move just added has lengthened the main line. The next
    // one is thus parsed against the position that move led to.
    const int ply = session->kifu.MainLineTesuu();
    Sashite move;
    // A move that does not parse ends the line; the moves before it stay in the record.
    if (!devkit::ParseUsiMove(session->kifu.SashiteAt(ply)->to->kyokumen, usi, move)) break;
    session->kifu.AddSashite(ply, move, 0, nullptr, -1, nullptr);
  }
  // Emptied even after an early end, so a later search adds nothing unless the script gives a new
  // line.
  mateLine.clear();
  return 1;
}
