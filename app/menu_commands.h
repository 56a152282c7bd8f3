#pragma once

#include <cstdint>
#include <optional>

#include "app/game_state.h"

// What the enabling rules of the menu commands read: the mode word, the
// players, the side to move and where the session stands in its record.
struct CommandContext {
  uint32_t modeWord = 0;
  GameState state;
  int sideToMove = 0;  // 0 sente, 1 gote
  int currentPly = 0;
  int currentMoveKind = 0;      // the kind of the current move; 0 an ordinary move
  bool hasNextMove = false;     // the current position has a following move
  int currentMoveSiblings = 0;  // following moves of the position before the current move
  int incomingMoves = 0;        // moves that lead into the current position
  bool navigationLocked = false;
};

struct CommandUpdate {
  bool enabled = true;
  bool checked = false;
};

// The document's update handler of a command; nullopt when it has none (the
// command is always enabled, or the framework or the view decides).
std::optional<CommandUpdate> UpdateDocumentCommand(int id, const CommandContext& context);

// The menu text of a command, with its accelerator after a tab; null for an
// id that is no menu item.
const char* MenuText(int id);
