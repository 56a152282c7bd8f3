// compose_mates --seed S --count N OUT
// compose_mates --grow --seed S --per-length K [--from FILE] OUT
// compose_mates --extend FILE OUT
// compose_mates --check FILE
// Composes mate problems by a seeded random search of small positions around
// the second player's king, the first player attacking with its king in the
// box and the defender holding every other piece. A position is kept when
// both of the engine's solvers mate in the same number of plies (1 to 15),
// the line is a mate by the game rules (every attacker move a check, no
// pawn-drop mate), the attacker has no other way to mate as fast at any of
// its moves, and every attacker piece is needed. OUT gets one problem a line:
// the SFEN, the length and the solution in USI, after a header line with the
// seed and count.
// Random positions almost always mate at once; --grow reaches the longer
// lengths by walking from a random mate through small changes (a piece moved,
// added, taken away or put in hand, or the position two plies before) that
// lengthen the mate or take away its duals (other attacker moves that mate as
// fast), and keeps K problems of each length 3, 5, ... 15 as the walks pass
// them; --from starts the walks from the problems of FILE in turn instead.
// --extend reaches them from the problems of FILE: each position two plies
// before one of them (an attacker's check and the defender's answer that
// lead to it) that is a problem of its own and mates longer is kept.
// --check judges every problem of FILE again and fails when one is not kept
// with the same solution. Composing takes many minutes; the build only reads
// the result.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/interface/board_conversion.h"
#include "record/koma.h"
#include "record/kyokumen.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/mate_line_check.h"
#include "tools/mate_solvers.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLongest = 15;
constexpr int kScreenMs = 40;  // the first look at a random position
constexpr int kSolveMs = 400;
// The solvers' limits are multiplied by this. A kept problem had every solve
// end within the limits, so judging it again with wider ones gives the same
// answers on any machine, however busy.
int limitScale = 1;
constexpr int kTableMb = 16;

// A small generator of our own, so that the same seed gives the same
// problems on every standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 2862933555777941757ULL + 3037000493ULL) {}
  int Below(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(n));
  }

 private:
  uint64_t state_;
};

struct Problem {
  std::string sfen;
  std::vector<std::string> solution;
};

// A problem as a line of OUT: "SFEN LENGTH MOVE...".
std::string ProblemLine(const Problem& p) {
  std::string line = p.sfen + " " + std::to_string(p.solution.size());
  for (const std::string& m : p.solution) line += " " + m;
  return line;
}

std::string BoardSfen(const char board[9][9][3]) {
  std::string out;
  for (int rank = 0; rank < 9; ++rank) {
    int empty = 0;
    for (int file = 8; file >= 0; --file) {
      if (board[rank][file][0] == 0) {
        ++empty;
        continue;
      }
      if (empty > 0) out += std::to_string(empty);
      empty = 0;
      out += board[rank][file];
    }
    if (empty > 0) out += std::to_string(empty);
    if (rank < 8) out += '/';
  }
  return out;
}

// The hands in SFEN: the attacker's pieces, then the defender holding the
// rest of the full set.
std::string HandSfen(const std::string& board, const std::string& attackerHand) {
  const std::string types = "RBGSNLP";
  const int full[] = {2, 2, 4, 4, 4, 4, 18};
  std::string out;
  std::string defender;
  for (std::size_t t = 0; t < types.size(); ++t) {
    int used = 0;
    for (char c : board) used += std::toupper(c) == types[t];
    int held = 0;
    for (char c : attackerHand) held += c == types[t];
    if (held > 0) out += (held > 1 ? std::to_string(held) : "") + std::string(1, types[t]);
    const int rest = full[t] - used - held;
    if (rest < 0) return {};
    if (rest > 0)
      defender += (rest > 1 ? std::to_string(rest) : "") + std::string(1, static_cast<char>(std::tolower(types[t])));
  }
  return out + defender;
}

std::string RandomSfen(Random& random) {
  char board[9][9][3] = {};
  const int kingFile = random.Below(9);
  const int kingRank = random.Below(3);
  std::snprintf(board[kingRank][kingFile], 3, "k");
  auto place = [&](const char* piece, int spread) {
    for (int tries = 0; tries < 8; ++tries) {
      const int file = kingFile + random.Below(2 * spread + 1) - spread;
      const int rank = kingRank + random.Below(spread + 2) - 1;
      if (file < 0 || file > 8 || rank < 0 || rank > 8 || board[rank][file][0] != 0) continue;
      std::snprintf(board[rank][file], 3, "%s", piece);
      return;
    }
  };
  const char* defenders[] = {"g", "s", "p", "l", "n", "b"};
  const char* attackers[] = {"G", "S", "N", "L", "P", "B", "R", "+B", "+R", "+P"};
  const int defenderCount = random.Below(4);
  for (int i = 0; i < defenderCount; ++i) place(defenders[random.Below(6)], 1);
  const int attackerCount = 1 + random.Below(4);
  for (int i = 0; i < attackerCount; ++i) place(attackers[random.Below(10)], 3);
  std::string hand;
  const int handCount = 1 + random.Below(2);
  for (int i = 0; i < handCount; ++i) hand += "RBGGSSNLP"[random.Below(9)];
  const std::string placed = BoardSfen(board);
  std::string pieces;
  for (int rank = 0; rank < 9; ++rank) {
    for (int file = 0; file < 9; ++file) pieces += board[rank][file];
  }
  const std::string hands = HandSfen(pieces, hand);
  if (hands.empty()) return {};
  return placed + " b " + hands + " 1";
}

// The engine's form of the position; false when the engine refuses it.
bool ToEngine(const Kyokumen& k, EnginePosition& pos) {
  uint8_t ban[kEngineBanSize];
  k.ToEngineBan(ban);
  return SetupEnginePosition(pos, ban, k.teban) == 0;
}

// The shortest mate of the side to move by the reply solver, of at most
// `mostPlies`: its length, 0 for none, -1 when the solver ran out of time
// or refused.
int ShortestMate(const Kyokumen& k, std::vector<EngineMove>* line = nullptr, int ms = kSolveMs,
                 int mostPlies = kLongest) {
  EnginePosition pos;
  if (k.IsOute(k.teban ^ 1) || !ToEngine(k, pos)) return -1;
  const MateSolution s = SolveWithReplySolver(pos, ms * limitScale, mostPlies);
  if (s.outcome == MateOutcome::kNoMate) return 0;
  if (s.outcome != MateOutcome::kMate) return -1;
  if (line != nullptr) *line = s.line;
  return static_cast<int>(s.line.size());
}

int KtsumeLength(const Kyokumen& k) {
  EnginePosition pos;
  if (!ToEngine(k, pos)) return -1;
  const MateSolution s = SolveWithKtsume(pos, kSolveMs * limitScale, kTableMb);
  return s.outcome == MateOutcome::kMate ? static_cast<int>(s.line.size()) : -1;
}

// Whether the attacker to move in `k` (defender just answered) can mate in
// at most `plies`; -1 when that could not be decided.
int MatesWithin(const Kyokumen& k, int plies) {
  const int length = ShortestMate(k, nullptr, kSolveMs, plies);
  if (length < 0) return -1;
  return length > 0 && length <= plies ? 1 : 0;
}

// Whether the attacker move `m` on `k` also forces mate within `plies`
// (counting m): every defender answer leads to a mate in plies - 2.
int AlsoMates(const Kyokumen& k, const Sashite& m, int plies) {
  Kyokumen after = k;
  after.Move(m);
  if (!after.IsOute(after.teban)) return 0;
  Sashite replies[600];
  const int count = devkit::LegalMoves(after, replies);
  // A mate by a pawn drop is no legal move.
  if (count == 0) return m.fromFile == kFromSenteHand && koma::Type(m.koma) == koma::kFu ? 0 : 1;
  if (plies < 3) return 0;
  for (int i = 0; i < count; ++i) {
    Kyokumen answered = after;
    answered.Move(replies[i]);
    const int r = MatesWithin(answered, plies - 2);
    if (r != 1) return r;
  }
  return 1;
}

// The attacker moves off the line, at any of its turns, that mate as fast as
// the line (one that could not be decided counts), counted up to `most`.
int Duals(const Kyokumen& start, const std::vector<Sashite>& line, int most) {
  Kyokumen k = start;
  const int length = static_cast<int>(line.size());
  int duals = 0;
  for (int ply = 0; ply < length; ++ply) {
    if (ply % 2 == 0) {
      Sashite moves[600];
      const int count = devkit::LegalMoves(k, moves);
      for (int i = 0; i < count; ++i) {
        if (devkit::FormatUsiMove(moves[i]) == devkit::FormatUsiMove(line[static_cast<std::size_t>(ply)])) continue;
        if (AlsoMates(k, moves[i], length - ply) != 0 && ++duals >= most) return duals;
      }
    }
    k.Move(line[static_cast<std::size_t>(ply)]);
  }
  return duals;
}

// No other attacker move at any of its turns mates as fast as the line.
bool Unique(const Kyokumen& start, const std::vector<Sashite>& line) { return Duals(start, line, 1) == 0; }

// Every attacker piece is needed: without any one of them (handed to the
// defender) there is no mate as short.
bool NoIdlePieces(const Kyokumen& start, int length) {
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      const int piece = start.At(file, rank);
      if (!koma::IsPiece(piece) || koma::Side(piece) != 0) continue;
      Kyokumen k = start;
      k.At(file, rank) = 0;
      ++k.MochigomaSlot(1, koma::Type(koma::Unpromoted(piece)));
      if (MatesWithin(k, length) != 0) return false;
    }
  }
  for (int type = koma::kFu; type <= koma::kHi; ++type) {
    if (start.Mochigoma(0, type) == 0) continue;
    Kyokumen k = start;
    --k.MochigomaSlot(0, type);
    ++k.MochigomaSlot(1, type);
    if (MatesWithin(k, length) != 0) return false;
  }
  return true;
}

// The engine's line as record moves from `k`; nothing when the engine does
// not take the position.
std::optional<std::vector<Sashite>> RecordMoves(const Kyokumen& k, const std::vector<EngineMove>& engineLine) {
  EnginePosition pos;
  if (!ToEngine(k, pos)) return std::nullopt;
  return mate_check::RecordLine(pos, engineLine);
}

std::optional<Problem> Compose(const std::string& sfen) {
  Kyokumen k;
  if (sfen.empty() || !devkit::ParseSfen(sfen, k) || k.CheckHaichi() == 0) return std::nullopt;
  std::vector<EngineMove> engineLine;
  const int length = ShortestMate(k, &engineLine);
  if (length < 1 || length > kLongest) return std::nullopt;
  const std::optional<std::vector<Sashite>> line = RecordMoves(k, engineLine);
  // The cheaper judgements first: most candidates fail on a second way to mate.
  if (!line || !mate_check::CheckMateLine(k, *line).valid || !Unique(k, *line) || !NoIdlePieces(k, length) ||
      KtsumeLength(k) != length) {
    return std::nullopt;
  }
  Problem p{sfen, {}};
  for (const Sashite& s : *line) p.solution.push_back(devkit::FormatUsiMove(s));
  return p;
}

std::string Header(uint64_t seed, int count) {
  return "# composed by compose_mates --seed " + std::to_string(seed) + " --count " + std::to_string(count);
}

std::string ComposeAll(uint64_t seed, int count) {
  Random random(seed);
  std::string out = Header(seed, count) + "\n";
  for (int found = 0; found < count;) {
    const std::string sfen = RandomSfen(random);
    Kyokumen k;
    if (sfen.empty() || !devkit::ParseSfen(sfen, k) || ShortestMate(k, nullptr, kScreenMs) < 1) continue;
    const std::optional<Problem> p = Compose(sfen);
    if (!p) continue;
    out += ProblemLine(*p) + "\n";
    ++found;
    std::fprintf(stderr, "%d/%d %zu plies\n", found, count, p->solution.size());
  }
  return out;
}

// A walk's small changes. Pieces leave the board for the defender's hand
// and come to it from there, so the full set stays complete.
constexpr int kGrowMs = 60;       // the walk's look at each changed position
constexpr int kStaleSteps = 400;  // changes without a longer mate before a new walk
constexpr int kMostOnBoard = 14;
constexpr int kMostDuals = 4;

struct Square {
  int file;
  int rank;
};

bool OnBoard(Square s) { return s.file >= 1 && s.file <= 9 && s.rank >= 1 && s.rank <= 9; }

Square DefenderKing(const Kyokumen& k) {
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      if (k.At(file, rank) == (koma::kOu | koma::kGote)) return {file, rank};
    }
  }
  return {0, 0};
}

// An empty square in reach of the king, or {0, 0}.
Square NearEmptySquare(const Kyokumen& k, Random& random) {
  const Square king = DefenderKing(k);
  const Square s{king.file + random.Below(7) - 3, king.rank + random.Below(6) - 1};
  if (!OnBoard(s) || k.At(s.file, s.rank) != 0) return {0, 0};
  return s;
}

std::vector<Square> BoardPieces(const Kyokumen& k) {
  std::vector<Square> out;
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      if (koma::IsPiece(k.At(file, rank))) out.push_back({file, rank});
    }
  }
  return out;
}

// A piece for the board from the defender's hand: the attacker's (sometimes
// promoted) or the defender's own; 0 when the hand has none of that type.
int TakeFromDefenderHand(Kyokumen& k, Random& random) {
  const int type = koma::kFu + random.Below(koma::kHi);
  if (k.Mochigoma(1, type) == 0) return 0;
  --k.MochigomaSlot(1, type);
  const bool attacker = random.Below(2) == 0;
  const bool promoted = attacker && type != koma::kKin && random.Below(4) == 0;
  return (promoted ? type + 8 : type) | (attacker ? 0 : koma::kGote);
}

bool Promotable(int type) { return type != koma::kKin && type != koma::kOu && !koma::IsPromoted(type); }

// The ways the attacker's `piece` can have come to the empty square `at` of
// `before`: dropped (when unpromoted), or from any other empty square.
void Arrivals(const Kyokumen& before, Square at, int piece, std::vector<Kyokumen>& out) {
  if (!koma::IsPromoted(piece)) {
    Kyokumen dropped = before;
    ++dropped.MochigomaSlot(0, koma::Type(piece));
    out.push_back(dropped);
  }
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      if (before.At(file, rank) != 0 || (file == at.file && rank == at.rank)) continue;
      Kyokumen from = before;
      from.At(file, rank) = static_cast<int8_t>(piece);
      out.push_back(from);
    }
  }
}

// The checking piece taken on `at` by the defender: any type of the
// defender's hand (which got it), promoted or not, arrived there.
void TakenCheckers(const Kyokumen& before, Square at, std::vector<Kyokumen>& out) {
  for (int type = koma::kFu; type <= koma::kHi; ++type) {
    if (before.Mochigoma(1, type) == 0) continue;
    Kyokumen given = before;
    --given.MochigomaSlot(1, type);
    Arrivals(given, at, type, out);
    if (Promotable(type)) Arrivals(given, at, type + 8, out);
  }
}

// A defender piece one step from `s` on an empty square: the position with
// the piece moved back there, for each such square.
std::vector<Kyokumen> StepsBack(const Kyokumen& k, Square s) {
  std::vector<Kyokumen> out;
  for (int df = -1; df <= 1; ++df) {
    for (int dr = -1; dr <= 1; ++dr) {
      const Square q{s.file + df, s.rank + dr};
      if ((df == 0 && dr == 0) || !OnBoard(q) || k.At(q.file, q.rank) != 0) continue;
      Kyokumen moved = k;
      moved.At(q.file, q.rank) = moved.At(s.file, s.rank);
      moved.At(s.file, s.rank) = 0;
      out.push_back(moved);
    }
  }
  return out;
}

// The positions two plies before `k`: an attacker's check and the defender's
// answer that lead to `k`. The answers tried: the king steps to its square
// (taking the checking piece there, or out of a check by an attacker piece
// that came to its square), another defender piece one step away takes the
// checking piece, or a defender piece of `k` was dropped between the king and
// a long-range attacker piece that came to its square.
std::vector<Kyokumen> PositionsBefore(const Kyokumen& k) {
  std::vector<Kyokumen> out;
  const std::vector<Square> pieces = BoardPieces(k);
  for (const Square d : pieces) {
    const int defender = k.At(d.file, d.rank);
    if (koma::Side(defender) != 1) continue;
    for (const Kyokumen& moved : StepsBack(k, d)) TakenCheckers(moved, d, out);
    if (koma::Type(defender) == koma::kOu) {
      for (const Kyokumen& moved : StepsBack(k, d)) {
        for (const Square a : pieces) {
          const int attacker = k.At(a.file, a.rank);
          if (koma::Side(attacker) != 0) continue;
          Kyokumen left = moved;
          left.At(a.file, a.rank) = 0;
          Arrivals(left, a, attacker, out);
        }
      }
    } else if (!koma::IsPromoted(defender)) {
      Kyokumen undropped = k;
      undropped.At(d.file, d.rank) = 0;
      ++undropped.MochigomaSlot(1, koma::Type(defender));
      for (const Square a : pieces) {
        const int attacker = k.At(a.file, a.rank);
        const int type = koma::Type(koma::Unpromoted(attacker));
        if (koma::Side(attacker) != 0 || (type != koma::kKyo && type != koma::kKaku && type != koma::kHi)) continue;
        Kyokumen left = undropped;
        left.At(a.file, a.rank) = 0;
        Arrivals(left, a, attacker, out);
      }
    }
  }
  return out;
}

void Mutate(Kyokumen& k, Random& random) {
  std::vector<Square> pieces = BoardPieces(k);
  const Square to = NearEmptySquare(k, random);
  const Square from = pieces[static_cast<std::size_t>(random.Below(static_cast<int>(pieces.size())))];
  switch (random.Below(6)) {
    case 0:  // a piece (the king too) moved
      if (to.file == 0) return;
      k.At(to.file, to.rank) = k.At(from.file, from.rank);
      k.At(from.file, from.rank) = 0;
      return;
    case 1:  // a piece added
      if (to.file == 0 || static_cast<int>(pieces.size()) >= kMostOnBoard) return;
      k.At(to.file, to.rank) = static_cast<int8_t>(TakeFromDefenderHand(k, random));
      return;
    case 2:  // a piece taken away
      if (koma::Type(k.At(from.file, from.rank)) == koma::kOu) return;
      ++k.MochigomaSlot(1, koma::Type(koma::Unpromoted(k.At(from.file, from.rank))));
      k.At(from.file, from.rank) = 0;
      return;
    case 5: {  // two plies back: a check and the answer that led here
      const std::vector<Kyokumen> before = PositionsBefore(k);
      if (!before.empty()) k = before[static_cast<std::size_t>(random.Below(static_cast<int>(before.size())))];
      return;
    }
    default: {  // a piece between the hands
      const int type = koma::kFu + random.Below(koma::kHi);
      const int giver = random.Below(3) == 0 ? 0 : 1;
      if (k.Mochigoma(giver, type) == 0) return;
      --k.MochigomaSlot(giver, type);
      ++k.MochigomaSlot(giver ^ 1, type);
    }
  }
}

// The position without the attacker's idle pieces: each piece whose loss
// still leaves a mate no longer than `length` goes to the defender.
Kyokumen WithoutIdlePieces(Kyokumen k, int& length) {
  for (const Square s : BoardPieces(k)) {
    const int piece = k.At(s.file, s.rank);
    if (koma::Side(piece) != 0) continue;
    Kyokumen without = k;
    without.At(s.file, s.rank) = 0;
    ++without.MochigomaSlot(1, koma::Type(koma::Unpromoted(piece)));
    const int shorter = ShortestMate(without);
    if (shorter > 0 && shorter <= length) {
      k = without;
      length = shorter;
    }
  }
  for (int type = koma::kFu; type <= koma::kHi; ++type) {
    while (k.Mochigoma(0, type) > 0) {
      Kyokumen without = k;
      --without.MochigomaSlot(0, type);
      ++without.MochigomaSlot(1, type);
      const int shorter = ShortestMate(without);
      if (shorter <= 0 || shorter > length) break;
      k = without;
      length = shorter;
    }
  }
  return k;
}

// A walk's place: a position, its fastest mate and that mate's duals.
struct WalkStep {
  Kyokumen k;
  int length = 0;
  int duals = 0;
};

// The walk's look at a position: its fastest mate by the game rules and the
// duals of that mate (up to kMostDuals); nothing when it does not mate so.
std::optional<WalkStep> LookAt(const Kyokumen& k, int ms) {
  std::vector<EngineMove> engineLine;
  const int length = ShortestMate(k, &engineLine, ms);
  if (length < 1 || length > kLongest) return std::nullopt;
  const std::optional<std::vector<Sashite>> line = RecordMoves(k, engineLine);
  if (!line || !mate_check::CheckMateLine(k, *line).valid) return std::nullopt;
  return WalkStep{k, length, Duals(k, *line, kMostDuals)};
}

// The problems of a file that compose_mates wrote; a line whose length
// field differs from its solution's comes back with no solution.
std::vector<Problem> ReadProblems(const std::string& path) {
  std::vector<Problem> problems;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string fields[4];
    std::size_t length = 0;
    words >> fields[0] >> fields[1] >> fields[2] >> fields[3] >> length;
    Problem p{fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3], {}};
    for (std::string move; words >> move;) p.solution.push_back(move);
    if (p.solution.size() != length) p.solution.clear();
    problems.push_back(std::move(p));
  }
  return problems;
}

// A problem that a walk or an extension keeps, written at once and reported.
void WriteKept(std::ostream& out, const Problem& p) {
  out << ProblemLine(p) << std::endl;
  std::fprintf(stderr, "kept %zu plies\n", p.solution.size());
}

// What the walks have kept so far, and where they write it.
struct Harvest {
  int perLength;
  std::ofstream out;
  int kept[kLongest + 1] = {};
  std::set<std::vector<std::string>> solutions;  // one problem a solution: walks pass its variants

  bool Wants(int length) const { return length >= 3 && length <= kLongest && kept[length] < perLength; }
  bool Full() const {
    for (int length = 3; length <= kLongest; length += 2) {
      if (Wants(length)) return false;
    }
    return true;
  }
  void Keep(const Problem& p) {
    if (!Wants(static_cast<int>(p.solution.size())) || !solutions.insert(p.solution).second) return;
    WriteKept(out, p);
    ++kept[p.solution.size()];
  }
};

// A walk from a random mate. A change is taken when the mate grows with
// fewer than kMostDuals duals, or stays as long with no more duals than
// before; so the walk lengthens the mate and then works its duals away.
// Each position without duals at a length still wanted is judged as a
// problem, without its idle pieces.
void Walk(Random& random, Harvest& harvest, const std::string& startSfen) {
  std::optional<WalkStep> at;
  Kyokumen start;
  if (devkit::ParseSfen(startSfen, start)) at = LookAt(start, kSolveMs);
  while (!at) {
    Kyokumen k;
    const std::string sfen = RandomSfen(random);
    if (!sfen.empty() && devkit::ParseSfen(sfen, k) && k.CheckHaichi() != 0) at = LookAt(k, kScreenMs);
  }
  std::set<std::string> judged;
  for (int stale = 0; stale < kStaleSteps; ++stale) {
    Kyokumen next = at->k;
    Mutate(next, random);
    if (next.CheckHaichi() == 0) continue;
    const std::optional<WalkStep> step = LookAt(next, kGrowMs);
    if (!step || step->length < at->length) continue;
    const bool longer = step->length > at->length;
    if (longer ? step->duals >= kMostDuals : step->duals > at->duals) continue;
    if (longer || step->duals < at->duals) stale = 0;
    at = step;
    if (at->duals > 0 || !harvest.Wants(at->length) || !judged.insert(devkit::ToSfen(at->k)).second) continue;
    int keptLength = at->length;
    const std::optional<Problem> p = Compose(devkit::ToSfen(WithoutIdlePieces(at->k, keptLength)));
    if (p) harvest.Keep(*p);
  }
}

// Walks from the problems of `from` in turn (from random mates when it is
// empty) until every length is kept perLength times.
int GrowAll(uint64_t seed, int perLength, const std::string& from, const std::string& path) {
  const std::vector<Problem> starts = from.empty() ? std::vector<Problem>{} : ReadProblems(from);
  Harvest harvest{perLength, std::ofstream(path, std::ios::binary | std::ios::trunc), {}, {}};
  harvest.out << "# composed by compose_mates --grow --seed " << seed << " --per-length " << perLength
              << (from.empty() ? "" : " --from " + fs::path(from).filename().string()) << std::endl;
  Random random(seed);
  for (std::size_t walk = 0; harvest.out && !harvest.Full(); ++walk) {
    Walk(random, harvest, starts.empty() ? "" : starts[walk % starts.size()].sfen);
  }
  return harvest.out ? 0 : 1;
}

// Every problem of `from` two plies longer where one of its positions
// before mates so: each judged as a problem, the longer ones kept.
int ExtendAll(const std::string& from, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "# composed by compose_mates --extend " << fs::path(from).filename().string() << std::endl;
  // One problem for each line after its first move: the positions before
  // differ mostly in where the checking piece came from.
  std::set<std::vector<std::string>> continuations;
  for (const Problem& p : ReadProblems(from)) {
    Kyokumen k;
    if (p.solution.empty() || !devkit::ParseSfen(p.sfen, k)) continue;
    const int length = static_cast<int>(p.solution.size());
    std::set<std::string> judged;
    for (const Kyokumen& before : PositionsBefore(k)) {
      if (before.CheckHaichi() == 0 || ShortestMate(before, nullptr, kGrowMs) <= length) continue;
      const std::string sfen = devkit::ToSfen(before);
      if (!judged.insert(sfen).second) continue;
      const std::optional<Problem> longer = Compose(sfen);
      if (!longer || static_cast<int>(longer->solution.size()) <= length ||
          !continuations.insert({longer->solution.begin() + 1, longer->solution.end()}).second)
        continue;
      WriteKept(out, *longer);
    }
  }
  return out ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: compose_mates --seed S --count N OUT\n"
               "       compose_mates --grow --seed S --per-length K [--from FILE] OUT\n"
               "       compose_mates --extend FILE OUT\n"
               "       compose_mates --check FILE\n");
  return 2;
}

// Every problem of the file judged again: composing from its position must
// keep it with the same solution. (Composing the whole search again would
// hang on the solvers' time limits: a rejected candidate near a limit can
// turn out otherwise on a busier machine, and every later problem moves.)
int Check(const std::string& path) {
  limitScale = 100;
  int checked = 0;
  int differing = 0;
  for (const Problem& p : ReadProblems(path)) {
    const std::optional<Problem> again = Compose(p.sfen);
    ++checked;
    if (!again || again->solution != p.solution) {
      std::printf("not kept again: %s\n", p.sfen.c_str());
      ++differing;
    }
  }
  std::printf("%d problems judged again, %d differ\n", checked, differing);
  return checked > 0 && differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--check") return Check(args[1]);
  if (args.size() == 3 && args[0] == "--extend") return ExtendAll(args[1], args[2]);
  if ((args.size() == 6 || (args.size() == 8 && args[5] == "--from")) && args[0] == "--grow" && args[1] == "--seed" &&
      args[3] == "--per-length") {
    return GrowAll(std::strtoull(args[2].c_str(), nullptr, 10), std::atoi(args[4].c_str()),
                   args.size() == 8 ? args[6] : "", args.back());
  }
  if (args.size() != 5 || args[0] != "--seed" || args[2] != "--count") return Usage();
  const uint64_t seed = std::strtoull(args[1].c_str(), nullptr, 10);
  const int count = std::atoi(args[3].c_str());
  std::ofstream out(args[4], std::ios::binary | std::ios::trunc);
  out << ComposeAll(seed, count);
  return out.flush() ? 0 : 1;
}
