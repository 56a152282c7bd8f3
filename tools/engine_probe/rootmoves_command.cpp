// engine_probe rootmoves: the root move list a search would start from, scored
// and sorted as its first depth orders it.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/eval/search_evaluation.h"
#include "engine/interface/board_conversion.h"
#include "engine/mate/ktsume_table.h"
#include "engine/search/move_scoring.h"
#include "engine/search/scored_list.h"
#include "engine/search/search_lists.h"
#include "engine/search/time_allocation.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/engine_probe/probe_command.h"

namespace probe {

namespace {

constexpr const char* kUsage = "[--sfen SFEN] [--limit UNITS]";
constexpr int kMateTableKilobytes = 16 * 1024;

// The record move of an engine move on the board it is played on.
std::string UsiOf(const Kyokumen& k, const EngineMove& m) {
  const int koma = KomaEngineToApp(m.my_koma);
  if (IsDrop(m)) {
    // A drop has no from square: the file slot takes the mover's hand and the rank slot the piece.
    // 8 - BaseKind turns the engine's order HI 1 ... FU 7 round, so a rook gives 7 and a pawn 1.
    const int from = k.teban == 0 ? kFromSenteHand : kFromGoteHand;
    return devkit::FormatUsiMove(Sashite(from, 8 - BaseKind(m.my_koma), m.to_x, m.to_y, koma, 0, 0, kSashiteMove));
  }
  return devkit::FormatUsiMove(
      Sashite(m.from_x, m.from_y, m.to_x, m.to_y, koma, KomaEngineToApp(m.his_koma), m.naru, kSashiteMove));
}

}  // namespace

int RootMovesCommand(const std::vector<std::string>& args) {
  std::string sfen(devkit::kStartSfen);
  int limit = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--sfen" && hasValue) {
      sfen = args[++i];
    } else if (args[i] == "--limit" && hasValue) {
      char* end = nullptr;
      limit = static_cast<int>(std::strtol(args[++i].c_str(), &end, 10));
      if (*end != '\0' || limit < 0) return Usage("rootmoves", kUsage, "--limit takes a time in 10 ms units");
    } else {
      return Usage("rootmoves", kUsage, "unexpected argument " + args[i]);
    }
  }
  EnginePosition pos;
  std::string error;
  if (!LoadPosition(sfen, pos, error)) return Usage("rootmoves", kUsage, error);
  Kyokumen k;
  // The result can be ignored because LoadPosition has already accepted the same text. The second
  // board is kept for UsiOf, which needs the side to move.
  devkit::ParseSfen(sfen, k);

  // Both sides play strategy 0 here, whereas the eval command chooses one for the mover.
  const int strategies[2] = {0, 0};
  SearchEvaluation eval;
  if (!PrepareSearchEvaluation(pos, strategies, eval)) {
    std::fprintf(stderr, "engine_probe: the piece-square table file data\\z2_0.sdb cannot be read\n");
    return 1;
  }
  // The root's mate filters run only with a time limit.
  if (limit > 0 && !KTsumeAlloc(kMateTableKilobytes)) {
    std::fprintf(stderr, "engine_probe: no memory for the mate solver's table\n");
    return 1;
  }
  SetTimeLimit(limit);
  // The list nodes point at the move records, so both arrays have to live until the list is
  // printed. A shogi position has at most 593 legal moves, which fits in 1000.
  std::array<EngineMove, 1000> area;
  std::array<ScoredMove, 1000> entries;
  int count = 0;
  EngineMove* moves = MakeRootMoves(pos, count, area, nullptr, nullptr, limit > 0 ? 3 : 2);
  ScoredMove* head = MakeListNodes(entries, moves, 5);
  ScoreRootMoves(pos, head);
  // Sorting can put another node first, so the old head must not be used after this.
  head = SortScoredList(head);
  std::printf("%d moves%s%s\n", count, RootPassMated ? ", mated after a pass" : "", RootLost ? ", lost" : "");
  for (const ScoredMove* e = head; e; e = e->next) std::printf("%s %d\n", UsiOf(k, *e->move).c_str(), e->score);
  // No return lies between the allocation and this call, so a table allocated above is released on
  // the way out.
  FreeKTsumeTable();
  return 0;
}

}  // namespace probe
