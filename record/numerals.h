#pragma once

// Kanji and full-width numerals of the move notation and the record files.

// "〇" for 0 and "一" to "九" for 1-9; nullptr outside 0-9.
const char* KanjiDigit(int digit);
// "０" to "９" for 0-9; nullptr outside 0-9.
const char* ZenkakuDigit(int digit);

// Reads one full-width digit at the start of the text: the bytes used (2)
// and its value, or 0 and value 0 when the text does not start with one.
int ParseZenkakuDigit(const char* text, int* value);

// Reads a kanji numeral: "〇" to "九" give 0-9; "十" gives 10 plus the value
// of a numeral right after it ("十五" is 15). Returns the bytes used, or 0 and
// value 0. "二十" reads as 二 alone; the caller reads 十 next.
int ParseKanjiNumber(const char* text, int* value);
