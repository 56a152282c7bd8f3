#pragma once

#include <memory>

#include "record/kyokumen.h"
#include "record/kyokumen_node.h"
#include "record/kyokumen_table.h"
#include "record/sashite_node.h"

// The positions and moves of one record: the root entry (kind 12), whose
// target is the start position, everything below it and the hash table of
// its positions. A reader builds one and hands it to Kifu::Install; the graph
// frees what it holds when it goes.
class KifuGraph {
 public:
  // The 平手 start position.
  KifuGraph();
  explicit KifuGraph(const Kyokumen& start);
  // A deep copy: positions shared by several lines stay shared; every
  // selection of the copy is the first move.
  KifuGraph(const KifuGraph& other);
  KifuGraph(KifuGraph&& other) noexcept;
  KifuGraph& operator=(KifuGraph&& other) noexcept;
  KifuGraph& operator=(const KifuGraph&) = delete;
  // Frees every move and position without recursion.
  ~KifuGraph();

  SashiteNode* Root() const { return root_.get(); }
  KyokumenNode* Start() const { return root_->to; }
  KyokumenTable& Table() const { return *table_; }

 private:
  void Free();

  std::unique_ptr<SashiteNode> root_;
  std::unique_ptr<KyokumenTable> table_;
};
