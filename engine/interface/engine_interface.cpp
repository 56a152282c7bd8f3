/*
 * Carries out the application's commands: opening logs, preparing and releasing a game's
 * resources, choosing moves and solving mates. A move request has its board checked and built in
 * the shared Position, its latest record moves taken back and tested, and then a move chosen and
 * written into the request's result. A mate solve keeps its line in Answers, from which later
 * calls fetch one move at a time. The stop entries work through time limits and a stop call and do
 * not use Position themselves.
 */
#include "engine/interface/engine_interface.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "engine/book/joseki_book.h"
#include "engine/eval/game_phase.h"
#include "engine/eval/senkei.h"
#include "engine/interface/board_conversion.h"
#include "engine/interface/engine_game.h"
#include "engine/interface/speed_benchmark.h"
#include "engine/interface/think_clock.h"
#include "engine/interface/think_move.h"
#include "engine/mate/ktsume.h"
#include "engine/mate/ktsume_state.h"
#include "engine/mate/ktsume_table.h"
#include "engine/mate/stop_request.h"
#include "engine/mate/tsume_reply.h"
#include "engine/position/checks.h"
#include "engine/position/make_move.h"
#include "engine/position/move_check.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/position_key.h"
#include "engine/position/sennichite_table.h"
#include "engine/search/search_lists.h"
#include "engine/search/search_node.h"
#include "engine/search/time_allocation.h"
#include "platform/clock.h"
#include "platform/native_path.h"
#include "platform/physical_memory.h"
#include "record/position_check.h"

namespace {

constexpr uint64_t kGameKTsumeKilobytes = 8192;
constexpr size_t kTableNameRoom = 8192;

std::FILE* LogFiles[2] = {nullptr, nullptr};

// The engine thread's position and the latest two record moves, linked.
EnginePosition Position;
// The search's last move points into this array, so the entries must stay untouched until the
// think has returned.
EngineMove LatestMoves[2];

// The mate-search answers kept between computer_ktsume calls.
EngineMove Answers[kKTsumeMaxPly];
int AnswerCount = 0;

// The history of the record's line, current position included. Special
// entries (results, interruptions) change no board and are passed over.
void RebuildRepetitionHistory(EnginePosition& pos, const ComputerRequest& r) {
  // Walks backwards from the current position and leaves pos at the oldest one reached, so the
  // caller has to set the board up again before using it.
  ClearSennichiteTable();
  AddSennichitePosition(pos);
  for (int i = 0; i < r.count; ++i) {
    if (!r.moves[i].ordinary) continue;
    EngineMove m;
    SashiteToEngineMove(pos, r.moves[i], m);
    UnmakeMove(pos, m, false);
    AddSennichitePosition(pos);
  }
}

// The latest two record moves, each checked against the position before it;
// the latest is the search's last move (null when it is a special entry).
// False when a move does not fit its position.
bool ValidateLatestMoves(EnginePosition& pos, const ComputerRequest& r, EngineMove*& last) {
  last = nullptr;
  if (r.count < 1 || !r.moves[0].ordinary) return true;
  EngineMove& first = LatestMoves[0];
  SashiteToEngineMove(pos, r.moves[0], first);
  first.prev = first.next = nullptr;
  // CheckMove needs the position before the move, so each move is taken back first. The second is
  // looked at only when the first fits.
  UnmakeMove(pos, first, false);
  bool fits = CheckMove(pos, first) == 0;
  if (fits && r.count >= 2 && r.moves[1].ordinary) {
    EngineMove& second = LatestMoves[1];
    SashiteToEngineMove(pos, r.moves[1], second);
    second.prev = nullptr;
    second.next = &first;
    first.prev = &second;
    UnmakeMove(pos, second, false);
    fits = CheckMove(pos, second) == 0;
    MakeMove(pos, second, false);
  }
  // Replayed in the opposite order to the taking back, and also when a check failed, so pos is the
  // current board again on return.
  MakeMove(pos, first, false);
  last = &first;
  return fits;
}

void WriteResult(ComputerRequest& r, const EngineMove& m) {
  Sashite& s = r.result;
  if (m.from_x >= 1) {
    s.fromFile = m.from_x;
    s.fromRank = m.from_y;
  } else {
    // A drop is written as the hand's file and the piece type without its owner: a pawn dropped by
    // side 1 gives file 12, rank 1.
    s.fromFile = static_cast<int8_t>(kFromSenteHand + r.teban);
    s.fromRank = static_cast<int8_t>(KomaEngineToApp(static_cast<uint8_t>(BaseKind(m.my_koma))));
  }
  s.toFile = m.to_x;
  s.toRank = m.to_y;
  s.promote = m.naru;
  s.kind = kSashiteMove;
}

// The request's board, refused (-1) when it breaks the game's rules as the
// tools' check sees them; a king the side to move can take is left to each
// entry's own answer.
int SetUpBoard(ComputerRequest& r, KingRule kings) {
  Kyokumen board;
  // The rules check reads the converted board, so the conversion has to succeed first. Position is
  // touched only after both have passed.
  if (!BoardOfEngineBan(r.board, r.teban, board) || !BoardFault(board, kings).empty()) return -1;
  return SetupEnginePosition(Position, r.board, r.teban);
}

}  // namespace

int computer_open_log(const EngineLogSetup& setup) {
  GameBook.reset();
  int opened = 1;
  const char* names[2] = {setup.logFile, setup.treeFile};
  for (int i = 0; i < 2; ++i) {
    if (names[i] == nullptr) continue;
    LogFiles[i] = std::fopen(NativePath(names[i]).c_str(), "w");
    // A log that fails to open only changes the return value; the other one is still tried and the
    // set-up goes on.
    if (LogFiles[i] == nullptr) opened = 0;
  }
  SetRandomSeed(TimeGetTime());
  MaxDepth = setup.depth < 2 ? 8 : setup.depth;
  return opened;
}

int computer_close_log() {
  for (std::FILE*& f : LogFiles) {
    if (f) std::fclose(f);
    f = nullptr;
  }
  return 1;
}

int computer_game_exit() {
  JosekiFree(GameBook);
  // The flag guards the release and is cleared after it, so a repeated exit does not free the
  // table twice.
  if (KTsumeTableReady) FreeKTsumeTable();
  KTsumeTableReady = false;
  return 1;
}

int computer_game_init(const EngineGameSetup& setup) {
  computer_game_exit();
  int result = 0;
  // Only running out of memory for the book is reported. Any other book result, or a failed mate
  // table below, leaves the return value at 0.
  if (setup.bookFile && JosekiInit(setup.bookFile, GameBook) == kJosekiNoMemory) result = 1;
  if (setup.tableFile) SetSdbFile(std::string(setup.tableFile).substr(0, kTableNameRoom));
  DrawIndex = setup.drawIndex;
  ClearSennichiteTable();
  InitKeyTable();
  ClearGouteHash();
  KTsumeTableReady = KTsumeAlloc(kGameKTsumeKilobytes) != 0;
  BookLineMask[0] = BookLineMask[1] = kAllSenkeiMask;
  ChosenSenkei = 0;
  AllowedSenkeiMask[0] = AllowedSenkeiMask[1] = AllowedSenkeiMaskForType(setup.gameType);
  return result;
}

int computer_benchmark() {
  const int units = BenchmarkSpeed();
  // The measurement ends by releasing the game's book and mate table, so a game has to be
  // initialised after it, not before.
  computer_game_exit();
  return units * 10;
}

int computer_chuban(ComputerRequest& r) {
  RequestLevel = r.level;
  MaxDepth = MaxDepthForLevel(r.level);
  TakeRequestClock(r.start, {r.mochi, r.byou, r.kouryo, r.tesuu, 0});
  // A hint or a ponder may look at a mate problem's board, from either side.
  if (SetUpBoard(r, KingRule::kEitherMayLack) != 0) return kChubanNoMove;
  RebuildRepetitionHistory(Position, r);
  // The history walk has taken Position back along the record, so the request's board is built a
  // second time.
  if (SetupEnginePosition(Position, r.board, r.teban) != 0) return kChubanNoMove;
  EngineMove* last = nullptr;
  if (!ValidateLatestMoves(Position, r, last)) return kChubanNoMove;
  // Only the mover's strategy is known: with side 1 to move and strategy 3 this is {0, 3}.
  const int strategies[2] = {r.teban == 0 ? r.info.senkei : 0, r.teban == 1 ? r.info.senkei : 0};
  SetThinkSrate(CalcSrate(Position, strategies));
  EngineMove move{};
  const bool ponder = r.info.yosoku != 0;
  // Kept because ThinkMove is handed r.info: without tables the caller gets back the strategy it
  // sent, while a found move reports ChosenSenkei.
  const int incoming = r.info.senkei;
  switch (ThinkMove(Position, last, move, r.info, ponder)) {
    case 0:
      // A result of 0 can still carry a pass, which must not be written out as a move.
      if (IsPass(move)) return kChubanNoMove;
      WriteResult(r, move);
      r.info.senkei = ChosenSenkei;
      return kChubanMove;
    case kThinkNoTables: r.info.senkei = incoming; return kChubanNoTables;
    case kThinkWinClaim: return kChubanWinClaim;
    case kThinkPonderStopped: return kChubanStopped;
    default: return kChubanNoMove;
  }
}

int computer_tsume_reply(ComputerRequest& r) {
  if (SetUpBoard(r, KingRule::kEitherMayLack) != 0) return kChubanNoMove;
  EngineMove* last = nullptr;
  if (!ValidateLatestMoves(Position, r, last)) return kChubanNoMove;
  const int none[2] = {0, 0};
  SetThinkSrate(CalcSrate(Position, none));
  SetTsumeReplyTimeLimit(kTsumeNoLimit);
  EngineMove move{};
  if (!TsumeReplySelect(Position, last, move, r.tesuu + 1)) return kChubanNoMove;
  WriteResult(r, move);
  return kChubanMove;
}

int MaxKTsumeTableMegabytes() {
  constexpr int kCeiling = 4096;
  // A machine with 4,096 MB gets 2,048; from 8,192 MB upwards the ceiling decides.
  return std::min(kCeiling, PhysicalMemoryMb() / 2);
}

int computer_ktsume(ComputerRequest& r) {
  if (r.answer == -1) {
    AnswerCount = 0;
    return 0;
  }
  if (r.answer >= 0) {
    if (r.answer >= AnswerCount) return -1;
    // The hand file of a drop comes from r.teban, so it has to be the side that plays this answer.
    WriteResult(r, Answers[r.answer]);
    return 0;
  }
  // Cleared before anything can fail, so a failed solve leaves no earlier line to fetch.
  AnswerCount = 0;
  StopRequested.store(false);  // a mate search has its own stop, computer_tsume_stop
  if (r.tesuu < 1 || r.tesuu > MaxKTsumeTableMegabytes()) return kKTsumeAnswerFailed;
  if (SetUpBoard(r, KingRule::kMoverMayLack) != 0) return kKTsumeAnswerFailed;
  std::span<const EngineMove> line;
  // The table size goes from MB to KB, 64 becoming 65,536; the range test above keeps the cast
  // from seeing a negative number.
  const int result = KTsumeSolve(Position, line, static_cast<uint64_t>(r.tesuu) * 1024u, r.mochi);
  switch (result) {
    case kKTsumeMate:
      // Copied so that later calls can fetch the moves, and cut to the room in Answers; the value
      // returned is therefore the number stored.
      for (const EngineMove& m : line.first(std::min(line.size(), std::size(Answers)))) Answers[AnswerCount++] = m;
      return AnswerCount;
    case kKTsumeNoMate: return 0;
    case kKTsumeKingCapturable: return kKTsumeAnswerKingCapturable;
    case kKTsumeUndecided: return kKTsumeAnswerUndecided;
    case kKTsumeTimeOut: return kKTsumeAnswerTimeOut;
    default: return kKTsumeAnswerFailed;
  }
}

int computer_stop() {
  SetKTsumeTimeLimit(0);
  SetTimeLimit(0);
  StopSearch();
  // Set again after the stop, so that a limit written between the first call and this one is
  // replaced too.
  SetKTsumeTimeLimit(0);
  return 1;
}

int computer_tsume_stop() {
  // Unlike computer_stop, this leaves the game search's time limit alone.
  SetKTsumeTimeLimit(0);
  return 1;
}

int computer_sakiyomi_continue(ComputerRequest& /*request*/, int mochi, int byou, int kouryo, int tesuu) {
  ConfirmPonder(mochi, byou, kouryo, tesuu);
  return 1;
}

int computer_yosoku_convert(PackedMove packed, YosokuMove& out) {
  if (packed == kNoMove) return -1;
  // Four-bit fields from the lowest up: from file, from rank, to file, to rank, so 0x6777 is 7-7
  // to 7-6. A from file of 0 means a drop.
  if ((packed & 0xF) != 0) {
    out.fromFile = packed & 0xF;
    out.fromRank = (packed >> 4) & 0xF;
  } else {
    // The seven bits kept include the owner bit 0x40, which puts the byte at 16 or above: FU with
    // it gives 17, hence gote's hand and type 1.
    const int c = KomaEngineToApp(static_cast<uint8_t>((packed >> 16) & 0x7F));
    out.fromFile = c < 16 ? kFromSenteHand : kFromGoteHand;
    out.fromRank = c & 15;
  }
  out.toFile = (packed >> 8) & 0xF;
  out.toRank = (packed >> 12) & 0xF;
  out.promote = (packed >> 30) & 3;
  return 0;
}
