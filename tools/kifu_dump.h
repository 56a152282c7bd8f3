#pragma once

class Kifu;

// Prints the whole record on standard output in UTF-8: the header fields,
// the start position as SFEN and its comment, then every move depth first
// as the BKF file lists them, each branch after the line it leaves under a
// "変化" line naming its ply and its place among the moves there, with
// seconds, engine info and comment lines. A position that several lines
// reach gets a number ("#1") at its first arrival, and later arrivals point
// to it ("-> #1") instead of listing its moves again.
void DumpKifu(const Kifu& kifu);
