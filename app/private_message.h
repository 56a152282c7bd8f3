#pragma once

// The private window messages between the threads, the frame, the document
// and the view, numbered from the toolkit's first user message.
namespace private_message {

inline constexpr int kUser = 0x400;
inline constexpr int WM_SHOW_START_MENU = kUser + 129;
inline constexpr int WM_START_MENU_ITEM = kUser + 130;
inline constexpr int WM_COMPUTER_TURN = kUser + 132;
inline constexpr int WM_COMPUTER_MOVE = kUser + 134;
inline constexpr int WM_TSUME_RESULT = kUser + 135;
inline constexpr int WM_CANCEL_MODAL = kUser + 136;
inline constexpr int WM_SPEED_MEASURED = kUser + 140;
inline constexpr int WM_VIEW_INIT = kUser + 141;
inline constexpr int WM_ANALYSIS_STEP = kUser + 142;
inline constexpr int WM_FRAME_MOVED = kUser + 143;

}  // namespace private_message
