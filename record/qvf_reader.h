#pragma once

#include "record/kifu_read_result.h"

class InStream;
class Kifu;

// Reads a QVF file as a fresh record and installs it in kifu, replacing the
// record or, with merge, merging: the position (the tags <teban>,
// <mochi-sente>, <mochi-gote> and <ban>) and the moves that the section
// between "$" marks lists in CSA statements between "<kifu ...>" and
// "</kifu>". The "[...]" names are not read: they become "sente" and "gote",
// and the title "CSA Format".
//
// Refused (record unchanged): a malformed or impossible position, or a
// merge without the start position. Stopped (what came before installed): a
// move that cannot be read or is illegal.
KifuReadResult ReadQvf(Kifu& kifu, InStream& in, bool merge);
