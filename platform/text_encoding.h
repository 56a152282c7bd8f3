#pragma once

// Run-time conversion between the system's CP932 (Shift-JIS) text and the
// UTF-8 of the Linux side: widgets, file names, the terminal. All text that
// leaves the system goes through these two functions.
//
// Policy for input that cannot be converted: each character that the target
// encoding lacks, and each malformed sequence of the source, becomes one '?'
// and the conversion goes on. A CP932 lead byte followed by a valid trail byte
// counts as one (unassigned) character; any other bad byte is one on its own.
// Embedded NUL bytes are kept.

#include <cstddef>
#include <string>
#include <string_view>

std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// Bytes of the character at the front of a non-empty CP932 text: 2 for a
// lead byte followed by a valid trail byte, else 1.
std::size_t Cp932CharLength(std::string_view text);
