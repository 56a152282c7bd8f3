#pragma once

#include <initializer_list>

class SjString;

// One argument of a phrase: a number or a text.
class PhraseArg {
 public:
  PhraseArg(int number) : number_(number) {}    // NOLINT: implicit, phrases list their arguments bare
  PhraseArg(const char* text) : text_(text) {}  // NOLINT
  void AppendTo(SjString& out) const;

 private:
  int number_ = 0;
  const char* text_ = nullptr;
};

// Appends the phrase to out with each "%d" and "%s" replaced by the next
// argument in order; arguments left over are ignored, a placeholder without
// one writes nothing. Any other '%' stands for itself.
void AppendPhrase(SjString& out, const char* format, std::initializer_list<PhraseArg> args);
