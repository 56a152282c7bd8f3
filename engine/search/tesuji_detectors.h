#pragma once

#include "engine/position/engine_position.h"
#include "engine/position/position_key.h"

// One detector per known sequence: each tests its arrangement for the side to
// move and seeds every line it finds (StoreTesujiLine). Squares are written
// for the first player; the second player reads them turned by 180 degrees,
// except that the detectors working on a rook's file (the pawn exchange, 3
// and 4) turn only the ranks. The position is unchanged on return.

// A pawn exchange on the rook's file, recaptured by a bishop or silver, or by the rook.
void TesujiPawnExchange(EnginePosition& pos, const PositionKey& key, int ply);
// The bishop exchange on 3三 before the pawn push on file 2.
void TesujiDetect1(EnginePosition& pos, const PositionKey& key, int ply);
// A silver takes on 2四 and promotes on 2三 after the bishop's retreat.
void TesujiDetect2(EnginePosition& pos, const PositionKey& key, int ply);
// A pawn lure beside the own silver on the rook's file.
void TesujiDetect3(EnginePosition& pos, const PositionKey& key, int ply);
// A pawn lure against the opponent's silver on its rook's file.
void TesujiDetect4(EnginePosition& pos, const PositionKey& key, int ply);
// The bishop takes on 2四, the opponent's rook swings back, a pawn supports.
void TesujiDetect5(EnginePosition& pos, const PositionKey& key, int ply);
// A lance lure on file 1 against a lance on 1一.
void TesujiDetect6(EnginePosition& pos, const PositionKey& key, int ply);
// The same against a lance on 1二.
void TesujiDetect7(EnginePosition& pos, const PositionKey& key, int ply);
// The edge attack on file 1.
void TesujiDetect8(EnginePosition& pos, const PositionKey& key, int ply);
// The bishops' diagonal opens and the knight recaptures.
void TesujiDetect9(EnginePosition& pos, const PositionKey& key, int ply);
// The central pawn exchange with a silver recapture.
void TesujiDetect10(EnginePosition& pos, const PositionKey& key, int ply);
// A pawn takes on 7五, a silver recaptures, the diagonal opens.
void TesujiDetect11(EnginePosition& pos, const PositionKey& key, int ply);
// The diagonal opens against a silver on 7五 and the rook recaptures.
void TesujiDetect12(EnginePosition& pos, const PositionKey& key, int ply);
