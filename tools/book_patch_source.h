#pragma once

// The readable source of a book patch, turned into the patch file's sections
// with the book's key table and move encoding. '#' starts a comment.
//   book NAME                  the book (in the edition's book folder) that
//                              the lines below change
//   delete POSITION            the position's entry is deleted
//   insert POSITION play MOVE level L mask M [play MOVE level L mask M ...]
//                              the position's entry becomes these moves
//                              (level 0-3, the line mask in hex after "0x"
//                              or decimal)
// POSITION is "startpos" or "sfen BOARD SIDE HANDS NUMBER", optionally
// followed by "moves" and USI moves played from it. Every move must be legal.

#include <optional>
#include <string>
#include <vector>

#include "updater/book_patch.h"

namespace patch_source {

// On failure: nothing, and error says "LINE: what".
std::optional<std::vector<BookPatchSection>> Parse(const std::string& text, std::string& error);

}  // namespace patch_source
