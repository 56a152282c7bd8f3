#pragma once

// What the document tells its view to redraw.
namespace update_hint {

inline constexpr int kBoard = 0x01;  // board and side to move
inline constexpr int kClocks = 0x02;
inline constexpr int kNames = 0x04;
inline constexpr int kComment = 0x08;
inline constexpr int kModeText = 0x10;
inline constexpr int kDesign = 0x20;  // board design or piece set changed
inline constexpr int kKifuFont = 0x40;
inline constexpr int kCommentFont = 0x800;
inline constexpr int kKansouFont = 0x1000;

inline constexpr int kBoardAndClocks = kBoard | kClocks;                              // 3
inline constexpr int kStep = kClocks | kComment;                                      // 10: one ply the view animates
inline constexpr int kPosition = kBoard | kClocks | kComment;                         // 11
inline constexpr int kEverything = kBoard | kClocks | kNames | kComment | kModeText;  // 31
inline constexpr int kFonts = kKifuFont | kCommentFont | kKansouFont;                 // 0x1840

}  // namespace update_hint
