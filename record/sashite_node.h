#pragma once

#include <cstdint>

#include "record/engine_info.h"
#include "record/koma.h"
#include "record/sashite.h"
#include "record/sj_string.h"

class KyokumenNode;
class KyokumenTable;

// One move of a record: the edge from the position before it to the position
// after it. Owned by the outgoing list of its `from` position (the root entry,
// which has no `from`, by its graph).
class SashiteNode {
 public:
  SashiteNode() = default;
  explicit SashiteNode(const Sashite& s) : sashite(s) {}
  SashiteNode(const SashiteNode&) = delete;
  SashiteNode& operator=(const SashiteNode&) = delete;

  // The move's notation on its from-position, with 同 decided against the
  // target of that position's selected incoming move; the kind word for the
  // root entry. Kept in the node and returned.
  const SjString& Text();
  // The same in one string shared by all calls, overwritten by the next one.
  const SjString& TempText() const;
  Koma GetKoma() const { return Koma(sashite.koma); }
  // Detaches the move from its target; when no other move leads there, the
  // target and every position left unreachable below it are freed.
  void DeleteBelow(KyokumenTable* table);

  Sashite sashite;
  int32_t seconds = 0;
  EngineInfo info;
  SjString comment;  // lines joined by CR LF
  KyokumenNode* from = nullptr;
  KyokumenNode* to = nullptr;

 private:
  void FormatInto(SjString& out) const;

  SjString text_;
};
