#pragma once

// The printable six-bit wrapping of .ckf files: three bytes become four
// characters, each carrying six bits, most significant first. Values below
// 48 are written as value + 64 and the others as themselves, so the text
// uses only the bytes 48 to 111 and never holds a line end.
namespace six_bit {

constexpr char Char(int value) { return static_cast<char>(value < 48 ? value + 64 : value); }
constexpr int Value(int character) { return character & 63; }

}  // namespace six_bit
