/*
 * Answers whether the side to move can mate by checks, by probing the proof table, searching, or
 * replaying a known proof. KTsumeCheck and KTsumeSolve set the time limit, turn away positions
 * that need no search, and reach KTsumeIterate, which raises the threshold until the root is
 * proven, refuted or given up. KTsumeQuick and KTsumeThreatCheck do without that loop. They all
 * work through the shared KTsume state, so the attacker must be set for the current position
 * before child keys are probed.
 */
#include "engine/mate/ktsume.h"

#include <algorithm>

#include "engine/mate/ktsume_move_code.h"
#include "engine/mate/ktsume_node.h"
#include "engine/mate/ktsume_proof_line.h"
#include "engine/mate/ktsume_simulate.h"
#include "engine/mate/ktsume_state.h"
#include "engine/position/checks.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/position/position_key.h"
#include "platform/clock.h"

namespace {

constexpr int kProbeArea = 600;  // more checks than any position has

bool AttacksEnemyKing(const EnginePosition& pos) {
  const PieceEntry& king = pos.koma[pos.teban ^ 1];
  return OnBoard(king.x, king.y) && AttacksAt(pos, king.x, king.y).direct[pos.teban] > 0;
}

// Hands within the piece sets: the key's hand fields hold every count then.
bool HandsFitTheSets(const EnginePosition& pos) {
  for (int kind = HI; kind <= FU; ++kind) {
    const int held = pos.mochigoma[0][kind] + pos.mochigoma[1][kind];
    if (pos.mochigoma[0][kind] < 0 || pos.mochigoma[1][kind] < 0 || held > KindPieceCount[kind]) return false;
  }
  return pos.teban == 0 || pos.teban == 1;
}

// The result every entry gives before it searches, or -1 to go on.
int RefuseOrAnswerAtOnce(const EnginePosition& pos) {
  // Goes first because it also checks that teban is 0 or 1, which AttacksEnemyKing uses as an
  // index.
  if (!HandsFitTheSets(pos)) return kKTsumeRefused;
  if (AttacksEnemyKing(pos)) return kKTsumeKingCapturable;
  return -1;
}

bool SameMove(const EngineMove& a, const EngineMove& b) {
  return a.from_x == b.from_x && a.from_y == b.from_y && a.to_x == b.to_x && a.to_y == b.to_y && a.naru == b.naru &&
         (!IsDrop(a) || a.my_koma == b.my_koma);
}

// The checks of the root, in the work arrays' first slice.
std::span<EngineMove> RootChecks(const EnginePosition& pos) {
  int count = 0;
  KTsumeGenChecks(pos, count, {KTsume.moves, kKTsumeWorkSize});
  return {KTsume.moves, static_cast<size_t>(count)};
}

// A check leading to a position the table proves (a pawn drop only when
// the defender can answer it).
bool LeadsToProof(const KTsumeHashKey& key, const EngineMove& m) {
  KTsumeHashKey child = key;
  KTsumeKeyMove(child, m, KTsume.attacker);
  const KTsumeProbe probe = KTsumeLookup(child);
  // Mate by a pawn drop is illegal, so a child proven because the defender has no move does not
  // count when a pawn drop led to it.
  return probe.pn == 0 && !(probe.provenWithoutMove && IsKTsumeAttackerPawnDrop(m));
}

}  // namespace

void SetKTsumeTimeLimit(int limit) { KTsumeTimeLimit.store(limit, std::memory_order_relaxed); }
void SetKTsumeNodeClock(int nodesPerUnit) { KTsumeNodesPerUnit.store(nodesPerUnit, std::memory_order_relaxed); }

namespace {

// The table's set-up counts against the solve's limit, unless a stop has
// written the limit meanwhile.
void ChargeKTsumeSetUp(int limit, uint32_t start) {
  const int spent = static_cast<int>((TimeGetTime() - start) / 10u);
  // If a stop has replaced the limit, the exchange fails and the stop stays. Otherwise a limit of
  // 500 with 1200 ms of set-up becomes 380, and it does not fall below 0.
  KTsumeTimeLimit.compare_exchange_strong(limit, std::max(0, limit - spent), std::memory_order_relaxed);
}

}  // namespace

bool KTsumeProbeBest(EnginePosition& pos, const KTsumeHashKey& key, EngineMove& move) {
  const KTsumeProbe probe = KTsumeLookup(key);
  EngineMove stored{};
  const bool decoded = probe.pn == 0 && probe.move != 0 && KTsumeDecodeLegal(pos, probe.move, stored);
  int count = 0;
  EngineMove checks[kProbeArea];
  KTsumeGenChecks(pos, count, checks);
  // The stored move is used only if it is among the generated checks and its child is proven too;
  // otherwise the next loop takes the first check that leads to a proof.
  for (int i = 0; decoded && i < count; ++i) {
    if (SameMove(checks[i], stored) && LeadsToProof(key, checks[i])) {
      move = checks[i];
      return true;
    }
  }
  for (int i = 0; i < count; ++i) {
    if (LeadsToProof(key, checks[i])) {
      move = checks[i];
      return true;
    }
  }
  return false;
}

int KTsumeIterate(EnginePosition& pos, EngineMove& best) {
  KTsumeBegin(pos);
  for (int t = 2;;) {
    KTsumeNode root{0, 0, t, 1, false, nullptr, KTsume.rootKey, 0};
    KTsumeMid(pos, root);
    // Time is tested before the numbers are read, because a search cut short may leave them
    // unfinished.
    if (KTsumeTimeUp()) return kKTsumeTimeOut;
    if (root.pn == 0) return KTsumeProbeBest(pos, KTsume.rootKey, best) ? kKTsumeMate : kKTsumeUndecided;
    if (root.pn >= kKTsumeInfinite) return kKTsumeNoMate;
    // A root that comes back with pn 7 is searched again with threshold 8.
    t = root.pn + 1;
    if (t > kKTsumeMaxThreshold) return kKTsumeUndecided;
  }
}

int KTsumeSolvePv(EnginePosition& pos) {
  EngineMove best{};
  KTsume.answerLength = 0;
  const int result = KTsumeIterate(pos, best);
  if (result != kKTsumeMate) return result;
  KTsumeExtractPv(pos);
  // A proven mate whose line could not be completed is reported as a timeout, so kKTsumeMate from
  // here comes with an answer of at least one move.
  if (KTsumeTimeUp() || KTsume.answerLength == 0) return kKTsumeTimeOut;
  return result;
}

int KTsumeCheck(EnginePosition& pos, EngineMove& best, int limit) {
  SetKTsumeTimeLimit(limit);
  if (const int r = RefuseOrAnswerAtOnce(pos); r >= 0) return r;
  if (KTsumeGlobalTable.size == 0) return kKTsumeNoMemory;
  return KTsumeIterate(pos, best);
}

int KTsumeSolve(EnginePosition& pos, std::span<const EngineMove>& answer, uint64_t kilobytes, int limit) {
  answer = {};
  const uint32_t start = TimeGetTime();
  SetKTsumeTimeLimit(limit);
  if (const int r = RefuseOrAnswerAtOnce(pos); r >= 0) return r;
  KTsumeTable saved;
  KTsumeSaveTable(saved);
  if (!KTsumeAlloc(kilobytes)) {
    KTsumeRestoreTable(saved);
    return kKTsumeNoMemory;
  }
  ChargeKTsumeSetUp(limit, start);
  const int result = KTsumeSolvePv(pos);
  // The free must come before the restore, or it would hit the game's table instead of the private
  // one.
  FreeKTsumeTable();
  KTsumeRestoreTable(saved);
  // The span points into the KTsume answer buffer, not into the table, so it outlives the free but
  // not the next solve.
  if (result == kKTsumeMate) answer = KTsumeAnswer();
  return result;
}

int KTsumeQuick(EnginePosition& pos, EngineMove& move) {
  if (KTsumeGlobalTable.size == 0 || !HandsFitTheSets(pos)) return 1;
  // LeadsToProof reads the attacker from the shared state, so it is set here although no search
  // starts.
  KTsume.attacker = pos.teban;
  KTsume.defender = pos.teban ^ 1;
  KTsumeHashKey key;
  KTsumeKey(pos, KTsume.attacker, key);
  const KTsumeProbe probe = KTsumeLookup(key);
  if (probe.pn == 0 && probe.move != 0) {
    EngineMove stored{};
    if (KTsumeDecodeLegal(pos, probe.move, stored) && IsOuteMove(pos, stored)) {
      bool answered = true;
      // A pawn drop is made on the board to see whether the defender has a reply; without one the
      // stored move is rejected.
      if (IsKTsumeAttackerPawnDrop(stored)) {
        MakeMove(pos, stored, false);
        answered = HasEvasion(pos) != 0;
        UnmakeMove(pos, stored, false);
      }
      if (answered) {
        move = stored;
        return 0;
      }
    }
  }
  // A matching entry that gave no usable move ends the probe; only an unmatched position goes on
  // to its capturing checks.
  if (probe.match != 0) return 1;
  for (const EngineMove& m : RootChecks(pos)) {
    if (!IsDrop(m) && m.his_koma != KomaNASHI && LeadsToProof(key, m)) {
      move = m;
      return 0;
    }
  }
  return 1;
}

int KTsumeThreatCheck(const KTsumeHashKey& nodeKey, const EngineMove& move, EnginePosition& pos, EngineMove& mate,
                      int limit) {
  SetKTsumeTimeLimit(limit);
  if (KTsumeGlobalTable.size == 0 || RefuseOrAnswerAtOnce(pos) >= 0) return 1;
  // KTsumeBegin has to precede the key step and the node, which read the attacker and the root key
  // from KTsume.
  KTsumeBegin(pos);
  KTsumeHashKey reference = nodeKey;
  KTsumeKeyMove(reference, move, KTsume.attacker);
  const KTsumeNode node{0, 0, 0, 0, false, nullptr, KTsume.rootKey, 0};
  return KTsumeSimulate(pos, node, reference, mate) ? 0 : 1;
}

std::span<const EngineMove> KTsumeAnswer() { return {KTsume.answer, static_cast<size_t>(KTsume.answerLength)}; }

bool KTsumeAnswerHandEmpty() { return KTsume.answerHandEmpty; }
