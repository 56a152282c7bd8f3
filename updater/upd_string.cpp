/*
 * Tracks a requested capacity beside a std::string and turns allocation exceptions into -1.
 * Reserve drops the text while Grow keeps it; Append and AppendPath secure the room first, so a
 * failed call leaves the old text as it was.
 */
#include "updater/upd_string.h"

#include <new>
#include <stdexcept>

namespace {

// False when the allocation fails.
bool TryReserve(std::string& text, int n) {
  try {
    text.reserve(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

}  // namespace

int UpdString::Reserve(int n) {
  text_.clear();
  if (capacity_ >= n) return 0;
  Free();
  if (!TryReserve(text_, n)) return -1;
  capacity_ = n;
  return 0;
}

int UpdString::Grow(int n) {
  if (capacity_ >= n) return 0;
  if (capacity_ == 0) return Reserve(n);
  if (!TryReserve(text_, n)) return -1;
  capacity_ = n;
  return 0;
}

void UpdString::Free() {
  // The swap hands the buffer to a temporary that frees it; clear() may keep the memory.
  std::string().swap(text_);
  capacity_ = 0;
}

int UpdString::Assign(const UpdString& other) {
  if (capacity_ < other.capacity_ && Reserve(other.capacity_) != 0) return -1;
  text_.assign(other.text_);
  return 0;
}

int UpdString::Append(std::string_view text) {
  const int length = static_cast<int>(text.size());
  if (capacity_ == 0) {
    if (Reserve(length + 1) != 0) return -1;
  } else if (Grow(static_cast<int>(text_.size()) + length + 1) != 0) {
    return -1;
  }
  text_.append(text);
  return 0;
}

int UpdString::AppendPath(std::string_view component) {
  if (capacity_ == 0) return Append(component);
  // The 2 covers a '/' and one spare: "dir" plus "wave" asks for 3 + 4 + 2 = 9, and "dir/wave"
  // takes 8.
  if (Grow(static_cast<int>(text_.size() + component.size()) + 2) != 0) return -1;
  if (!text_.empty() && text_.back() != '/') text_.push_back('/');
  text_.append(component);
  return 0;
}
