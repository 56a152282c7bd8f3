#pragma once

#include <cstdint>

#include "engine/interface/record_move.h"
#include "engine/position/engine_move.h"
#include "record/engine_info.h"
#include "record/kyokumen.h"
#include "record/sashite.h"

// The engine's command interface: the entries the engine thread calls, with
// the request and answer block through which a move is asked for. All of
// them run on the engine thread except computer_stop, computer_tsume_stop
// and computer_sakiyomi_continue, which the user-interface thread may call
// while a search runs.

struct ComputerRequest {
  uint32_t start = 0;  // millisecond clock when the thread took the command
  int mochi = 0;       // main time left, 10 ms units; mate search: the time limit
  int byou = 0;
  int kouryo = 0;   // extensions still allowed
  int tesuu = 0;    // ply; mate-problem reply: moves left; mate search: table MB
  int teban = 0;    // side to move of the board; mate search: the attacker
  int level = 0;    // 0-4 a game, 5 a hint
  int answer = 0;   // mate search: -2 solve, -1 drop the answers, i >= 0 fetch answer i
  EngineInfo info;  // in: senkei of the last answer, yosoku 1 for a ponder
  int count = 0;
  const RecordMove* moves = nullptr;  // the record's moves, latest first
  uint8_t board[kEngineBanSize] = {};
  Sashite result;  // the answer move; the piece bytes are left to the caller
};

struct EngineLogSetup {
  const char* logFile = nullptr;
  const char* treeFile = nullptr;
  int depth = -1;
};

struct EngineGameSetup {
  const char* tableFile = nullptr;  // the piece-square table file (system form)
  const char* bookFile = nullptr;   // the opening book (system form), or null
  int drawIndex = -1;
  int gameType = 0;
  int tsumeFlag = 0;
};

struct YosokuMove {
  int fromFile;  // 11 sente's hand, 12 gote's for a drop
  int fromRank;  // for a drop the application piece type 1-7
  int toFile;
  int toRank;
  int promote;
};

// computer_chuban results.
constexpr int kChubanMove = 0;
constexpr int kChubanWinClaim = -1;
constexpr int kChubanNoMove = -2;
constexpr int kChubanNoTables = -3;
constexpr int kChubanStopped = -4;

// computer_ktsume results of a solve besides the length of a mate found (above
// 0) and no mate (0).
constexpr int kKTsumeAnswerTimeOut = -1;
constexpr int kKTsumeAnswerKingCapturable = -2;
constexpr int kKTsumeAnswerUndecided = -3;
constexpr int kKTsumeAnswerFailed = -4;  // no memory, or a board against the rules

int computer_open_log(const EngineLogSetup& setup);
int computer_close_log();
int computer_game_init(const EngineGameSetup& setup);
int computer_game_exit();
// The machine-speed measurement: its time in milliseconds.
int computer_benchmark();
int computer_chuban(ComputerRequest& request);
int computer_tsume_reply(ComputerRequest& request);
int computer_ktsume(ComputerRequest& request);
// The largest mate-search table (computer_ktsume's `tesuu`, in MB) that the
// engine takes: half the machine's physical memory, at most 4,096 MB. A larger
// request fails (kKTsumeAnswerFailed) at once.
int MaxKTsumeTableMegabytes();
int computer_stop();
int computer_tsume_stop();
int computer_sakiyomi_continue(ComputerRequest& request, int mochi, int byou, int kouryo, int tesuu);
int computer_yosoku_convert(PackedMove packed, YosokuMove& out);
