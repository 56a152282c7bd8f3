/*
 * Prints a record as UTF-8 text, turning its CP932 strings into UTF-8 through one helper. DumpKifu
 * writes the header fields, the start position and the root's comment, then hands the moves to
 * GraphWalk. The walk takes a move from its stack, prints it and pushes the moves after it, unless
 * the position reached has been listed before.
 */
#include "tools/kifu_dump.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "record/kifu.h"
#include "tools/devkit/sfen.h"

namespace {

std::string Utf8(const char* cp932) { return Cp932ToUtf8(cp932); }

void Field(const char* name, const SjString& value) {
  if (!value.IsEmpty()) std::printf("%s: %s\n", Utf8(name).c_str(), Utf8(value.Text()).c_str());
}

// One "* " line per comment line; the lines of a move are indented.
void Comment(const SjString& comment, bool indented) {
  SjString rest(comment);
  while (!rest.IsEmpty()) {
    SjString line(rest);
    // A nonzero result leaves no further line to take, so rest is emptied; that ends the loop.
    if (line.SplitSj("\r\n", rest) != 0) rest.Empty();
    std::printf("%s* %s\n", indented ? "      " : "", Utf8(line.Text()).c_str());
  }
}

void Move(const SashiteNode& move, int ply) {
  const int index = move.from->IndexOfNext(&move);
  // The first move of a position gets no heading; the second of three at ply 5 gets "変化 5 (2/3)".
  if (index > 0) std::printf("%s %d (%d/%d)\n", Utf8("変化"_sj).c_str(), ply, index + 1, move.from->NextCount());
  std::printf("%4d %s", ply, Utf8(move.TempText().Text()).c_str());
  if (move.seconds != 0) std::printf(" (%ds)", move.seconds);
  if (move.info != EngineInfo{}) {
    std::printf(" [value %d senkei %d yosoku %d phase %d]", move.info.value, move.info.senkei, move.info.yosoku,
                move.info.phase);
  }
  std::printf("\n");
  Comment(move.comment, true);
}

// Depth first on a stack of its own, so that long lines need no deep
// recursion: branch 0 of a position first, then branch 1, and so on.
class GraphWalk {
 public:
  void Run(const KyokumenNode* start) {
    Push(start, 1);
    while (!stack_.empty()) {
      // A copy, because pop_back destroys the element and Push may reuse its place.
      const Pending pending = stack_.back();
      stack_.pop_back();
      Move(*pending.move, pending.ply);
      if (Visit(pending.move->to)) Push(pending.move->to, pending.ply + 1);
    }
  }

 private:
  struct Pending {
    const SashiteNode* move;
    int ply;
  };

  void Push(const KyokumenNode* position, int ply) {
    // Pushed last to first, so branch 0 lies on top and everything below it is printed before
    // branch 1 is popped.
    for (int i = position->NextCount() - 1; i >= 0; --i) stack_.push_back({position->Next(i), ply});
  }

  // False when the position was listed before.
  bool Visit(const KyokumenNode* position) {
    if (position->prevs.Count() < 2) return true;
    // An entry already there keeps its number; a new one gets the map's size before insertion plus
    // one, so numbers run 1, 2, 3.
    const auto [entry, first] = numbers_.try_emplace(position, static_cast<int>(numbers_.size()) + 1);
    if (first) {
      std::printf("      #%d (%d lines)\n", entry->second, position->prevs.Count());
    } else {
      std::printf("      -> #%d\n", entry->second);
    }
    return first;
  }

  std::vector<Pending> stack_;
  std::map<const KyokumenNode*, int> numbers_;
};

}  // namespace

void DumpKifu(const Kifu& kifu) {
  Field("先手"_sj, kifu.names[0]);
  Field("後手"_sj, kifu.names[1]);
  Field("日付"_sj, kifu.date);
  Field("表題"_sj, kifu.title);
  Field("棋戦"_sj, kifu.event);
  const SjStringList& headers = kifu.Headers();
  // Names and values alternate; of five entries the last has no value and is skipped.
  for (int i = 0; i + 1 < headers.Count(); i += 2) Field(headers.Get(i).Text(), headers.Get(i + 1));
  std::printf("%s: %s\n", Utf8("開始局面"_sj).c_str(), devkit::ToSfen(kifu.StartKyokumen()->kyokumen).c_str());
  Comment(kifu.Root()->comment, false);
  GraphWalk().Run(kifu.StartKyokumen());
}
