// Reading and writing a large record: a main line of legal moves with ten
// side lines of ten moves at every ply, as a BKF file and as a .ckf file.
// Then reading 100,000 moves whose positions repeat (two rooks shuffling,
// every fourth position the same) against 100,000 moves without a repeat:
// the two should be within a small factor.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/native_path.h"
#include "record/bkf_reader.h"
#include "record/bkf_writer.h"
#include "record/in_file_stream.h"
#include "record/in_six_bit_stream.h"
#include "record/kifu.h"
#include "record/out_file_stream.h"
#include "record/out_six_bit_stream.h"
#include "tools/devkit/usi_move.h"

namespace {

constexpr int kMainLine = 200;
constexpr int kSideLines = 10;
constexpr int kSideLineLength = 10;
constexpr int kLongRecordMoves = 100000;
constexpr int kMergedRepeats = 5000;

// A legal move of the side to move chosen by a fixed sequence; false when
// there is none.
bool PickMove(const Kyokumen& board, unsigned& seed, Sashite& move) {
  Sashite moves[kSashiteListCapacity];
  const int n = devkit::LegalMoves(board, moves);
  if (n == 0) return false;
  seed = seed * 1103515245u + 12345u;
  move = moves[(seed >> 16) % static_cast<unsigned>(n)];
  return true;
}

// Plays up to length moves from position; returns the last position reached.
KyokumenNode* PlayLine(KyokumenNode* position, int length, unsigned& seed, KyokumenTable& table) {
  for (int i = 0; i < length; ++i) {
    Sashite move;
    if (!PickMove(position->kyokumen, seed, move)) break;
    position = position->AddSashite(move, static_cast<int>(seed % 60), nullptr, -1, &table, nullptr, false)->to;
  }
  return position;
}

int CountMoves(const Kifu& kifu) {
  int moves = 0;
  kifu.Table().ForEach([&moves](const KyokumenNode& p) { moves += p.NextCount(); });
  return moves;
}

// The main line and sideLines side lines of ten moves at every ply.
int BuildRecord(Kifu& kifu, int sideLines) {
  KifuGraph graph;
  unsigned seed = 1;
  KyokumenNode* position = graph.Start();
  for (int ply = 0; ply < kMainLine; ++ply) {
    for (int side = 0; side < sideLines; ++side) PlayLine(position, kSideLineLength, seed, graph.Table());
    if (position->NextCount() == 0) break;
    position = position->Next(0)->to;
  }
  kifu.Install(std::move(graph), nullptr, kifu.names, kifu.date, kifu.title, kifu.event, false);
  return CountMoves(kifu);
}

// One line of moves in which every fourth position is the start again.
int BuildRepeatedRecord(Kifu& kifu, int moves) {
  KifuGraph graph;
  KyokumenNode* position = graph.Start();
  static constexpr const char* kShuffle[] = {"2h3h", "8b7b", "3h2h", "7b8b"};
  for (int i = 0; i < moves; ++i) {
    Sashite move;
    if (!devkit::ParseUsiMove(position->kyokumen, kShuffle[i % 4], move)) std::exit(1);
    position = position->AddSashite(move, 1, nullptr, -1, &graph.Table(), nullptr, false)->to;
  }
  kifu.Install(std::move(graph), nullptr, kifu.names, kifu.date, kifu.title, kifu.event, false);
  return CountMoves(kifu);
}

template <typename Stream>
double TimeWrite(const Kifu& kifu, const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  Stream out;
  if (out.Open(path.c_str()) < 0) std::exit(1);
  WriteBkf(out, kifu);
  if (out.Close() < 0) std::exit(1);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename Stream>
double TimeRead(const std::string& path, int expectedMoves, bool merge = false) {
  const auto start = std::chrono::steady_clock::now();
  Stream in;
  if (in.Open(path.c_str()) < 0) std::exit(1);
  Kifu kifu;
  if (ReadBkf(kifu, in, merge).status != kKifuReadComplete) std::exit(1);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (CountMoves(kifu) != expectedMoves) std::exit(1);
  return seconds;
}

void Print(const char* what, double seconds, int moves, const std::filesystem::path& file) {
  const double bytes = static_cast<double>(std::filesystem::file_size(file));
  std::printf("%-10s %8.3f s  %10.0f moves/s  %7.2f MB/s\n", what, seconds, moves / seconds, bytes / seconds / 1e6);
}

// Writes the record as BKF and prints the time its reading takes.
void PrintRead(const char* what, const Kifu& kifu, int moves, const std::filesystem::path& file) {
  const std::string path = SystemPath(file.string()).value();
  TimeWrite<OutFileStream>(kifu, path);
  Print(what, TimeRead<InFileStream>(path, moves), moves, file);
}

}  // namespace

int main() {
  Kifu kifu;
  const int moves = BuildRecord(kifu, kSideLines);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kifu_read_bench";
  std::filesystem::create_directories(folder);
  const std::filesystem::path kif = folder / "large.kif";
  const std::filesystem::path ckf = folder / "large.ckf";
  const std::string kifPath = SystemPath(kif.string()).value();
  const std::string ckfPath = SystemPath(ckf.string()).value();

  const double writeKif = TimeWrite<OutFileStream>(kifu, kifPath);
  std::printf("record of %d moves, %ju bytes as BKF\n", moves, static_cast<uintmax_t>(std::filesystem::file_size(kif)));
  Print("write kif", writeKif, moves, kif);
  Print("read kif", TimeRead<InFileStream>(kifPath, moves), moves, kif);
  Print("write ckf", TimeWrite<OutSixBitStream>(kifu, ckfPath), moves, ckf);
  Print("read ckf", TimeRead<InSixBitStream>(ckfPath, moves), moves, ckf);

  Kifu repeated;
  const int repeatedMoves = BuildRepeatedRecord(repeated, kLongRecordMoves);
  Kifu distinct;
  // Side lines enough for about as many moves, no position twice.
  const int distinctMoves = BuildRecord(distinct, kLongRecordMoves / (kMainLine * kSideLineLength));
  std::printf("%d moves repeating, %d moves without a repeat\n", repeatedMoves, distinctMoves);
  PrintRead("repeats", repeated, repeatedMoves, folder / "repeats.kif");
  PrintRead("no repeat", distinct, distinctMoves, folder / "distinct.kif");

  // Merging looks at every earlier occurrence of a position for one to join.
  Kifu fewer;
  const int fewerMoves = BuildRepeatedRecord(fewer, kMergedRepeats);
  const std::filesystem::path merged = folder / "merged.kif";
  TimeWrite<OutFileStream>(fewer, SystemPath(merged.string()).value());
  Print("merged", TimeRead<InFileStream>(SystemPath(merged.string()).value(), fewerMoves, true), fewerMoves, merged);
  std::filesystem::remove_all(folder);
  return 0;
}
