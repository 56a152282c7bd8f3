#pragma once

#include <string>

struct Sashite;

// What the document asks of its board view. The window's Qt form and the
// recording fake of the tests implement it.
class ViewPort {
 public:
  virtual ~ViewPort() = default;

  // All views are updated with the hint bits (UpdateHint).
  virtual void Update(int hint) = 0;
  // The window counts as painted until the next update (no repaint yet).
  virtual void Validate() = 0;
  // Square and hand marks: cleared all at once, or one square in the
  // current orientation (type 0 clears it, 1 the full highlight).
  virtual void ClearMarks() = 0;
  virtual void SetSquareMark(int file, int rank, int type) = 0;
  virtual void AnimateMove(const Sashite& move) = 0;
  virtual void AnimateUndo(const Sashite& move) = 0;
  // The comment window's text (CP932), empty without a comment window.
  virtual std::string CommentText() = 0;
  virtual void ShowCommentWindow() = 0;
  // Turns the board so that the first player sits at the bottom.
  virtual void NormalOrientation() = 0;
  virtual void SetBlindMask(int mask) = 0;
  virtual void SetStatusPane(int pane, const std::string& text) = 0;
  // Whether the view has finished its own set-up.
  virtual bool Ready() = 0;
  // Posts one of the private window messages to the view.
  virtual void Post(int message, long wParam) = 0;
  // The file the document was opened from or saved to enters the recent-file list.
  virtual void AddToRecentFiles(const std::string& path) = 0;
  // The record's title changed (the title bar shows it).
  virtual void ShowTitle(const std::string& title) = 0;
  // The commented replay of record viewing and the joseki lessons.
  virtual void StartCommentedReplay() = 0;

  // Game flow.
  // The view's move application: the move or terminal entry enters the
  // game with an empty EngineInfo, and a terminal entry ends it.
  virtual void ApplyMove(const Sashite& move) = 0;
  // Starts the game that the mode word and the game state describe, with
  // the opening book of the prefix; false when the view refused it (and
  // told the user why). Its end calls the running mode's result handler.
  virtual bool StartGame(const std::string& bookPrefix) = 0;
  // Replays the moves of a training position with the prelude timer, then
  // calls CVLSDoc::AkgDojoBeginPlay.
  virtual void StartPrelude() = 0;
  virtual void StartGameClock() = 0;
  virtual void StopGameClock() = 0;
  // Turns the board so that the side sits at the bottom.
  virtual void TurnBoardFor(int side) = 0;
  virtual int BlindMask() = 0;
  // The message dialog with one button, closed by it or after the time.
  virtual void TimedMessage(const std::string& caption, const std::string& text, const std::string& button,
                            int milliseconds) = 0;
  // The commentary window with the computer's review of the game.
  virtual void ShowKansou(const std::string& text) = 0;
};
