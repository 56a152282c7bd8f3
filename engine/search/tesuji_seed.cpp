/*
 * Runs the detectors and stores what they find. SeedTesuji offers the position to each detector
 * whose limit includes the ply; a detector calls back into StoreTesujiLine, which replays its line
 * on the hands and the side to move, follows it in a copy of the key, and then undoes it.
 */
#include "engine/search/tesuji_seed.h"

#include "engine/search/tesuji_detectors.h"

namespace {

// Which side's hand a move changes, and by how much, for the light make.
int MoverOf(const EngineMove& m) { return SideOf(m.my_koma); }

struct Detector {
  void (*detect)(EnginePosition&, const PositionKey&, int);
  int plyLimit;
};

constexpr Detector kDetectors[] = {
    {TesujiPawnExchange, 6}, {TesujiDetect1, 2},  {TesujiDetect2, 6},  {TesujiDetect3, 10}, {TesujiDetect4, 6},
    {TesujiDetect5, 4},      {TesujiDetect6, 3},  {TesujiDetect7, 6},  {TesujiDetect8, 6},  {TesujiDetect9, 4},
    {TesujiDetect10, 2},     {TesujiDetect11, 2}, {TesujiDetect12, 4},
};

}  // namespace

void LightMake(EnginePosition& pos, const EngineMove& move) {
  // The hand's owner comes from the moving piece's code, not from teban, and a captured piece is
  // counted under its base kind.
  if (IsDrop(move)) --pos.mochigoma[MoverOf(move)][BaseKind(move.my_koma)];
  else if (move.his_koma != KomaNASHI) ++pos.mochigoma[MoverOf(move)][BaseKind(move.his_koma)];
  pos.teban ^= 1;
}

void LightUnmake(EnginePosition& pos, const EngineMove& move) {
  pos.teban ^= 1;
  if (IsDrop(move)) ++pos.mochigoma[MoverOf(move)][BaseKind(move.my_koma)];
  else if (move.his_koma != KomaNASHI) --pos.mochigoma[MoverOf(move)][BaseKind(move.his_koma)];
}

HashEntry* StoreTesujiLine(EnginePosition& pos, const PositionKey& key, int ply, const EngineMove* line, int length) {
  PositionKey k = key;
  for (int i = 0; i < length; ++i) {
    LightMake(pos, line[i]);
    UpdatePositionKey(pos, k, line[i], k);
  }
  // A line of three moves found at ply 2 is stored at ply 5 with extension 2. The line must hold
  // at least one move.
  HashEntry* e = HashStore(k, ply + length, line[length - 1].from_x, 0, length - 1, 0, kHashSeedOnly);
  for (int i = length - 1; i >= 0; --i) LightUnmake(pos, line[i]);
  return e;
}

int SeedTesuji(EnginePosition& pos, const PositionKey& key, int ply) {
  for (const Detector& d : kDetectors) {
    if (ply <= d.plyLimit) d.detect(pos, key, ply);
  }
  return 0;
}
