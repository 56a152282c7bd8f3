#pragma once

#include "record/kifu_read_result.h"

class InStream;
class Kifu;

// Reads the position of a QVF file (the tags <teban>, <mochi-sente>,
// <mochi-gote> and <ban>) as the start of a fresh record and installs it in
// kifu, replacing the record or, with merge, merging. The moves of the file
// are not read: they sit between "$" marks, which the tokens skip like
// "#" lines and the "[...]" names. The names become "sente" and "gote" and
// the title "CSA Format".
//
// Refused (record unchanged): a malformed or impossible position, or a
// merge without the start position.
KifuReadResult ReadQvf(Kifu& kifu, InStream& in, bool merge);
