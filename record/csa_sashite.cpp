#include "record/csa_sashite.h"

#include <cstring>

#include "record/kif_special_word.h"
#include "record/kyokumen.h"
#include "record/out_stream.h"
#include "record/sashite_node.h"

namespace {

// The closing words of CSA 2.2 that a record entry stands for. A foul
// action names the side that made it; every other word is the side to
// move's.
constexpr struct {
  const char* word;
  int kind;
  int side;  // -1: the side to move
} kClosingWords[] = {
    {"%TORYO", kSashiteToryo, -1},
    {"%CHUDAN", kSashiteChudan, -1},
    {"%SENNICHITE", kSashiteSennichite, -1},
    {"%TIME_UP", kSashiteKireMake, -1},
    {"%ILLEGAL_MOVE", kSashiteHansokuMake, -1},
    {"%+ILLEGAL_ACTION", kSashiteHansokuMake, 0},
    {"%-ILLEGAL_ACTION", kSashiteHansokuMake, 1},
    {"%JISHOGI", kSashiteJishogi, -1},
    {"%KACHI", kSashiteKachi, -1},
    {"%HIKIWAKE", kSashiteJishogi, -1},
    {"%MATTA", kSashiteMatta, -1},
    {"%TSUMI", kSashiteTsumi, -1},
};

// What the program writes for each special entry; nullptr writes nothing.
const char* ClosingLine(int kind) {
  switch (kind) {
    case kSashiteTsumi: return "%CHUDAN,'tsumi";
    case kSashiteToryo: return "%TORYO";
    case kSashiteKireMake: return "%CHUDAN,'timeout";
    case kSashiteMake: return "%CHUDAN,'lose";
    case kSashiteHansokuMake: return "%CHUDAN,'lose(foul)";
    case kSashiteHansokuKachi: return "%CHUDAN,'win(foul)";
    case kSashiteKachi: return "%CHUDAN,'win";
    case kSashiteJishogi: return "%CHUDAN,'jishogi";
    case kSashiteSennichite: return "%SENNICHITE,'draw";
    case kSashiteSennichiteGote: return "%SENNICHITE,'sente win";
    case kSashiteSennichiteSente: return "%SENNICHITE,'gote win";
    case kSashiteChudan: return "%CHUDAN";
    default: return nullptr;
  }
}

bool ParseClosingWord(const char* statement, const Kyokumen& board, Sashite& out) {
  for (const auto& w : kClosingWords) {
    if (std::strncmp(statement, w.word, std::strlen(w.word)) != 0) continue;
    const int side = w.side < 0 ? board.teban : w.side;
    out = Sashite(0, 0, 0, 0, KifSpecialKoma(w.kind, side), 0, 0, w.kind);
    return true;
  }
  return false;
}

int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

}  // namespace

bool ParseCsaSashite(const char* statement, const Kyokumen& board, Sashite& out) {
  if (statement[0] == '%') return ParseClosingWord(statement, board, out);
  if (statement[0] != '+' && statement[0] != '-') return false;
  const int side = statement[0] == '-' ? 1 : 0;
  int digits[4];
  for (int i = 0; i < 4; ++i) {
    digits[i] = Digit(statement[1 + i]);
    if (digits[i] < 0) return false;
  }
  const auto [fromFile, fromRank, toFile, toRank] = digits;
  Koma code(side * koma::kGote);
  if (code.Parse(statement + 5) != 2 || !koma::IsPiece(code) || statement[7] != '\0') return false;
  if (toFile == 0 || toRank == 0) return false;
  const int target = board.At(toFile, toRank);
  if (koma::IsPiece(target) && koma::Side(target) == side) return false;

  if (fromFile == 0 && fromRank == 0) {
    if (code.Type() < koma::kFu || code.Type() > koma::kHi) return false;
    out = Sashite(kFromSenteHand + side, code.Type(), toFile, toRank, code, target, 0, kSashiteMove);
    return true;
  }
  if (fromFile == 0 || fromRank == 0) return false;
  const int source = board.At(fromFile, fromRank);
  if (!koma::IsPiece(source) || koma::Side(source) != side) return false;
  const bool promotes = code != source;
  if (promotes && !(koma::CanPromote(source) && code == source + 8)) return false;
  out = Sashite(fromFile, fromRank, toFile, toRank, source, target, promotes ? 1 : 0, kSashiteMove);
  return true;
}

void WriteCsaSashiteLine(OutStream& out, const SashiteNode& move) {
  const Sashite& s = move.sashite;
  if (s.kind != kSashiteMove) {
    if (const char* line = ClosingLine(s.kind)) {
      out.Puts(line);
      out.Putc('\n');
    }
    return;
  }
  const Koma after(s.koma + (s.promote && koma::CanPromote(s.koma) ? 8 : 0));
  char text[16];
  text[0] = koma::Side(s.koma) == 0 ? '+' : '-';
  text[1] = static_cast<char>('0' + (s.IsDrop() ? 0 : s.fromFile));
  text[2] = static_cast<char>('0' + (s.IsDrop() ? 0 : s.fromRank));
  text[3] = static_cast<char>('0' + s.toFile);
  text[4] = static_cast<char>('0' + s.toRank);
  std::memcpy(text + 5, after.Name(2), 2);
  std::memcpy(text + 7, ",T", 3);
  out.Puts(text);
  out.PutNumber(move.seconds);
  // The engine's remark on the move; the program has never had one to write.
  out.Puts(",'\n");
}
