#pragma once

#include <memory>

#include "platform/sj_literal.h"
#include "record/kifu_read_result.h"
#include "record/sj_string.h"
#include "record/sj_string_list.h"

class InStream;
class Kifu;
class KifuGraph;
class Kyokumen;

// The column header line that starts the move part of KIF and BKF files.
inline constexpr const char* kKifColumnHeader = "手数----指手---------消費時間--"_sj;

// The header fields of a KIF-family file, as the record keeps them.
struct KifHeaderFields {
  SjString names[2];  // [0] sente (下手), [1] gote (上手)
  SjString date;
  SjString title;
  SjString event;
  // Key and value of every line that no field takes, in file order.
  std::unique_ptr<SjStringList> headers = std::make_unique<SjStringList>();
  // A line of a known key, a side-to-move line or a diagram was read: the
  // header is one of a record (any text may hold a line with a "：").
  bool known = false;
  // The value of a 手合割 line that names no set of the program ("右香落ち").
  SjString unknownHandicap;
};

// The result of a header that ReadKifHeader or a reader's own header read
// refused: an unsupported handicap says so, by name.
KifuReadResult RefusedKifHeader(const KifHeaderFields& fields, int line);

// Gives kifu the graph a reader built and the header fields it read, or with
// merge adds the graph's moves below the equal position; the reading's own
// result, or refused (kifu unchanged) when a merge found no such position.
KifuReadResult InstallKifRecord(Kifu& kifu, KifuGraph& graph, KifHeaderFields& fields, bool merge,
                                const KifuReadResult& read);

// Cuts the line end and the trailing blanks of a line just read. A last
// character cut short (a lead byte right before the line end, or before the
// NUL that ended the text) goes with them: kept, it would take the line end
// written after it for its second byte when the file is read again.
void TrimKifLineEnd(SjString& line);

// The next line that, trimmed on the right, is neither empty nor a "#"
// comment ("#%" lines are returned), trimmed on the right; -1 at the end.
int ReadBkfLine(InStream& in, SjString& line);

// Reads header lines into the start position, its comment ("*" lines) and
// the fields, up to the line that starts the move part, which is left in
// line (empty at the end of the data). 0, or -1 for an invalid header: an
// invalid hand list or diagram, more pieces of a type than a position can
// hold, or a 手合割 the program has no set for (kept in the fields) without a
// diagram to read the position from.
int ReadKifHeader(InStream& in, SjString& line, SjString& startComment, Kyokumen& board, KifHeaderFields& fields);

// True when a KIF-family header reads the line (trimmed on both sides) as a
// "key：value" field or a line without "：", not as a comment, a diagram row
// or the start of the move part.
bool IsKifFieldLine(const SjString& line);

// True for the line that starts the move part although no column header
// came before it: the move of ply 1 ("1 ７六歩(77)").
bool IsKifFirstMoveLine(const SjString& line);

// True for a header key that names no field, handicap or hand of a record.
bool IsUnknownKey(const SjString& key);

// Stores a header value in the field its key names (players, date, title,
// event), or appends key and value to the header list.
void StoreKifHeaderField(const SjString& key, const SjString& value, KifHeaderFields& fields);

// The side to move that a line without "：" names ("先手番", "上手番" ...),
// or -1.
int KifTebanLine(const SjString& line);

// A 手合割 value: the named set's start, or for a name the program has no
// set for, the name kept in the fields and gote to move.
void ReadKifHandicap(const SjString& value, Kyokumen& board, KifHeaderFields& fields);

// Reads the value of a hand line of side into the board (a hand list); for
// gote "残り全部" leaves the hand to GiveKomabakoToGote, and any other value
// sets goteHandStated. False for an invalid list.
bool ReadKifHandValue(const char* value, Kyokumen& board, int side, bool& goteHandStated);

// A position whose box holds exactly one king is a mate problem without
// sente's king: every other piece in the box goes to gote's hand. The
// readers call it only where the file leaves gote's hand unsaid (or says
// 残り全部): a stated hand holds. (A CSA file states the whole position, an
// empty hand by leaving it out, and gives the rest only by "00AL".) The box
// must have been recounted; it is recounted again.
void GiveKomabakoToGote(Kyokumen& board);

// True when no piece type has more pieces on the board and in the hands than
// its full set and no king is in a hand; the box must have been recounted.
bool IsPossibleKomaCount(const Kyokumen& board);
