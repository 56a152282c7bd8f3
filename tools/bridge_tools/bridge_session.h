#pragma once

#include <memory>
#include <string>

#include "engine/position/engine_move.h"
#include "record/engine_info.h"
#include "record/kifu_session.h"

// The game that bridge_cli hands to the engine thread, and its answers as text.
namespace bridge_session {

// A session at the ply of a record's main line (-1: its last move), or at
// the start of an SFEN position; nothing, with the reason, when it cannot
// be made.
std::unique_ptr<KifuSession> FromKifu(const std::string& path, int ply, std::string& error);
std::unique_ptr<KifuSession> FromSfen(const std::string& sfen, std::string& error);

// Plays a legal USI move at the session's current position, keeping the
// EngineInfo with it; false when the move is not legal there.
bool Play(KifuSession& session, const std::string& usi, const EngineInfo& info = {});
// The same for a completed move.
void Play(KifuSession& session, const Sashite& move, const EngineInfo& info);

// "7g7f" for an answer on the board, or the result word (UTF-8) of a
// resignation or a win claim.
std::string MoveText(const Kyokumen& board, const Sashite& result);
// The USI text of a predicted reply, "-" for none.
std::string YosokuText(PackedMove packed);

}  // namespace bridge_session
