#pragma once

#include <string_view>

// Whether the bytes of a record file are the Shift-JIS (CP932) text the
// record readers read. Not so: a UTF-8 byte-order mark, a CSA line that
// declares another encoding ("'CSA encoding=UTF-8"), a byte sequence that is
// no CP932, or text that is valid UTF-8 holding characters of three bytes
// (Japanese in UTF-8, which CP932 text practically never is). A lead byte cut
// short at a line end is allowed, as the readers drop it.
bool IsShiftJisText(std::string_view bytes);
