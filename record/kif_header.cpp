/*
 * Turns the header lines of a KIF-family file into a start position and a set of fields, and hands
 * a finished graph to the record. ReadKifHeader pulls lines through ReadBkfLine and sends them to
 * the start comment, the diagram reader or ReadHeaderField until one opens the move part. The box
 * of unplaced pieces is recounted only after that, then checked for impossible counts and, if
 * gote's hand was left unsaid, offered to gote.
 */
#include "record/kif_header.h"

#include <cstring>
#include <string>
#include <utility>

#include "record/in_stream.h"
#include "record/kif_comment.h"
#include "record/kif_diagram.h"
#include "record/kifu.h"
#include "record/kifu_graph.h"
#include "record/kyokumen.h"
#include "record/mochigoma_text.h"

namespace {

bool StartsWith(const SjString& line, const char* prefix) {
  return std::strncmp(line.Text(), prefix, std::strlen(prefix)) == 0;
}

bool Is(const SjString& text, const char* word) { return std::strcmp(text.Text(), word) == 0; }

// The column header, a move, or the summary that closes a line of no moves.
bool EndsHeader(const SjString& line) {
  return Is(line, kKifColumnHeader) || StartsWith(line, "▲"_sj) || StartsWith(line, "△"_sj) ||
         StartsWith(line, "まで"_sj) || IsKifFirstMoveLine(line);
}

// The ":|" form suits ReadKifBanRow, which looks for the first "|" and ignores what precedes it.
bool StartsDiagram(const SjString& line) { return StartsWith(line, "|") || StartsWith(line, ":|"); }

// One "key：value" line, or a line without "："; false for an invalid one.
// goteHandStated is set when the line states gote's hand.
bool ReadHeaderField(const SjString& line, Kyokumen& board, KifHeaderFields& fields, bool& goteHandStated) {
  SjString key(line);
  SjString value;
  // A nonzero result means there is no "："; such a line may name the side to move, and otherwise
  // passes without error.
  if (key.SplitSj("："_sj, value) != 0) {
    const int side = KifTebanLine(line);
    if (side >= 0) board.teban = side;
    fields.known = fields.known || side >= 0;
    return true;
  }
  fields.known = fields.known || !IsUnknownKey(key);
  if (Is(key, "手合割"_sj)) {
    ReadKifHandicap(value, board, fields);
    return true;
  }
  const int handSide = MochigomaKeySide(key);
  if (handSide >= 0) return ReadKifHandValue(value.Text(), board, handSide, goteHandStated);
  StoreKifHeaderField(key, value, fields);
  return true;
}

// The start of the last character of the text, -1 when it is empty.
int LastCharacter(const SjString& text) {
  const char* bytes = text.Text();
  int last = -1;
  // Steps from the start because a second byte can have the value of a lead byte, so a character's
  // start cannot be told from the end of the text.
  for (int i = 0; i < text.Length(); i += IsSjLeadByte(bytes[i]) && i + 1 < text.Length() ? 2 : 1) last = i;
  return last;
}

bool IsCutShort(const SjString& text, int last) {
  const char* bytes = text.Text();
  if (last < 0 || !IsSjLeadByte(bytes[last])) return false;
  return last + 1 == text.Length() || bytes[last + 1] == '\n' || bytes[last + 1] == '\r';
}

}  // namespace

KifuReadResult InstallKifRecord(Kifu& kifu, KifuGraph& graph, KifHeaderFields& fields, bool merge,
                                const KifuReadResult& read) {
  // The graph and the header list are moved into the call, so the caller must not use them
  // afterwards.
  if (kifu.Install(std::move(graph), std::move(fields.headers), fields.names, fields.date, fields.title, fields.event,
                   merge) < 0) {
    return {kKifuReadRefused, 0};
  }
  return read;
}

void TrimKifLineEnd(SjString& line) {
  line.TrimRight();
  // Repeats because a cut can expose another half character. The bytes 0x41 0x83 give last = 1,
  // which leaves only 0x41; a cut removes at least one byte, so the loop ends.
  for (int last = LastCharacter(line); IsCutShort(line, last); last = LastCharacter(line)) {
    line.Assign(std::string(line.Text(), static_cast<size_t>(last)).c_str());
    line.TrimRight();
  }
}

void ReadKifHandicap(const SjString& value, Kyokumen& board, KifHeaderFields& fields) {
  const int bits = teaiwari::FromName(value.Text());
  if (bits >= 0) {
    board.Init(bits);
    return;
  }
  // Only a diagram can tell the position; as with every handicap, 上手
  // moves first.
  fields.unknownHandicap = value;
  board.teaiwari = teaiwari::kSonota;
  board.teban = 1;
}

KifuReadResult RefusedKifHeader(const KifHeaderFields& fields, int line) {
  if (fields.unknownHandicap.IsEmpty()) return {kKifuReadRefused, line};
  return {kKifuReadUnsupportedHandicap, line, fields.unknownHandicap.Text()};
}

bool ReadKifHandValue(const char* value, Kyokumen& board, int side, bool& goteHandStated) {
  SjString text(value);
  text.TrimLeft();
  text.TrimRight();
  // Returns before the flag is set, so ReadKifHeader still calls GiveKomabakoToGote; an empty or
  // invalid list does set it.
  if (side == 1 && Is(text, "残り全部"_sj)) return true;
  if (side == 1) goteHandStated = true;
  return ParseMochigomaText(value, board, side) == 0;
}

void GiveKomabakoToGote(Kyokumen& board) {
  // With both kings in the box, as on an empty board, or none, nothing is handed over.
  if (board.Mochigoma(2, koma::kOu) != 1) return;
  for (int type = koma::kFu; type <= koma::kHi; ++type) {
    // With 2 pawns in hand and 7 in the box, gote ends with 9; the recount below then takes them
    // out of the box.
    board.MochigomaSlot(1, type) = static_cast<int8_t>(board.Mochigoma(1, type) + board.Mochigoma(2, type));
  }
  board.RecountKomabako();
}

int ReadBkfLine(InStream& in, SjString& line) {
  while (in.ReadLine(line) == 0) {
    TrimKifLineEnd(line);
    if (line.IsEmpty()) continue;
    if (line.Text()[0] != '#' || line.Text()[1] == '%') return 0;
  }
  return -1;
}

int ReadKifHeader(InStream& in, SjString& line, SjString& startComment, Kyokumen& board, KifHeaderFields& fields) {
  bool goteHandStated = false;
  bool sawDiagram = false;
  for (;;) {
    if (ReadBkfLine(in, line) < 0) {
      // An empty line tells the caller that the data ended before a move part.
      line.Empty();
      break;
    }
    line.TrimLeft();
    if (EndsHeader(line)) break;
    if (line.Text()[0] == '#') continue;  // a comment, however far indented
    if (line.Text()[0] == '*') {
      AppendKifCommentLine(startComment, line.Text() + 1);
    } else if (StartsDiagram(line)) {
      if (ReadKifBan(in, board, line) < 0) return -1;
      fields.known = true;
      sawDiagram = true;
    } else if (!ReadHeaderField(line, board, fields, goteHandStated)) {
      return -1;
    }
  }
  if (!fields.unknownHandicap.IsEmpty() && !sawDiagram) return -1;
  // The steps below read the box, which is stale until the squares and hands are recounted.
  board.RecountKomabako();
  if (!IsPossibleKomaCount(board)) return -1;
  // Waits for the end of the header because a hand line may follow the diagram.
  if (!goteHandStated) GiveKomabakoToGote(board);
  return 0;
}

bool IsKifFieldLine(const SjString& line) {
  const char first = line.Text()[0];
  return !EndsHeader(line) && first != '#' && first != '*' && !StartsDiagram(line);
}

bool IsKifFirstMoveLine(const SjString& line) {
  const char* text = line.Text();
  // The blank after the digit keeps out plies such as "10 ".
  return text[0] == '1' && (text[1] == ' ' || text[1] == '\t');
}

namespace {

enum class FieldKey { kNone, kSente, kGote, kDate, kTitle, kEvent };

FieldKey FieldOfKey(const SjString& key) {
  static constexpr struct {
    const char* key;
    FieldKey field;
  } kKeys[] = {
      {"先手"_sj, FieldKey::kSente},    {"下手"_sj, FieldKey::kSente},  {"後手"_sj, FieldKey::kGote},
      {"上手"_sj, FieldKey::kGote},     {"対局日"_sj, FieldKey::kDate}, {"開始日時"_sj, FieldKey::kDate},
      {"開始日付"_sj, FieldKey::kDate}, {"表題"_sj, FieldKey::kTitle},  {"棋戦"_sj, FieldKey::kEvent},
  };
  for (const auto& k : kKeys) {
    if (Is(key, k.key)) return k.field;
  }
  return FieldKey::kNone;
}

}  // namespace

bool IsUnknownKey(const SjString& key) {
  // Mirrors the tests in ReadHeaderField: a key handled there must be excluded here too.
  return FieldOfKey(key) == FieldKey::kNone && !Is(key, "手合割"_sj) && MochigomaKeySide(key) < 0;
}

void StoreKifHeaderField(const SjString& key, const SjString& value, KifHeaderFields& fields) {
  // A repeated key, or another spelling of it such as 開始日時 after 対局日, replaces the earlier value.
  switch (FieldOfKey(key)) {
    case FieldKey::kSente: fields.names[0] = value; break;
    case FieldKey::kGote: fields.names[1] = value; break;
    case FieldKey::kDate: fields.date = value; break;
    case FieldKey::kTitle: fields.title = value; break;
    case FieldKey::kEvent: fields.event = value; break;
    case FieldKey::kNone:
      fields.headers->Append(key);
      fields.headers->Append(value);
      break;
  }
}

int KifTebanLine(const SjString& line) {
  if (Is(line, "先手番"_sj) || Is(line, "下手番"_sj)) return 0;
  if (Is(line, "後手番"_sj) || Is(line, "上手番"_sj)) return 1;
  return -1;
}

bool IsPossibleKomaCount(const Kyokumen& board) {
  for (int type = koma::kFu; type <= koma::kOu; ++type) {
    // The box holds the full set less what is placed: 19 pawns give 18 - 19 = -1.
    if (board.Mochigoma(2, type) < 0) return false;
  }
  return board.Mochigoma(0, koma::kOu) == 0 && board.Mochigoma(1, koma::kOu) == 0;
}
