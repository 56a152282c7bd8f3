/*
 * Builds a KifuSession from a record file or an SFEN position, adds moves to it and turns engine
 * answers into text. A session holds its place twice, as the record entry `current` and as the
 * board `kyokumen`. Both builders set the two to the same position, and Play advances them
 * together, since it numbers a move from the first and checks legality on the second.
 */
#include "tools/bridge_tools/bridge_session.h"

#include "engine/search/engine_interface.h"
#include "platform/native_path.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/kifu_files.h"

namespace bridge_session {

std::unique_ptr<KifuSession> FromKifu(const std::string& path, int ply, std::string& error) {
  auto session = std::make_unique<KifuSession>();
  if (!LoadKifuFile(path, *session, error)) return nullptr;
  const int last = session->kifu.MainLineTesuu();
  if (ply > last) {
    error = "the record has " + std::to_string(last) + " moves";
    return nullptr;
  }
  // A negative ply starts at the last entry and steps back through the selected previous moves
  // until it meets a real move or the start. A ply given by number is taken as it is, even if it
  // is a result entry.
  SashiteNode* move = session->kifu.SashiteAt(ply < 0 ? last : ply);
  // A result entry at the end leaves the position as it was.
  while (ply < 0 && move->from != nullptr && move->sashite.kind != kSashiteMove) move = move->from->prevs.Selected();
  session->current = move;
  session->kyokumen = move->to->kyokumen;
  return session;
}

std::unique_ptr<KifuSession> FromSfen(const std::string& sfen, std::string& error) {
  Kyokumen board;
  if (!devkit::ParseSfen(sfen, board, &error)) return nullptr;
  auto session = std::make_unique<KifuSession>();
  session->kifu.SetStartKyokumen(board);
  session->current = session->kifu.Root();
  session->kyokumen = board;
  return session;
}

bool Play(KifuSession& session, const std::string& usi, const EngineInfo& info) {
  Sashite move;
  // Legality is only asked of a move that parsed, and a refusal returns before anything is added
  // to the record.
  if (!devkit::ParseUsiMove(session.kyokumen, usi, move) || !devkit::IsLegal(session.kyokumen, move)) return false;
  Play(session, move, info);
  return true;
}

// Makes no legality check of its own, so the caller must pass a move that fits the current board.
void Play(KifuSession& session, const Sashite& move, const EngineInfo& info) {
  session.current = session.kifu.AddSashite(session.current->to->tesuu, move, 0, &info, -1, nullptr);
  session.kyokumen.Move(move);
}

std::string MoveText(const Kyokumen& board, const Sashite& result) {
  if (result.kind == kSashiteToryo) return Cp932ToUtf8("投了"_sj);
  if (result.kind == kSashiteKachi) return Cp932ToUtf8("勝ち"_sj);
  Sashite move = result;
  // Only the low four bits of a drop's fromRank are kept, so 0x13 becomes 0x03 before
  // CompleteSashite sees it.
  if (move.IsDrop()) move.fromRank = static_cast<int8_t>(move.fromRank & 0x0F);
  board.CompleteSashite(move);
  return devkit::FormatUsiMove(move);
}

std::string YosokuText(PackedMove packed) {
  YosokuMove reply{};
  if (packed == 0 || computer_yosoku_convert(packed, reply) != 0) return "-";
  Sashite move(reply.fromFile, reply.fromRank, reply.toFile, reply.toRank, 0, 0, reply.promote, kSashiteMove);
  // The constructor was given 0 for the piece; a drop carries it in fromRank, so it is copied from
  // there.
  if (move.IsDrop()) move.koma = static_cast<int8_t>(reply.fromRank);
  return devkit::FormatUsiMove(move);
}

}  // namespace bridge_session
