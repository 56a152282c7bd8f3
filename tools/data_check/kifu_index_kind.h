#pragma once

#include "tools/data_check/data_file_kind.h"

// The record index files of the kifu folder (kansho.dir, edotsume.dir): the
// tree is listed, and every record it names must load.
extern const DataFileKind kKifuIndexKind;
