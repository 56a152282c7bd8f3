#pragma once

class Kifu;
class Kyokumen;
class OutStream;

// Writes the whole record as BKF: the header, then every line of play depth
// first, branch 0 first, each move line with its ply, so that a smaller ply
// starts a branch. A position that several lines reach is written once,
// under a label, and every later arrival jumps to it. 0.
int WriteBkf(OutStream& out, const Kifu& kifu);

// Writes a BKF file that holds only the header fields and board.
int WriteBkfKyokumen(OutStream& out, const Kifu& kifu, const Kyokumen& board);
