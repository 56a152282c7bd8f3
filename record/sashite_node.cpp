/*
 * Builds a move's notation from its from-position and that position's selected incoming move, and
 * hands deletion below a move to the position graph.
 */
#include "record/sashite_node.h"

#include "record/kyokumen_node.h"

void SashiteNode::FormatInto(SjString& out) const {
  if (from == nullptr) {
    sashite.FormatText(0, 0, out, 0);
    return;
  }
  const SashiteNode* previous = from->prevs.Selected();
  // Zero matches no square, so a first move is never written with 同.
  const int prevFile = previous != nullptr ? previous->sashite.toFile : 0;
  const int prevRank = previous != nullptr ? previous->sashite.toRank : 0;
  from->kyokumen.FormatSashite(sashite, prevFile, prevRank, out);
}

const SjString& SashiteNode::Text() {
  FormatInto(text_);
  return text_;
}

const SjString& SashiteNode::TempText() const {
  static SjString shared;
  FormatInto(shared);
  return shared;
}

void SashiteNode::DeleteBelow(KyokumenTable* table) {
  // Detaching collects the unreachable positions first; only then are they freed.
  std::vector<KyokumenNode*> orphans;
  KyokumenNode::DetachTarget(*this, orphans);
  KyokumenNode::DeleteOrphans(orphans, table);
}
