#pragma once

#include <cstdint>

#include "engine/position/engine_position.h"

// The opening strategy (senkei) the engine plays a game with: a castle and an
// attack plan. It selects the piece-square tables, their tuning and several
// evaluation terms. Numbers 12-16 are the handicap sides (上手 gives the
// handicap, 下手 receives it).
//
// Strategy masks are 32-bit sets in which bit i stands for strategy i + 1;
// strategy 0 has no bit.

constexpr int kSenkeiCount = 32;
extern const char* const SenkeiNames[kSenkeiCount];  // CP932

constexpr uint32_t SenkeiBit(int strategy) { return strategy >= 1 && strategy <= 32 ? 1u << (strategy - 1) : 0; }
constexpr bool MaskHas(uint32_t mask, int strategy) { return (mask & SenkeiBit(strategy)) != 0; }

// Strategies 1-21: what the book-line mask starts a game with, and the
// allowed mask of the free game type.
constexpr uint32_t kAllSenkeiMask = 0x1FFFFF;

// Per side, for the game: the strategies the game type allows, and the mask
// of the book line the side has been following.
extern uint32_t AllowedSenkeiMask[2];
extern uint32_t BookLineMask[2];

// The ranging-rook strategies, and the static-rook castles against a ranging rook.
constexpr bool IsFuribishaStrategy(int s) { return s == 3 || s == 4 || s == 9 || s == 11 || s == 17; }
constexpr bool IsIbishaCastleStrategy(int s) { return s == 5 || s == 7 || s == 8; }

// The allowed mask of an engine game type (0 free choice, 1 static rook,
// 2 ranging rook, 3 矢倉, 4-10 a preset each, 11-31 strategies 1-21).
uint32_t AllowedSenkeiMaskForType(int gameType);

// 0 static rook, 1 ranging rook, 2 central rook.
int RookPlacement(const EnginePosition& pos, int side);

// The strategy of the side to move for the next search, from the book-line
// mask, the strategy it played its last move with and the allowed mask.
int ChooseSenkei(const EnginePosition& pos, uint32_t bookLineMask, int current, uint32_t allowedMask);

// The r-th strategy, in ascending order, of the strategies in both masks (or,
// when they share none, of `mask` alone), r drawn from the engine's
// generator; 0 when mask is empty.
int ChooseSenkeiRandom(uint32_t mask, uint32_t allowedMask);

// The choices by the two sides' rook placements, for the side to move (or,
// for the no-rook choice, the given side).
int ChooseSenkeiNoRook(const EnginePosition& pos, int side);
int ChooseSenkeiIbisha(const EnginePosition& pos, uint32_t allowedMask);
int ChooseSenkeiVsFuribisha(const EnginePosition& pos, uint32_t allowedMask);
int ChooseSenkeiFuribisha(const EnginePosition& pos, uint32_t allowedMask);
int ChooseSenkeiAifuri(const EnginePosition& pos, uint32_t allowedMask);
