#pragma once

class Kyokumen;
class OutStream;
class SjString;

// The hand lists of the KIF family: "なし", or piece names each followed by
// an optional kanji count ("飛　角二　歩十八").

// Reads a hand list into the board's hand of side (0 sente, 1 gote): "なし"
// empties the hand, each entry sets the count of its piece type. 0, or -1
// when an entry is no piece of the types 歩 to 玉 or its count is more than
// any type has.
int ParseMochigomaText(const char* text, Kyokumen& board, int side);

// Writes the hand of side as a list: the types 飛 to 歩 that it holds, each
// with its count above 1 and a full-width space; "なし" for an empty hand.
void WriteMochigomaText(OutStream& out, const Kyokumen& board, int side);

// The side whose hand a header key names ("先手の持駒", "後手持駒", "持駒",
// "上手の持駒" ...), or -1 for any other key.
int MochigomaKeySide(const SjString& key);
