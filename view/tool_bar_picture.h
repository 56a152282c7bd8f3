#pragma once

// The tool bar (resource 128): the buttons in order, 0 a separator, and
// the picture that make_artwork draws for them.

#include "app/command_id.h"

inline constexpr int kToolBarCommands[] = {kCmdStartMenu, kCmdFileOpen, kCmdFileSave, 0, kCmdKifuFirst,
                                           kCmdKifuPrev,  kCmdKifuNext, kCmdKifuLast, 0, kCmdFlipBoard,
                                           kCmdAppAbout};

// bitmaps\tool128.bmp: one square cell per button (separators have none),
// side by side in the bar's order, on the colour key 0xFF00FF.
inline constexpr const char* kToolBarPicture = "bitmaps\\tool128.bmp";
inline constexpr int kToolBarCellSize = 24;
// bitmaps\icon128.bmp: the program's icon, on the same key.
inline constexpr const char* kMainIconPicture = "bitmaps\\icon128.bmp";
inline constexpr int kMainIconSize = 32;
inline constexpr unsigned kPictureColourKey = 0xFF00FF;
