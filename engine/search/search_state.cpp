#include "engine/search/engine_game.h"
#include "engine/search/king_proximity.h"
#include "engine/search/positional_eval.h"
#include "engine/search/evaluation.h"
#include "engine/search/search_line.h"
#include "engine/search/search_node.h"
#include "engine/search/value_tables.h"

int MaxDepth = 8;
int DrawIndex = 0;
int ChosenSenkei = 0;
uint32_t PonderStart = 0;
int RequestLevel = 0;
uint32_t RequestStart = 0;
std::unique_ptr<JosekiBook> GameBook;
bool KTsumeTableReady = false;

int MaxDepthForLevel(int level) {
  constexpr int kDepthByLevel[] = {1, 2, 4, 6, 7};
  return level >= 0 && level <= 4 ? kDepthByLevel[level] : 9;
}

const int DrawScore[8] = {-70, -70, -70, -70, 0, 0, 0, 0};

// The application passes -1, which lies outside the table: any index outside
// it scores a repetition as an even draw.
int DrawValue() { return DrawIndex >= 0 && DrawIndex < 8 ? DrawScore[DrawIndex] : 0; }

int IterationDepth = 0;
int SearchPly = 1;
int RootSide = 0;
bool RootInCheck = false;
int RootPhase = 0;
int RootStrategy = 0;
EngineMove MoveArena[kMoveArenaSize];
ScoredMove ListArena[kListArenaSize];
int MoveArenaTop = 0;
int ListArenaTop = 0;

void ResetArenas() {
  MoveArenaTop = 0;
  ListArenaTop = 0;
  SearchPly = 1;
}

int ProximityTerm(const double sums[2], int mover) {
  if (GamePhase == 0) return 0;
  return ProximityCharge(sums[mover]) - ProximityCharge(sums[mover ^ 1]);
}

void MakeChildRecord(const NodeRecord& parent, const EngineMove& move, NodeRecord& child, int ply) {
  const EnginePosition& pos = *parent.pos;
  const int mover = pos.teban ^ 1;
  child.pos = parent.pos;
  child.eval = EvalDelta(move, pos, -parent.eval);
  child.proximity[0] = parent.proximity[0];
  child.proximity[1] = parent.proximity[1];
  if (GamePhase != 0 && !IsPass(move)) UpdateKingProximity(mover, pos, move, child.proximity);
  child.score = child.eval + ProximityTerm(child.proximity, mover);
  child.refined = 0;
  UpdatePositionKey(pos, parent.key, move, child.key);
  child.hash = HashFind(child.key, ply + 1, move.from_x);
}

int16_t LineValue(const EngineMove& m, bool inCheck, int category, bool fromHash) {
  const bool quietDragon = KindOf(m.my_koma) == RY && !IsDrop(m) && m.his_koma == KomaNASHI;
  return static_cast<int16_t>((inCheck ? kLineInCheck : 0) | (quietDragon ? kLineQuietDragon : 0) |
                              (fromHash ? kLineFromHash : 0) | (category << kLineCategoryShift));
}

void RefineScore(NodeRecord& node) {
  if (node.refined) return;
  node.score += EvaluatePositional(*node.pos, kNoHint);
  node.refined = 1;
}
