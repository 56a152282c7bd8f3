/*
 * Ties one record to its file, its current move and a copy of the board there. GoToStart has to
 * follow a replaced record, since current points into the graph and kyokumen does not follow it by
 * itself. A failed Load or Save returns before modified and path change.
 */
#include "record/kifu_session.h"

#include <vector>

KifuSession::KifuSession() { GoToStart(); }

void KifuSession::GoToStart() {
  current = kifu.Root();
  kyokumen = kifu.StartKyokumen()->kyokumen;
}

void KifuSession::NewGame(int handicap) {
  kifu.New(handicap);
  GoToStart();
  modified = false;
  path.Empty();
}

KifuFileResult KifuSession::Load(const char* file, bool merge, int format) {
  const KifuFileResult result = ReadKifuFile(kifu, file, format, merge);
  if (!result.Ok()) return result;
  GoToStart();
  modified = false;
  path = file;
  kifu.EnableObserver(true);
  // The refresh just done restores the earlier selection, so row 0 is selected afterwards to match
  // current.
  kifu.NotifySelect(0);
  return result;
}

KifuFileResult KifuSession::Save(const char* file, int format) {
  kifu.SortPrevLists();
  const KifuFileResult result = WriteKifuFile(kifu, nullptr, file, format);
  if (result.Ok()) {
    modified = false;
    path = file;
  }
  return result;
}

KifuFileResult KifuSession::SaveKyokumen(const char* file, int format) {
  return WriteKifuFile(kifu, &kyokumen, file, format);
}

void KifuSession::ClearComments() {
  // Starting from nullptr yields the root entry, and the walk takes in the side branches as well
  // as the main line.
  for (SashiteNode* m = kifu.NextInOrder(nullptr); m != nullptr; m = kifu.NextInOrder(m)) m->comment.Empty();
}

void KifuSession::ReplayClocks(ClockSetting& sente, ClockSetting& gote) const {
  std::vector<const SashiteNode*> line;
  // Climbs from current to the start, so the moves are gathered newest first and replayed in
  // reverse below.
  for (const SashiteNode* m = current; m != nullptr && m->from != nullptr; m = m->from->prevs.Selected()) {
    line.push_back(m);
  }
  sente.Reset();
  gote.Reset();
  for (auto m = line.rbegin(); m != line.rend(); ++m) {
    // The side to move before the move is the one whose time it used.
    ClockSetting& clock = (*m)->from->kyokumen.teban == 0 ? sente : gote;
    clock.Spend((*m)->seconds);
  }
}

bool KifuSession::Graft(const SashiteNode& other, bool select) {
  const KyokumenNode* there = other.to;
  KyokumenNode* here = current->to;
  KyokumenNode* first = here;
  bool same = true;
  while (there != nullptr && there->NextCount() > 0) {
    if (here->kyokumen.Differs(there->kyokumen)) {
      same = false;
      break;
    }
    const SashiteNode& move = *there->SelectedNext();
    SashiteNode* added = here->AddSashite(move.sashite, move.seconds, &move.info, -1, &kifu.Table(), nullptr, false);
    if (select) here->SelectNext(here->IndexOfNext(added));
    // A move without a position makes there null, which ends the loop before here is read again.
    there = move.to;
    here = added->to;
  }
  // A selection changed below the main line renumbers it.
  if (select && kifu.IsMainLine(current) != nullptr) kifu.SelectBranch(first->tesuu, first->NextSelected(), false);
  // Rows up to the current move are untouched by the graft, so the refresh starts at its ply.
  if (kifu.ObserverOn()) kifu.RefreshObserver(current->to->tesuu);
  return same;
}
