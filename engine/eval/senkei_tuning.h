#pragma once

#include "engine/position/engine_move.h"
#include "engine/position/engine_position.h"

// The opening knowledge of the strategies, applied to the piece-square work
// tables: which castle squares are already taken, whether the opponent's edge
// pawn or bishop points at the castle, whether a formation is complete. Every
// rule is written for the side as the first player (see SideFrame) and
// changes the work tables only; the next LoadSdb starts from the file again.

// Once per search, after LoadSdb and before the evaluation's set-up: both
// sides' tables by their strategies (strategies[side]), the side to move
// first. Phase 2 only guards the side to move's king against walking into a
// crowd.
void TunePstForSenkei(const EnginePosition& pos, int phase, const int strategies[2]);

// In the root move loop (phases 0 and 1), on the position after the root
// move: changes the mover's tables when the move completes a formation of
// its strategy. Returns 1 when it changed them, having saved them first
// (SavePstBlock); the root restores them before the next root move.
int TunePstInSearch(const EnginePosition& pos, const EngineMove& move, int phase, int strategy);

// The rule lists of the strategies that have their own routine.
void TunePstMikettei(const EnginePosition& pos, int side, int phase, const int strategies[2]);
void TunePstIYagura(const EnginePosition& pos, int side);
void TunePstShikenMino(const EnginePosition& pos, int phase, int side);
void TunePstFunagakoiKyusen(const EnginePosition& pos, int phase, int side);
void TunePstAifuriKinmuso(const EnginePosition& pos, int phase, int side);
void TunePstHidariMino(const EnginePosition& pos, int phase, int side);
void TunePstIbiana(const EnginePosition& pos, int phase, int side);
void TunePstFuribisha(const EnginePosition& pos, int side, int phase);
void TunePstIbishaCastle(const EnginePosition& pos, int side);
