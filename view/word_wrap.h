#pragma once
#include <functional>
#include <string>
#include <string_view>

// The program's one word wrap, used by the commentary window and the opening
// summary. `measure` gives the pixel width of CP932 text drawn on one line.
// Lone line feeds become CR LF; an opening bracket stays with the character
// after it and a closing bracket with the character before it; a line is
// broken before the token that would make it wider than `limit`.
using TextMeasure = std::function<int(std::string_view)>;
std::string WrapText(std::string_view text, int limit, const TextMeasure& measure);

// Bytes of the character at the front of `text` as the wrap counts them: two
// for a Shift-JIS lead byte (0x81-0x9F, 0xE0-0xFF) with a byte after it.
std::size_t WrapCharLength(std::string_view text);
