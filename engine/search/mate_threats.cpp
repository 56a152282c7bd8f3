/*
 * Plays an opponent's reply, asks the quick mate search whether the mover then mates, and on
 * success stores a marker naming that reply at the child. ChildThreats later reads the marker from
 * child.hash and rebuilds the move from it, so a refutation must be stored before the threat
 * records are derived if they are to carry it. The position is shared, and TestReply leaves it as
 * it found it.
 */
#include "engine/search/mate_threats.h"

#include "engine/mate/ktsume_key.h"
#include "engine/position/make_move.h"
#include "engine/position/move_records.h"
#include "engine/position/position_key.h"
#include "engine/position/promotion_rules.h"
#include "engine/search/search_lists.h"
#include "engine/stages/stage_terms.h"

namespace {

enum class ReplyTest { kIllegal, kRefuted, kHolds };

ReplyTest TestReply(NodeRecord& child, const EngineMove& move, const EngineMove& reply, int ply) {
  EnginePosition& pos = *child.pos;
  const int replier = pos.teban;
  EngineMove m = reply;
  MakeMove(pos, m, true);
  if (KingInCheck(pos, replier)) {
    UnmakeMove(pos, m, true);
    return ReplyTest::kIllegal;
  }
  EngineMove mate{};
  MateTestMode = 1;
  const bool mated = QuickTsumeTest(pos, mate, FirstMateBudget()) == 0;
  if (mated) {
    PositionKey after;
    UpdatePositionKey(pos, child.key, m, after);
    HashStore(after, ply + 2, m.from_x, kHashMated, 0, PackMove(mate), kHashMateCategory);
  }
  UnmakeMove(pos, m, true);
  if (!mated) return ReplyTest::kHolds;
  // child.hash moves to the new entry just when the store returns one; otherwise it keeps what it
  // had.
  if (HashEntry* e = HashStore(child.key, ply + 1, move.from_x, ReplyMarker(reply), 0, 0, 0)) child.hash = e;
  return ReplyTest::kRefuted;
}

// The reply a marker names, rebuilt on the position where it is to be
// played; false when the position holds no such move.
bool DecodeReply(const EnginePosition& pos, int32_t marker, EngineMove& reply) {
  // A code is from x 256 + to: 19788 gives from 77 and to 76, a move from file 7, rank 7 to file
  // 7, rank 6. A from below 10 is a kind dropped from the hand.
  const int code = marker - kHashReplyMated;
  if (code == 0x7FFF) {
    reply = EngineMove{};
    reply.from_x = reply.to_x = kPassX;
    return true;
  }
  const int from = code / 256, to = code % 256;
  const int tx = to / 10, ty = to % 10;
  if (!OnBoard(tx, ty) || OwnAt(pos, pos.teban, tx, ty)) return false;
  if (from < 10) {
    if (from < HI || from > FU || pos.mochigoma[pos.teban][from] == 0 || !EmptyAt(pos, tx, ty)) return false;
    reply = DropRecord(pos, pos.teban, from, tx, ty, 0);
    return true;
  }
  const int fx = from / 10, fy = from % 10;
  if (!OnBoard(fx, fy) || !OwnAt(pos, pos.teban, fx, fy)) return false;
  const uint8_t code8 = CodeAt(pos, fx, fy);
  // The marker keeps no promotion; the replies tested promote where they may.
  reply = BoardMoveRecord(pos, pos.ban[fx][fy], tx, ty, MayPromote(pos.teban, code8, fy, ty) ? 1 : 0, 0);
  return true;
}

}  // namespace

int32_t ReplyMarker(const EngineMove& reply) {
  return IsPass(reply) ? ReplyCode(reply) : kHashReplyMated + ReplyCode(reply);
}

int ThreatAfterMove(NodeRecord& child, const EngineMove& move, const EngineMove& reply, int ply) {
  return TestReply(child, move, reply, ply) == ReplyTest::kRefuted ? 1 : 0;
}

int ThreatOnSquare(NodeRecord& child, const EngineMove& move, int ply) {
  const EnginePosition& pos = *child.pos;
  const int side = pos.teban;
  const int x = move.to_x, y = move.to_y;
  const AttackRecord& r = AttacksAt(pos, x, y);
  // The first legal capture settles the answer and later attackers are not tried. Captures that
  // leave the capturing side's own king in check are passed over.
  for (int i = 0; i < r.direct[side]; ++i) {
    const int attacker = r.slots[side][i];
    const PieceEntry& p = pos.koma[attacker];
    const EngineMove capture = BoardMoveRecord(pos, attacker, x, y, MayPromote(side, p.code, p.y, y) ? 1 : 0, 0);
    const ReplyTest t = TestReply(child, move, capture, ply);
    if (t == ReplyTest::kIllegal) continue;
    if (t == ReplyTest::kRefuted) return 0;
    return ExchangeValue(pos, side, KindOf(CodeAt(pos, x, y)), x, y, attacker) < 0 ? 1 : 0;
  }
  return 1;
}

void ChildThreats(const ThreatRecord parent[2], const NodeRecord& child, int ply, ThreatRecord out[2]) {
  const EnginePosition& pos = *child.pos;
  const int toMove = pos.teban, mover = toMove ^ 1;
  out[mover] = parent[mover];
  // DecodeReply writes the move only on success, so a marker that does not fit this position
  // leaves the parent's record whole.
  if (child.hash && child.hash->value >= kHashReplyMated) {
    ThreatRecord& t = out[mover];
    if (DecodeReply(pos, child.hash->value, t.move)) {
      KTsumeKey(pos, mover, t.key);
      t.ply = ply;
    }
  }
  out[toMove] = parent[toMove];
  // Only the ply is cleared; the copied move and key stay behind.
  if (!KingInCheck(pos, toMove)) out[toMove].ply = 0;
}
