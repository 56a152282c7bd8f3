#pragma once

class Kifu;
class Kyokumen;
class OutStream;

// Writes the record as CSA: the title comments and header fields as
// comments, the names ("N+", "N-"), the start position as nine "P" rows, the
// hands and the side to move, then the line the user sees, one move a line
// with its seconds, and the closing entry's line. 0.
int WriteCsa(OutStream& out, const Kifu& kifu);

// Writes a CSA file that holds only the header fields and board.
int WriteCsaKyokumen(OutStream& out, const Kifu& kifu, const Kyokumen& board);
