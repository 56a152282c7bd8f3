#pragma once

#include "record/kifu_graph.h"
#include "record/kyokumen.h"
#include "record/sj_string.h"

class SashiteNode;

// The moves of a CSA move list, along the one line it holds, into a fresh
// graph: moves ("+7776FU"), their times ("T12") and the closing word that
// ends the line ("%TORYO"). The CSA and QVF readers share it.
class CsaMoveReader {
 public:
  explicit CsaMoveReader(const Kyokumen& start) : graph_(start), board_(start), current_(graph_.Root()) {}

  enum Result { kGoOn, kEnd, kStop };
  // One statement, with the remark that follows it on its line: kStop for a
  // move that cannot be read or is illegal, kEnd after the closing word.
  Result Read(const SjString& statement, const char* remark);
  KifuGraph& Graph() { return graph_; }

 private:
  KifuGraph graph_;
  Kyokumen board_;
  SashiteNode* current_;
};
