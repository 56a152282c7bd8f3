#pragma once

#include "tools/data_check/data_file_kind.h"

// The board-design file, configP2.dat.
extern const DataFileKind kDesignFileKind;
