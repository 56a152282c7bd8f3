// Record analysis: a mate search at every ply of a range of the main line.
#include <algorithm>

#include "app/engine_bridge.h"
#include "app/mode_word.h"
#include "app/phrase_format.h"
#include "app/private_message.h"
#include "app/update_hint.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

using namespace analysis_value;
using namespace mode_word;

namespace {

// GameState values of a running analysis.
enum AnalysisState { kMatesFound = 22, kCurrentPly, kLastAnalysedPly, kSeconds, kComment, kInsert };

}  // namespace

// Asks for the range and options, moves to the first ply, copies the run's values into the game
// state and posts the first step. Each result then posts the next step until the last ply is
// reached.
void CVLSDoc::Analyze() {
  KifuSession& s = *session_;
  const int n = s.kifu.MainLineTesuu();
  int* v = settings_.analysis.data;
  // Fits a stored range to this record: with 40 moves, 50 to 60 becomes 40 to 40.
  v[kFirstPly] = std::clamp(v[kFirstPly], 0, n);
  v[kLastPly] = std::clamp(v[kLastPly], v[kFirstPly], n);
  AnalysisSetting values = settings_.analysis;
  const int answer = dialogs_.RunKifuAnalysis(values, n);
  // Stored before the answer is tested, so values the dialog changed are kept even on cancel. v
  // points into these settings and reads the new values from here on.
  settings_.analysis = values;
  if (answer != IDOK) return;
  const bool range = v[kRangeChoice] == 1;
  const int first = range ? std::clamp(v[kFirstPly], 0, n) : 0;
  const int last = range ? std::clamp(v[kLastPly], first, n) : n;
  MoveSessionTo(s.kifu.GoTo(s.current, first));
  Update(update_hint::kBoardAndClocks);
  SetMode(settings_.modeWord | BUSY_ANALYZE);
  GameState& g = settings_.gameState;
  g[kMatesFound] = 0;
  g[kCurrentPly] = CurrentPly();
  g[kLastAnalysedPly] = last;
  g[kSeconds] = v[kSecondsPerMove];
  g[kComment] = v[kCommentFlag];
  g[kInsert] = v[kInsertFlag];
  view_.Post(private_message::WM_ANALYSIS_STEP, 0);
}

// Searches for a mate for the side to move, on a temporary session so that the record itself is
// not handed to the search. Seconds times 100 gives 10 ms units: 5 becomes 500.
void CVLSDoc::AnalyzeStep() {
  SetMode(settings_.modeWord | BUSY_COMP | BUSY_TSUMI);
  services_.engine->GameInit(services_.installFolder.c_str(), "", 0, 0, 0, 0);
  const int attacker = session_->kyokumen.teban;
  MakeTemporarySession(attacker);
  services_.engine->KTsume(temporarySession_.get(), attacker, 0, settings_.ktsumeHeapSize,
                           settings_.gameState[kSeconds] * 100);
}

void CVLSDoc::AnalyzeResult() {
  services_.engine->GameExit();
  // Released only after GameExit, since the search was given a plain pointer to it.
  temporarySession_.reset();
  SetMode(settings_.modeWord & ~(BUSY_COMP | BUSY_TSUMI));
  GameState& g = settings_.gameState;
  // Tested before the counter moves on, so the last ply is searched too: a range of 3 to 5 makes
  // three searches.
  if (g[kCurrentPly] >= g[kLastAnalysedPly]) {
    SetMode(MODE_KANSHO);
    // The comment window shows what the analysis wrote at the last ply.
    Update(update_hint::kComment);
    SjString text;
    AppendPhrase(text, "%d 個所で詰みが発見されました"_sj, {g[kMatesFound]});
    Message(text.Text(), MessageIcon::kNone);
    return;
  }
  // Counted up even when there is no next move to go to, so the run still comes to its end.
  ++g[kCurrentPly];
  KifuSession& s = *session_;
  // Through the record's navigation, so that the move list follows.
  if (s.current->to->SelectedNext() != nullptr) MoveSessionTo(s.kifu.GoTo(s.current, CurrentPly() + 1));
  Update(update_hint::kBoardAndClocks);
  view_.Post(private_message::WM_ANALYSIS_STEP, 0);
}
