#pragma once

#include <string>
#include <vector>

// The pictures of the install tree, named as the board and the start menu
// look for them.
namespace picture_names {

// The depth folders a display of `bitsPerPixel` tries the board's pictures
// in, in order.
std::vector<int> BoardDepthFolders(int bitsPerPixel);
// "bitmaps\bppDD\KINDSSNN.bmp": background ("bg") or piece set ("km")
// number NN at piece size SS.
std::string BoardPicture(int depth, const char* kind, int pieceSize, int number);
// "bitmaps\accSS.bmp": the marks and digits at piece size SS.
std::string AccessoryPicture(int pieceSize);

// The start menu's depth folders in the order it tries them.
inline constexpr int kMenuDepthFolders[] = {24, 8};
// "bitmaps\bppDD\mmNNp2.bmp": the start menu, 0 plain, 1 with its items lit.
std::string MenuPicture(int depth, int index);

}  // namespace picture_names
