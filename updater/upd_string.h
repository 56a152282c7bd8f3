#pragma once

#include <string>
#include <string_view>

// The updater's growable text buffer for paths and messages. Every operation
// reports a failed allocation with -1 instead of throwing, so that the update
// job can end with its out-of-memory result. Paths are joined with '/'.
class UpdString {
 public:
  // Empties the text; the capacity becomes at least n (-1: no memory, and the
  // buffer is gone).
  int Reserve(int n);
  // Keeps the text while the capacity grows to at least n.
  int Grow(int n);
  void Free();
  // Copies the other's text (not its capacity when this one is large enough).
  int Assign(const UpdString& other);
  int Append(std::string_view text);
  // Appends a path component, with a '/' before it when the text is not empty
  // and does not end with one.
  int AppendPath(std::string_view component);

  int Capacity() const { return capacity_; }
  const std::string& Text() const { return text_; }

 private:
  int capacity_ = 0;  // 0: no buffer
  std::string text_;
};
