#pragma once

#include <atomic>
#include <cstdint>

#include "engine/mate/ktsume_key.h"
#include "engine/position/engine_move.h"

// The mate solver's process-wide search state, shared by the node search,
// the proof line and the entries. One solve runs at a time, on the engine
// thread; only the time limit is written from another thread (the stop).

constexpr int kKTsumeWorkSize = 9900;    // move records, child records and order indexes
constexpr int kKTsumeMaxPathKeys = 500;  // attacker positions on the current path
constexpr int kKTsumeMaxPly = 1000;      // also the room of the answer buffer

struct KTsumeChild {
  KTsumeHashKey key;
  int pn;
  int dn;
  int order;
};

// The moves from the root to a node, latest first.
struct KTsumePathLink {
  const EngineMove* move;
  const KTsumePathLink* prev;
};

struct KTsumeNode {
  int ply;
  int offset;  // where the node's slice of the work arrays begins
  int pn;      // the threshold on entry, the result on return
  int dn;
  bool pawnDrop;  // a pawn-drop mate was met below
  const KTsumePathLink* path;
  KTsumeHashKey key;
  int simDepth;
};

struct KTsumeState {
  int attacker = 0;
  int defender = 1;
  KTsumeHashKey rootKey{};
  uint32_t nodes = 0;
  uint32_t startTime = 0;
  bool timedOut = false;
  EngineMove moves[kKTsumeWorkSize];
  KTsumeChild children[kKTsumeWorkSize];
  int order[kKTsumeWorkSize];
  KTsumeHashKey pathKeys[kKTsumeMaxPathKeys];
  int pathCount = 0;
  int lentProofs = 0;  // interposing drops proven by another drop's proof
  EngineMove answer[kKTsumeMaxPly];
  int answerLength = 0;
  bool answerHandEmpty = false;
};

extern KTsumeState KTsume;
// 10 ms units; a stop writes 0.
extern std::atomic<int> KTsumeTimeLimit;
// Nodes counted as one time unit in place of the clock; 0 reads the clock.
extern std::atomic<int> KTsumeNodesPerUnit;

// Starts a solve for the side to move as the attacker.
void KTsumeBegin(const EnginePosition& pos);
// Counts one node; every 16th reads the clock (or the node count, on the
// node clock). True once the limit has passed or the think that runs the
// test was stopped (and from then on until the next solve begins).
bool KTsumeTimeUp();

bool IsKTsumeAttackerPawnDrop(const EngineMove& move);
// True when the last move on the path is the attacker's pawn drop.
bool LastMoveIsAttackerPawnDrop(const KTsumePathLink* path);
