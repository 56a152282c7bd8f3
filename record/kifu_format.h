#pragma once

// The record file formats of the session, by code. A path names its format
// by the three characters after its last "." (letters in either case).
enum KifuFormat : int {
  kKifuFormatByExtension = 0,  // passed in: decide by the path
  kKifuFormatBkf = 1,          // .bkf, .kif
  kKifuFormatKi2 = 2,          // .ki2
  kKifuFormatCsa = 3,          // .csa
  kKifuFormatQvf = 4,          // .qvf
  kKifuFormatVls = 5,          // .vls, read only
  kKifuFormatCkf = 6,          // .ckf: BKF in the six-bit wrapping
  kKifuFormatPkf = 7,          // .pkf: marked KIF, read only
};

// The format of the path's extension, or kKifuFormatByExtension when the
// path has none of them (a last "." not followed by exactly three
// characters included).
int KifuFormatOfPath(const char* path);

bool IsKnownKifuFormat(int format);
// False for the formats the program reads but never writes.
bool IsWritableKifuFormat(int format);
