#pragma once

class Kifu;
class Kyokumen;
class OutStream;

// Writes the record as KI2: the header fields, the position block and the
// names, an empty line, then the line the user sees in relative notation,
// six moves to a text line, and after a closing entry the summary line
// ("まで13手で先手の勝ち", "まで52手で中断"). Comments are not written. 0.
int WriteKi2(OutStream& out, const Kifu& kifu);

// Writes a KI2 file that holds only the header fields and board.
int WriteKi2Kyokumen(OutStream& out, const Kifu& kifu, const Kyokumen& board);
