#pragma once

#include "tools/data_check/data_file_kind.h"

// The training courses' files: akg.dat, joseki%d.dat, tsume.dat.
extern const DataFileKind kAkgDatKind;
extern const DataFileKind kJosekiDatKind;
extern const DataFileKind kTsumeDatKind;
