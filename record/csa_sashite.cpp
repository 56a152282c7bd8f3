#include "record/csa_sashite.h"

#include <cstring>
#include <string>

#include "record/kif_special_word.h"
#include "record/kyokumen.h"
#include "record/out_stream.h"
#include "record/sashite_node.h"

namespace {

// The closing words of CSA 2.2 that a record entry stands for, each made
// by the side to move but a foul action, which names the side that made it.
constexpr struct {
  const char* word;
  int kind;
  int foulSide;  // the foul actions: the side named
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

// The remarks that the program writes after a closing word where CSA has no
// word of the entry's own, and those its earlier files wrote after
// "%CHUDAN" and "%SENNICHITE".
constexpr struct {
  const char* word;
  const char* remark;
  int kind;
} kClosingRemarks[] = {
    {"%TORYO", "lose", kSashiteMake},
    {"%-ILLEGAL_ACTION", "sennichite", kSashiteSennichiteGote},
    {"%+ILLEGAL_ACTION", "sennichite", kSashiteSennichiteSente},
    {"%SENNICHITE", "sente win", kSashiteSennichiteGote},
    {"%SENNICHITE", "gote win", kSashiteSennichiteSente},
    {"%CHUDAN", "tsumi", kSashiteTsumi},
    {"%CHUDAN", "timeout", kSashiteKireMake},
    {"%CHUDAN", "lose", kSashiteMake},
    {"%CHUDAN", "lose(foul)", kSashiteHansokuMake},
    {"%CHUDAN", "win(foul)", kSashiteHansokuKachi},
    {"%CHUDAN", "win", kSashiteKachi},
    {"%CHUDAN", "jishogi", kSashiteJishogi},
};

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// What the program writes for each special entry (made by side); empty for
// the entries that close nothing.
std::string ClosingLine(int kind, int side) {
  switch (kind) {
    case kSashiteTsumi: return "%TSUMI";
    case kSashiteToryo: return "%TORYO";
    case kSashiteKireMake: return "%TIME_UP";
    case kSashiteMake: return "%TORYO,'lose";
    case kSashiteHansokuMake: return "%ILLEGAL_MOVE";
    // The other side's foul.
    case kSashiteHansokuKachi: return side == 0 ? "%-ILLEGAL_ACTION" : "%+ILLEGAL_ACTION";
    case kSashiteKachi: return "%KACHI";
    case kSashiteJishogi: return "%JISHOGI";
    case kSashiteSennichite: return "%SENNICHITE";
    // Perpetual check is a foul of the side that gave it.
    case kSashiteSennichiteGote: return "%-ILLEGAL_ACTION,'sennichite";
    case kSashiteSennichiteSente: return "%+ILLEGAL_ACTION,'sennichite";
    case kSashiteMatta: return "%MATTA";
    case kSashiteChudan: return "%CHUDAN";
    default: return "";
  }
}

int RemarkedKind(const char* word, const char* remark) {
  for (const auto& r : kClosingRemarks) {
    if (std::strcmp(word, r.word) == 0 && std::strcmp(remark, r.remark) == 0) return r.kind;
  }
  return 0;
}

bool ParseClosingWord(const char* statement, const char* remark, const Kyokumen& board, Sashite& out) {
  for (const auto& w : kClosingWords) {
    if (!StartsWith(statement, w.word)) continue;
    int kind = RemarkedKind(w.word, remark);
    // A foul of the side not to move wins the game for the side to move.
    if (kind == 0) kind = w.foulSide >= 0 && w.foulSide != board.teban ? kSashiteHansokuKachi : w.kind;
    out = Sashite(0, 0, 0, 0, KifSpecialKoma(kind, board.teban), 0, 0, kind);
    return true;
  }
  return false;
}

int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

}  // namespace

bool ParseCsaSashite(const char* statement, const char* remark, const Kyokumen& board, Sashite& out) {
  if (statement[0] == '%') return ParseClosingWord(statement, remark, board, out);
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
    const std::string line = ClosingLine(s.kind, koma::Side(s.koma));
    if (!line.empty()) {
      out.Puts(line.c_str());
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
