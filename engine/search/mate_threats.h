#pragma once

#include "engine/position/engine_move.h"
#include "engine/search/search_node.h"

// Mate threats found after a move: a reply of the opponent that loses to a
// mate is stored at the move's position, so that the position's threat
// record can carry it down the line and later moves re-test it.

// Tests the opponent's `reply` in the position after the move of `ply`
// (`child`): when it is legal and the mover then mates (first budget), the
// mate is stored after the reply and the reply's marker at the child, whose
// hash entry becomes that entry. 1 when the reply is refuted, else 0.
int ThreatAfterMove(NodeRecord& child, const EngineMove& move, const EngineMove& reply, int ply);
// Whether the opponent, to move in `child`, has no profitable capture of the
// piece that `move` (of `ply`) placed: 0 when its first legal capture is
// refuted by a mate (stored as above); 1 when it has no legal capture or the
// capture loses material; else 0.
int ThreatOnSquare(NodeRecord& child, const EngineMove& move, int ply);

// The hash value that marks `reply` as refuted by a mate.
int32_t ReplyMarker(const EngineMove& reply);
// The threat records of a child at `ply` (its side to move just moved into
// it): the mover's gets the reply its hash entry marks, or the parent's; the
// side to move's is kept only while it is in check.
void ChildThreats(const ThreatRecord parent[2], const NodeRecord& child, int ply, ThreatRecord out[2]);
