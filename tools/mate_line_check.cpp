/*
 * Converts engine positions and moves to the record's types and judges mate lines by the record's
 * rules. CheckMateLine replays a line on a copy of its start and then judges the final position.
 * That judgement nests AnyLegalMove and AllLegalMoves, which try moves on copies, to look a few
 * plies past the end of the line.
 */
#include "tools/mate_line_check.h"

#include <cstdlib>

#include "engine/interface/board_conversion.h"
#include "engine/position/make_move.h"
#include "record/koma.h"
#include "tools/devkit/usi_move.h"

namespace mate_check {
namespace {

// Having no legal move is not enough: the side to move must also be in check.
bool IsMated(const Kyokumen& k) { return k.IsOute(k.teban) && !k.HasLegalSashite(); }

// Stops at the first move that visit accepts; with no legal move the answer is false.
template <class Visit>
bool AnyLegalMove(const Kyokumen& k, Visit visit) {
  Sashite moves[kSashiteListCapacity];
  const int n = devkit::LegalMoves(k, moves);
  for (int i = 0; i < n; ++i) {
    Kyokumen after = k;
    after.Move(moves[i]);
    if (visit(moves[i], after)) return true;
  }
  return false;
}

// Looks for a move that visit rejects, so a position without legal moves gives true.
template <class Visit>
bool AllLegalMoves(const Kyokumen& k, Visit visit) {
  return !AnyLegalMove(k, [&](const Sashite& s, const Kyokumen& after) { return !visit(s, after); });
}

bool MatesInOne(const Kyokumen& k) {
  return AnyLegalMove(k, [](const Sashite&, const Kyokumen& after) { return IsMated(after); });
}

// A check on (f, r) that leaves every reply a mate in one.
bool RecaptureMatesInThree(const Kyokumen& k, int f, int r) {
  return AnyLegalMove(k, [&](const Sashite& s, const Kyokumen& after) {
    // The move must land on the dropped piece's square, which makes it the capture; a drop cannot
    // do that. The three plies are this capture, a reply and the mate.
    if (s.IsDrop() || s.toFile != f || s.toRank != r || !after.IsOute(after.teban)) return false;
    return IsMated(after) ||
           AllLegalMoves(after, [](const Sashite&, const Kyokumen& next) { return MatesInOne(next); });
  });
}

// Every reply is a drop between king and checker that a recapture refutes.
bool OnlyUselessInterpositions(const Kyokumen& k) {
  // One king move, capture or block by a piece from the board is enough to make this false.
  return AllLegalMoves(k, [](const Sashite& s, const Kyokumen& after) {
    return s.IsDrop() && RecaptureMatesInThree(after, s.toFile, s.toRank);
  });
}

}  // namespace

Kyokumen KyokumenOf(const EnginePosition& pos) {
  Kyokumen k;
  for (int n = 0; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    // Entries with x below 1 are not on the board; hand pieces are filled in from the counts
    // below.
    if (p.x >= 1) k.At(p.x, p.y) = static_cast<int8_t>(KomaEngineToApp(p.code));
  }
  for (int side = 0; side < 2; ++side) {
    // The two sides number hand kinds in opposite order: kind 2 goes to slot 6.
    for (int kind = HI; kind <= FU; ++kind) k.MochigomaSlot(side, 8 - kind) = pos.mochigoma[side][kind];
  }
  k.teban = pos.teban;
  // Comes after board and hands are filled, since the recount works from them.
  k.RecountKomabako();
  return k;
}

Sashite SashiteOf(const EnginePosition& pos, const EngineMove& m) {
  if (IsDrop(m)) {
    return Sashite(pos.teban == 0 ? kFromSenteHand : kFromGoteHand, 8 - BaseKind(m.my_koma), m.to_x, m.to_y,
                   KomaEngineToApp(m.my_koma), 0, 0, kSashiteMove);
  }
  return Sashite(m.from_x, m.from_y, m.to_x, m.to_y, KomaEngineToApp(m.my_koma), KomaEngineToApp(m.his_koma), m.naru,
                 kSashiteMove);
}

std::vector<Sashite> RecordLine(EnginePosition pos, std::span<const EngineMove> line) {
  std::vector<Sashite> out;
  for (const EngineMove& m : line) {
    // Converted before the move is played, because a drop takes its side from pos.teban, which
    // must still be the mover's.
    out.push_back(SashiteOf(pos, m));
    MakeMove(pos, m, false);
  }
  return out;
}

Verdict CheckMateLine(const Kyokumen& start, std::span<const Sashite> line) {
  // The attacker plays plies 1, 3, 5 and so on, so a complete line has an odd length.
  if (line.empty() || line.size() % 2 == 0) return {false, "the line must end with the attacker's move"};
  Kyokumen k = start;
  for (size_t i = 0; i < line.size(); ++i) {
    const std::string ply = "ply " + std::to_string(i + 1) + " " + devkit::FormatUsiMove(line[i]);
    if (!devkit::IsLegal(k, line[i])) {
      // The illegal move is tried on a copy only to choose the message; the verdict is invalid
      // either way.
      Kyokumen after = k;
      const bool pawnDropMate = after.Move(line[i]) && after.IsUchifuzume(line[i]);
      return {false, ply + (pawnDropMate ? ": mate by a pawn drop" : ": illegal move")};
    }
    k.Move(line[i]);
    // Even i is an attacker's move, and after it teban is the defender, whose king must be in
    // check.
    if (i % 2 == 0 && !k.IsOute(k.teban)) return {false, ply + ": not a check"};
  }
  if (IsMated(k) || OnlyUselessInterpositions(k)) return {true, ""};
  return {false, "the defender is not mated at the end"};
}

}  // namespace mate_check
