#pragma once

class Kifu;
class Kyokumen;
class OutStream;

// The part that every KIF-family file shares after its own title lines: the
// date, title and event lines (each only when not empty), every extra
// header pair, the position block of board and the two name lines (先手/後手,
// or 下手/上手 for a handicap).
void WriteKifFields(OutStream& out, const Kifu& kifu, const Kyokumen& board);
