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
  // The commented replay of record viewing and the joseki lessons.
  virtual void StartCommentedReplay() = 0;
};
