#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "record/kifu.h"
#include "record/kifu_graph.h"
#include "record/kifu_observer.h"
#include "tests/record/board_test_support.h"

// Helpers of the record graph tests.
namespace kifu_test {

Kyokumen Hirate();
using board_test::Usi;

// Adds the USI moves one after the other at the end of the main line from
// the ply on, with the policy; returns the last node.
SashiteNode* Play(Kifu& kifu, int ply, std::initializer_list<const char*> moves, MergePolicy policy = nullptr);
// The same below a position of a graph, the way a reader adds (at the end,
// not selected); returns the last node.
SashiteNode* Read(KifuGraph& graph, KyokumenNode* from, std::initializer_list<const char*> moves,
                  MergePolicy policy = MergeFirstCandidate);

int CountPositions(const KyokumenTable& table);
int CountMoves(const KifuGraph& graph);

// Every link both ways, every position reachable once from the root entry
// and in the table, no cycle, and the main line's plies and incoming
// selections exact.
void ExpectConsistent(const Kifu& kifu);

// A move list that logs every call and keeps its rows the way the list box
// does.
class RecordingObserver : public KifuObserver {
 public:
  struct Row {
    std::string text;
    int marks;
    int seconds;
  };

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

  // The calls since the last Take.
  std::vector<std::string> Take();

  std::vector<Row> rows;
  int selection = -1;

 private:
  std::vector<std::string> calls_;
};

// "Add(<ply>：<text>,<marks>,<seconds>)" as the observer logs it.
std::string AddCall(int ply, const char* text, int marks, int seconds);
std::string RootAddCall(int marks = 0);

}  // namespace kifu_test
