#pragma once

class Kyokumen;
class OutStream;
class SashiteNode;
struct Sashite;

// Moves and closing words of CSA files ("+7776FU", "-0055KA", "%TORYO"),
// which the QVF format shares.

// Reads one move or closing statement against board: a move whose source
// holds a piece of its sign's side (or a drop of a type 歩 to 飛), whose code
// is that piece or its promoted form and whose target holds no piece of the
// same side; or a closing word as the record's special entry, which the
// remark after it on its line ("%TORYO,'lose": "lose") may refine. False for
// anything else, a closing word the record has no entry for included.
// Whether the move is legal is the caller's test.
bool ParseCsaSashite(const char* statement, const char* remark, const Kyokumen& board, Sashite& out);

// Writes the line of a move ("+7776FU,T12,'") or of a special entry in the
// closing word that says its result ("%TIME_UP"), with a remark where CSA has
// no word of its own ("%TORYO,'lose" for 負け); entries that close nothing
// write nothing.
void WriteCsaSashiteLine(OutStream& out, const SashiteNode& move);
