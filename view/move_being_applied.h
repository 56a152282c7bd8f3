#pragma once

// One move is applied at a time. A computer's move or a clock time-out that
// arrives in a nested modal loop of another move's application (the
// promotion question, a message box) does not get the flag and is dropped
// or given back by its caller.
class MoveBeingApplied {
 public:
  explicit MoveBeingApplied(bool& flag) : flag_(flag), taken_(!flag) {
    if (taken_) flag_ = true;
  }
  ~MoveBeingApplied() {
    if (taken_) flag_ = false;
  }
  MoveBeingApplied(const MoveBeingApplied&) = delete;
  MoveBeingApplied& operator=(const MoveBeingApplied&) = delete;
  bool Taken() const { return taken_; }

 private:
  bool& flag_;
  bool taken_;
};
