#pragma once

#include <QFont>
#include <string_view>

// The system names its fonts by Windows face names in CP932 ("ＭＳゴシック",
// "ＭＳ Ｐ明朝", "MS Gothic" ...). This is the one table that maps every
// spelling to the IPA fonts of Debian: gothic faces to IPAGothic (fixed
// width) or IPAPGothic (proportional), mincho faces to IPAMincho or
// IPAPMincho. An unknown or empty face gives IPAPGothic.
const char* FontFamilyForFace(std::string_view cp932Face);

// A font of the face, `pixelHeight` pixels high, weight 900 when bold else
// 400, hinted the same way everywhere so that pictures come out alike.
QFont FontForFace(std::string_view cp932Face, int pixelHeight, bool bold);
