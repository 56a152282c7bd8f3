/*
 * Keeps one game's position in the forms the engine needs, and converts moves on the way in and
 * out. SetPosition rebuilds the board and the latest-first record from the start position;
 * FillRequest describes them to the engine, and Answer completes the engine's move on the same
 * board. NewGame comes before thinking, and SetPosition after each move played. senkei_ carries a
 * value from one answer to the same side's next request.
 */
#include "tools/engine_cli/engine_client.h"

#include <cstdio>

#include "engine/interface/engine_state.h"
#include "engine/position/position_key.h"
#include "platform/clock.h"
#include "tools/engine_usi.h"

namespace {

RecordMove ToRecordMove(const Sashite& s) {
  RecordMove m{};
  m.fromFile = s.IsDrop() ? 0 : s.fromFile;
  m.fromRank = s.fromRank;
  m.toFile = s.toFile;
  m.toRank = s.toRank;
  m.koma = s.koma;
  m.captured = s.captured;
  m.promote = s.promote;
  m.ordinary = s.kind == kSashiteMove ? 1 : 0;
  return m;
}

// The book's start code: the even game, any handicap, or a mate problem.
int StartCode(const Kyokumen& start) {
  if (start.teaiwari == teaiwari::kHirate) return 0;
  return start.teaiwari == teaiwari::kTsumeShogi ? 0x400 : 1;
}

}  // namespace

void EngineClient::OpenEngine(long long seed) {
  EngineLogSetup log;
  computer_open_log(log);
  if (seed >= 0) SetRandomSeed(static_cast<uint32_t>(seed));
}

std::string EngineClient::BookFile(const Kyokumen& start, int level) const {
  char name[32];
  // At level 3 an even game gives f3_000.jdb, a handicap f3_001.jdb and a mate problem f3_400.jdb.
  std::snprintf(name, sizeof name, "f%d_%03x.jdb", level, StartCode(start));
  return folder_ + "joseki\\" + name;
}

bool EngineClient::NewGame(const Kyokumen& start, int bookLevel) {
  const std::string table = TableFile();
  const std::string book = bookLevel >= 0 ? BookFile(start, bookLevel) : std::string();
  EngineGameSetup setup;
  // The set-up holds bare pointers into table and book, so both strings must live until
  // computer_game_init has returned.
  setup.tableFile = table.c_str();
  setup.bookFile = bookLevel >= 0 ? book.c_str() : nullptr;
  setup.drawIndex = -1;
  senkei_[0] = senkei_[1] = 0;
  SetPosition(start, {});
  return computer_game_init(setup) == 0;
}

void EngineClient::SetPosition(const Kyokumen& start, std::vector<Sashite> moves) {
  start_ = start;
  board_ = start;
  moves_ = std::move(moves);
  record_.clear();
  for (const Sashite& s : moves_) {
    board_.Move(s);
    record_.insert(record_.begin(), ToRecordMove(s));
  }
}

void EngineClient::FillRequest(ComputerRequest& r, const ThinkOptions& o, bool ponder) {
  r.start = TimeGetTime();
  // Times go to the engine divided by ten: 1000 ms becomes 100, and anything under 10 ms becomes
  // 0.
  r.mochi = ponder ? 0 : o.mainMs / 10;
  r.byou = ponder ? 0 : o.byoyomiMs / 10;
  r.kouryo = 0;
  r.tesuu = static_cast<int>(moves_.size());
  r.teban = board_.teban;
  r.level = o.level;
  r.info = EngineInfo{};
  r.info.senkei = senkei_[board_.teban];
  r.info.yosoku = ponder ? 1 : 0;
  r.count = static_cast<int>(record_.size());
  // The request only borrows record_'s storage, so SetPosition must not run between filling the
  // request and the end of the engine call.
  r.moves = record_.data();
  board_.ToEngineBan(r.board);
  r.result = Sashite{};
}

EngineAnswer EngineClient::Answer(ComputerRequest& r, int code) const {
  EngineAnswer a;
  a.code = code;
  a.info = r.info;
  if (code == kChubanMove) {
    a.move = r.result;
    // A move that cannot be completed on this board is reported as no move, so a caller that sees
    // kChubanMove has a completed one.
    if (!board_.CompleteSashite(a.move)) a.code = kChubanNoMove;
  }
  return a;
}

EngineAnswer EngineClient::Think(const ThinkOptions& o) {
  ComputerRequest r;
  FillRequest(r, o, false);
  EngineStateWord.store(kThinkRequested);
  const EngineAnswer a = Answer(r, computer_chuban(r));
  EngineStateWord.store(kEngineIdle);
  if (a.code == kChubanMove) senkei_[board_.teban] = a.info.senkei;
  return a;
}

std::string PackedUsi(PackedMove packed) {
  EngineMove m{};
  if (packed == kNoMove) {
    m.from_x = m.to_x = kPassX;
    return UsiOf(m);
  }
  // Each coordinate takes four bits, lowest first: low bits 0x6777 mean from (7, 7) to (7, 6). The
  // piece starts at bit 16 and the promotion is in the top two bits.
  m.from_x = static_cast<int8_t>(packed & 0xF);
  m.from_y = static_cast<int8_t>((packed >> 4) & 0xF);
  m.to_x = static_cast<int8_t>((packed >> 8) & 0xF);
  m.to_y = static_cast<int8_t>((packed >> 12) & 0xF);
  m.my_koma = static_cast<uint8_t>((packed >> 16) & 0x7F);
  m.naru = static_cast<int8_t>((packed >> 30) & 3);
  return UsiOf(m);
}
