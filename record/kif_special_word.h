#pragma once

// The words that end a line of play in KIF-family files ("投了", "千日手" ...).

// The move kind of the word at the start of text, with the word's length in
// bytes, or 0 when no word starts it. Every 千日手 reads as kind 9,
// "引き分け" as 持将棋.
int ParseKifSpecialWord(const char* text, int* length);

// The word written for a special entry of kind 1-15, or nullptr for the root
// entry and unknown kinds.
const char* KifSpecialWord(int kind);

// The piece a special entry of kind carries for the side to move: its king
// for the entries with a side mark, 0 for the draws and 再開.
int KifSpecialKoma(int kind, int teban);
