#pragma once

class InStream;

// The tokens of a QVF file by code: piece codes 0-31 (0 "--", 1 "FU" ...
// 15 "RY", lower case adding 16 for gote), tags and side words from 256, and
// a decimal number n as kQvfNumber + n.
enum QvfToken : int {
  kQvfEnd = -1,
  // A "$" mark, which opens or closes a section of lines (the moves).
  kQvfSectionMark = -2,
  kQvfTeban = 256,
  kQvfTebanEnd = 257,
  kQvfMochiSente = 258,
  kQvfMochiSenteEnd = 259,
  kQvfMochiGote = 260,
  kQvfMochiGoteEnd = 261,
  kQvfBan = 262,
  kQvfBanEnd = 263,
  kQvfSente = 264,
  kQvfGote = 265,
  kQvfNumber = 266,
};
// Numbers are read up to this value.
constexpr int kQvfNumberMax = 1000000;

// The next recognised token, or kQvfEnd; unrecognised tokens are skipped.
// After kQvfSectionMark the stream stands right behind the "$".
int ReadQvfToken(InStream& in);

// The code of a piece as the QVF writer writes it: "FU" for a sente 歩,
// "fu" for a gote one, "--" for an empty square.
const char* QvfPieceCode(int piece);
