#pragma once

class InStream;
class Kyokumen;
class OutStream;
class SjString;

// The position block of KIF-family files: the 手合割 line and, for a position
// that is not the handicap's start, the hands, the 9 x 9 board diagram and
// the side to move.

// Reads the nine rank lines of a diagram into the board's squares, the first
// being firstLine, the others read with ReadBkfLine. 0, or -1 when a line is
// missing or is no rank line: a "|" followed by nine cells of "v" (gote) or
// another byte and a two-byte piece name ("・" or a full-width space empty).
int ReadKifBan(InStream& in, Kyokumen& board, const SjString& firstLine);

// Reads one rank line (the cells after its first "|") into the board.
bool ReadKifBanRow(const SjString& line, Kyokumen& board, int rank);

// Writes the position block.
void WriteKif(OutStream& out, const Kyokumen& board);
