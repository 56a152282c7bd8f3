#pragma once

// The words that end a line of play in KIF-family files ("投了", "千日手" ...).

// The move kind of the word at the start of text, with the word's length in
// bytes, or 0 when no word starts it. "千日手-後手連続王手" and
// "千日手-先手連続王手" read as kinds 10 and 11, any other 千日手 as 9,
// "引き分け" as 持将棋. The words of other programs read as the nearest kind
// (封じ手, 不詰, 不戦勝 and 不戦敗 as 中断, 入玉勝ち and 宣言勝ち as 勝ち) and
// set foreign, so that the reader keeps the word in the entry's comment.
int ParseKifSpecialWord(const char* text, int* length, bool* foreign = nullptr);

// The word written for a special entry of kind 1-15, or nullptr for the root
// entry and unknown kinds.
const char* KifSpecialWord(int kind);

// The piece a special entry of kind carries for the side to move: its king
// for the entries with a side mark, 0 for the draws and 再開.
int KifSpecialKoma(int kind, int teban);
