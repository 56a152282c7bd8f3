#pragma once

class Kifu;
class Kyokumen;
class OutStream;

// Writes the record as QVF: the title and header lines as "#===" comments,
// the names in "[...]", the start position in its tags, then between "$"
// marks the line the user sees in CSA move lines inside <kifu>. 0.
int WriteQvf(OutStream& out, const Kifu& kifu);

// Writes a QVF file that holds only the header fields and board.
int WriteQvfKyokumen(OutStream& out, const Kifu& kifu, const Kyokumen& board);
