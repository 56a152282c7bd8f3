/*
 * Turns the text of a book patch into sections of deletions and insertions. Parse strips comments
 * and splits each line into words; ParseLine opens a section on "book" and otherwise adds a change
 * to the latest one. The position is set up and played out on a Kyokumen, whose hash becomes the
 * entry's key and on which the book moves are then checked and encoded. The helpers consume one
 * shared Words cursor from left to right, so the order of their calls is the grammar. The first
 * fault ends the parse.
 */
#include "tools/book_patch_source.h"

#include <charconv>
#include <sstream>

#include "engine/book/joseki_move.h"
#include "record/kyokumen.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace patch_source {
namespace {

// A cursor over one line's words. A Take that does not match leaves the cursor in place, so
// alternatives can be tried in turn. Next returns a pointer into the vector, which must not change
// while the pointer is in use.
struct Words {
  std::vector<std::string> words;
  size_t at = 0;

  bool Done() const { return at == words.size(); }
  const std::string* Next() { return Done() ? nullptr : &words[at++]; }
  bool Take(const char* word) {
    if (Done() || words[at] != word) return false;
    ++at;
    return true;
  }
};

std::optional<uint32_t> ToNumber(const std::string& word) {
  const bool hex = word.starts_with("0x");
  const char* begin = word.data() + (hex ? 2 : 0);
  const char* end = word.data() + word.size();
  uint32_t value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
  // The whole word has to be the number: "0x1F" gives 31, while "12a" stops early, "0x" has no
  // digits and a value beyond 32 bits sets ec.
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

// "NAME NUMBER"; false when either is missing.
bool TakeNumber(Words& w, const char* name, uint32_t& value) {
  const std::string* word = w.Take(name) ? w.Next() : nullptr;
  const auto number = word ? ToNumber(*word) : std::nullopt;
  if (!number) return false;
  value = *number;
  return true;
}

// Only checks the move and fills s; the board stays as it is, and the caller decides whether to
// make the move.
bool Play(const Kyokumen& k, const std::string& text, Sashite& s) {
  return devkit::ParseUsiMove(k, text, s) && devkit::IsLegal(k, s);
}

// The position of "startpos | sfen F1 F2 F3 F4" and its "moves ...".
bool ReadPosition(Words& w, Kyokumen& k, std::string& error) {
  if (w.Take("startpos")) {
    k.Init(teaiwari::kHirate);
  } else if (w.Take("sfen")) {
    std::string sfen;
    for (int i = 0; i < 4; ++i) {
      const std::string* field = w.Next();
      if (field == nullptr) return (error = "an SFEN of four fields expected"), false;
      // The line was split at its spaces, so the four fields are joined again for the parser.
      sfen += (i ? " " : "") + *field;
    }
    if (!devkit::ParseSfen(sfen, k, &error)) return false;
  } else {
    return (error = "\"startpos\" or \"sfen\" expected"), false;
  }
  if (!w.Take("moves")) return true;
  // Stops in front of "play" without consuming it, as ReadPlays expects to take that word itself.
  while (!w.Done() && w.words[w.at] != "play") {
    Sashite s;
    const std::string& text = *w.Next();
    if (!Play(k, text, s)) return (error = text + " is not a legal move"), false;
    // Each move is made before the next is read, so that one is checked in the position it is
    // played from.
    k.Move(s);
  }
  return true;
}

// The book move of a legal move, in the mover's frame.
uint16_t BookMove(const Kyokumen& k, const Sashite& s, int level) {
  // A drop is encoded with 0 as its from file.
  JosekiMoveFields m{s.IsDrop() ? 0 : s.fromFile, s.fromRank, s.toFile, s.toRank, s.promote != 0, 0};
  if (k.teban == 1) m = JosekiTurnMove(m);
  m.level = level;
  return JosekiEncodeMove(m);
}

bool ReadPlays(Words& w, const Kyokumen& k, updater::JosekiEntry& entry, std::string& error) {
  while (w.Take("play")) {
    const std::string* move = w.Next();
    Sashite s;
    // Every play is checked against the same board: the moves are alternatives in one position,
    // not a sequence.
    if (move == nullptr || !Play(k, *move, s)) return (error = "a legal move expected after play"), false;
    uint32_t level = 0, mask = 0;
    if (!TakeNumber(w, "level", level) || level >= kJosekiLevels || !TakeNumber(w, "mask", mask)) {
      return (error = "\"level 0-3 mask M\" expected after " + *move), false;
    }
    // Moves and masks grow together; the same index in both belongs to one play.
    entry.moves.push_back(BookMove(k, s, static_cast<int>(level)));
    entry.masks.push_back(mask);
  }
  // The Done test catches words left over after the last complete play.
  if (entry.moves.empty() || entry.moves.size() > 255 || !w.Done()) {
    return (error = "1-255 \"play MOVE level L mask M\" expected"), false;
  }
  return true;
}

bool ParseLine(Words& w, std::vector<BookPatchSection>& sections, std::string& error) {
  if (w.Take("book")) {
    const std::string* name = w.Next();
    if (name == nullptr || !w.Done() || name->size() >= kBookNameBytes) return (error = "book NAME expected"), false;
    sections.push_back({*name, {}, {}});
    return true;
  }
  const bool deletion = w.Take("delete");
  if (!deletion && !w.Take("insert")) return (error = "book, delete or insert expected"), false;
  // The changes below go to sections.back(), which needs a section to exist.
  if (sections.empty()) return (error = "a change before the first book line"), false;
  Kyokumen k;
  if (!ReadPosition(w, k, error)) return false;
  // Taken after the moves have been made, so the key is that of the final position and not of the
  // start.
  const auto hash = k.Hash();
  if (deletion) {
    if (!w.Done()) return (error = "nothing expected after the position"), false;
    sections.back().deletions.push_back({hash[0], hash[1]});
    return true;
  }
  updater::JosekiEntry entry{hash[0], hash[1], {}, {}};
  if (!ReadPlays(w, k, entry, error)) return false;
  sections.back().insertions.push_back(std::move(entry));
  return true;
}

}  // namespace

std::optional<std::vector<BookPatchSection>> Parse(const std::string& text, std::string& error) {
  std::vector<BookPatchSection> sections;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line. Lines left empty are skipped
    // but still counted, which keeps the reported numbers true to the text.
    std::istringstream line(raw.substr(0, raw.find('#')));
    Words w;
    for (std::string word; line >> word;) w.words.push_back(word);
    if (w.words.empty()) continue;
    if (!ParseLine(w, sections, error)) {
      error = std::to_string(number) + ": " + error;
      return std::nullopt;
    }
  }
  return sections;
}

}  // namespace patch_source
