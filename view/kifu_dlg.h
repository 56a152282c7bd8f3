#pragma once
#include <functional>

#include "record/kifu_observer.h"
#include "view/side_window.h"

class QListWidget;

// The move list beside the board: one row per move of the main line, with
// its marks and seconds. Rows carry (seconds + 1) x 8 | marks as item data.
class CKifuDlg : public CSideWindow {
 public:
  static constexpr int kItemDataRole = Qt::UserRole;
  explicit CKifuDlg(QWidget* owner);
  QListWidget* List() const { return list_; }
  void SetListFont(int points);
  // Called on a selection change made by the user.
  void SetSelectionHandler(std::function<void()> handler) { onSelect_ = std::move(handler); }
  // Where a row draws its seconds: 8 row heights right of its text, or
  // nothing when that falls outside the row.
  static int SecondsX(int rowLeft, int rowWidth, int rowHeight);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QListWidget* list_;
  std::function<void()> onSelect_;
};

// The record's side of the move list: each operation writes the list of the
// attached window, and does nothing without one.
class KifuListObserver : public KifuObserver {
 public:
  void Attach(CKifuDlg* window) {
    if (window != nullptr) window_ = window;
  }
  void Clear() override;
  void Add(const char* text, int marks, int seconds) override;
  void RemoveLast() override;
  void RemoveFrom(int index) override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void Select(int index) override;
  void SetMarks(int index, int marks) override;
  void SetSeconds(int index, int seconds) override;
  int GetSelection() override;
  // Item data of a row, -1 when out of range.
  int ItemData(int index) const;

 private:
  bool InRange(int index) const;
  CKifuDlg* window_ = nullptr;
};
