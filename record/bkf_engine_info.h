#pragma once

struct EngineInfo;
class OutStream;

// The engine's word on a move travels in BKF files as a control line after
// the move line, "#% info VALUE SENKEI YOSOKU PHASE", which every other KIF
// reader skips as a comment.

// Writes the line for info unless info is cleared.
void WriteBkfEngineInfo(OutStream& out, const EngineInfo& info);

// Reads the four numbers after "info" into info; false (info unchanged)
// unless there are exactly four whole numbers.
bool ParseBkfEngineInfo(const char* text, EngineInfo& info);
