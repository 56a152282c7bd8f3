// Writes engine/position/king_value_tables.cpp: the king-relative piece values
// of the middle game and the endgame. Each table is a handful of anchor rows
// (the fixed rows the engine was tuned with, and rows authored around them);
// every file column runs smoothly between its anchors by monotone cubic
// interpolation, so the anchors come out exactly, no cell overshoots its
// neighbouring anchors, and the slope is continuous.
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 6;  // gold-like, silver, knight, lance, pawn, horse
constexpr int kOffsets = 17;
constexpr int kFiles = 9;

using Row = std::array<double, kFiles>;
using Table = std::array<std::array<int, kFiles>, kOffsets>;

struct Anchor {
  int offset;  // -8..8, ascending within a table
  Row values;
};

// Fixed rows.
constexpr Row kMidGoldOwnFront = {400, 399, 398, 397, 396, 395, 394, 393, 392};     // d = -8
constexpr Row kMidGoldOwnLevel = {775, 775, 772, 770, 750, 690, 640, 580, 562};     // d = 0
constexpr Row kMidGoldOwnBehind = {562, 562, 561, 560, 559, 558, 557, 556, 555};    // d = +8
constexpr Row kMidPawnOwnFront = {98, 98, 90, 69, 38, 15, 3, 3, 3};                 // d = -1
constexpr Row kEndGoldOwnLevel = {770, 770, 745, 705, 555, 373, 204, 174, 164};     // d = 0
constexpr Row kEndGoldEnemyShort2 = {1100, 1030, 880, 670, 377, 140, 100, 99, 98};  // e = -2
constexpr Row kEndGoldEnemyShort1 = {1000, 965, 865, 605, 365, 130, 100, 99, 98};   // e = -1
constexpr Row kEndGoldEnemyBeyond = {97, 96, 95, 94, 93, 92, 91, 90, 89};           // e = +8
constexpr Row kEndPawnEnemyShort1 = {182, 162, 87, 58, 12, 4, 2, 2, 2};             // e = -1
constexpr Row kEndLanceEnemyShort = {20, 20, 10, 0, 0, 0, 0, 0, 0};                 // e = -1
constexpr double kMidLanceEnemy = 20;
constexpr double kHorse = 1130;
constexpr double kHorsePeak = 100;  // at offset -2, file distance 2

// Piece values of the opening, for the rows scaled from the gold's.
constexpr double kGold = 690, kSilver = 620, kKnight = 470, kLance = 420;

Row Flat(double v) {
  Row r;
  r.fill(v);
  return r;
}

// floor + share of (row - floor), cell by cell.
Row Toward(const Row& row, double floor, double share) {
  Row r;
  for (int f = 0; f < kFiles; ++f) r[f] = floor + share * (row[f] - floor);
  return r;
}

// A file profile of the given falls, one step per file distance.
Row Sloped(double start, double fall) {
  Row r;
  for (int f = 0; f < kFiles; ++f) r[f] = start - fall * f;
  return r;
}

// The horse is worth most two ranks in front of the king and two files off
// it, falling to its plain value within six files.
Row HorseRow() {
  Row r;
  const double pi = std::acos(-1.0);
  for (int f = 0; f < kFiles; ++f) {
    const double off = std::abs(f - 2) / 6.0;
    const double c = off < 1 ? std::cos(pi / 2 * off) : 0;
    r[f] = kHorse + kHorsePeak * c * c;
  }
  return r;
}

// Monotone piecewise cubic Hermite through the anchors (Fritsch-Carlson),
// flat at the outer anchors and beyond them.
double Interpolate(const std::vector<double>& xs, const std::vector<double>& ys, double x) {
  const size_t n = xs.size();
  if (x <= xs.front()) return ys.front();
  if (x >= xs.back()) return ys.back();
  std::vector<double> secant(n - 1), slope(n, 0.0);
  for (size_t k = 0; k + 1 < n; ++k) secant[k] = (ys[k + 1] - ys[k]) / (xs[k + 1] - xs[k]);
  for (size_t k = 1; k + 1 < n; ++k) {
    if (secant[k - 1] * secant[k] <= 0) continue;
    const double h0 = xs[k] - xs[k - 1], h1 = xs[k + 1] - xs[k];
    const double w0 = 2 * h1 + h0, w1 = h1 + 2 * h0;
    slope[k] = (w0 + w1) / (w0 / secant[k - 1] + w1 / secant[k]);
  }
  size_t k = 0;
  while (x > xs[k + 1]) ++k;
  const double h = xs[k + 1] - xs[k];
  const double t = (x - xs[k]) / h;
  const double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * ys[k] + (t3 - 2 * t2 + t) * h * slope[k] + (-2 * t3 + 3 * t2) * ys[k + 1] +
         (t3 - t2) * h * slope[k + 1];
}

Table Build(const std::vector<Anchor>& anchors) {
  Table t{};
  for (int f = 0; f < kFiles; ++f) {
    std::vector<double> xs, ys;
    for (const Anchor& a : anchors) {
      xs.push_back(a.offset);
      ys.push_back(a.values[f]);
    }
    for (int o = -8; o <= 8; ++o) t[o + 8][f] = static_cast<int>(std::lround(Interpolate(xs, ys, o)));
  }
  return t;
}

// The same anchors with every row scaled by the share of the gold's value.
std::vector<Anchor> Scaled(const std::vector<Anchor>& anchors, double share) {
  std::vector<Anchor> out = anchors;
  for (Anchor& a : out) a.values = Toward(a.values, 0, share);
  return out;
}

std::vector<Anchor> Mapped(const std::vector<Anchor>& anchors, double floor, double from, double share) {
  std::vector<Anchor> out = anchors;
  for (Anchor& a : out) {
    for (double& v : a.values) v = floor + share * (v - from);
  }
  return out;
}

struct PhaseTables {
  std::array<Table, kRows> own;
  std::array<Table, kRows> enemy;
};

// The own-king gold of both phases sits level with its king at its best and
// keeps that one rank further forward; the knight, silver and lance follow
// the gold's shape at their own worth.
PhaseTables MiddleGame(const std::vector<Anchor>& endGoldEnemy, const std::vector<Anchor>& endPawnEnemy) {
  const std::vector<Anchor> goldOwn = {
      {-8, kMidGoldOwnFront}, {-1, kMidGoldOwnLevel}, {0, kMidGoldOwnLevel}, {8, kMidGoldOwnBehind}};
  const std::vector<Anchor> goldEnemy = Mapped(endGoldEnemy, 300, 89, 0.45);
  const std::vector<Anchor> horse = {{-6, Flat(kHorse)}, {-2, HorseRow()}, {2, Flat(kHorse)}};
  PhaseTables p;
  p.own = {Build(goldOwn),
           Build(Scaled(goldOwn, kSilver / kGold)),
           Build(Scaled(goldOwn, kKnight / kGold)),
           Build(Scaled(goldOwn, kLance / kGold)),
           Build({{-6, Flat(3)}, {-1, kMidPawnOwnFront}, {2, Flat(3)}}),
           Build(horse)};
  p.enemy = {Build(goldEnemy),
             Build(Scaled(goldEnemy, kSilver / kGold)),
             Build(Scaled(goldEnemy, kKnight / kGold)),
             Build({{0, Flat(kMidLanceEnemy)}}),
             Build(Mapped(endPawnEnemy, 3, 2, 0.6)),
             Build(horse)};
  return p;
}

PhaseTables Endgame(const std::vector<Anchor>& goldEnemy, const std::vector<Anchor>& pawnEnemy) {
  const std::vector<Anchor> goldOwn = {{-8, Sloped(120, 1)},
                                       {-1, kEndGoldOwnLevel},
                                       {0, kEndGoldOwnLevel},
                                       {8, {164, 164, 163, 162, 161, 160, 159, 158, 157}}};
  const std::vector<Anchor> horse = {{-6, Flat(kHorse)}, {-2, HorseRow()}, {2, Flat(kHorse)}};
  PhaseTables p;
  p.own = {Build(goldOwn),
           Build(Scaled(goldOwn, kSilver / kGold)),
           Build(Scaled(goldOwn, kKnight / kGold)),
           Build(Scaled(goldOwn, kLance / kGold)),
           Build({{-6, Flat(3)}, {-1, Toward(kMidPawnOwnFront, 3, 1.1)}, {2, Flat(3)}}),
           Build(horse)};
  p.enemy = {Build(goldEnemy),
             Build(Scaled(goldEnemy, kSilver / kGold)),
             Build(Scaled(goldEnemy, kKnight / kGold)),
             Build({{-8, kEndLanceEnemyShort}, {-1, kEndLanceEnemyShort}, {0, Flat(0)}}),
             Build(pawnEnemy),
             Build(horse)};
  return p;
}

void PrintTables(const char* name, const std::array<PhaseTables, 2>& phases, bool own) {
  static const char* const kRowNames[kRows] = {"gold-like", "silver", "knight", "lance", "pawn", "horse"};
  std::printf("const KingValueTable %s[2] = {\n", name);
  for (int p = 0; p < 2; ++p) {
    std::printf("    {\n");
    for (int r = 0; r < kRows; ++r) {
      std::printf("        {\n            // %s, %s\n", p == 0 ? "middle game" : "endgame", kRowNames[r]);
      const Table& t = own ? phases[p].own[r] : phases[p].enemy[r];
      for (int o = 0; o < kOffsets; ++o) {
        std::printf("            {");
        for (int f = 0; f < kFiles; ++f) std::printf("%s%d", f ? ", " : "", t[o][f]);
        std::printf("},  // %+d\n", o - 8);
      }
      std::printf("        },\n");
    }
    std::printf("    },\n");
  }
  std::printf("};\n");
}

}  // namespace

int main() {
  // The endgame gold peaks two ranks short of the enemy king and fades to its
  // far value as fast behind the king as in front of it.
  const std::vector<Anchor> endGoldEnemy = {{-8, kEndGoldEnemyBeyond},
                                            {-4, Toward(kEndGoldEnemyShort2, 93, 0.45)},
                                            {-2, kEndGoldEnemyShort2},
                                            {-1, kEndGoldEnemyShort1},
                                            {8, kEndGoldEnemyBeyond}};
  const std::vector<Anchor> endPawnEnemy = {{-5, Flat(2)}, {-1, kEndPawnEnemyShort1}, {1, Flat(2)}};
  const std::array<PhaseTables, 2> phases = {MiddleGame(endGoldEnemy, endPawnEnemy),
                                             Endgame(endGoldEnemy, endPawnEnemy)};

  std::printf("// Generated by tools/gen_king_value_tables.cpp; edit the generator, not this file.\n");
  std::printf("#include \"engine/position/value_tables.h\"\n\n");
  std::printf("// [phase - 1][weight row][rank offset + 8][file distance]\n");
  PrintTables("OwnKingValue", phases, true);
  std::printf("\n");
  PrintTables("EnemyKingValue", phases, false);
  return 0;
}
