#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/native_path.h"
#include "record/kifu.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

// Helpers of the record file tests.
namespace record_file_test {

// A fixture record of tests/record/fixtures, in the system's path form.
inline std::string Fixture(const std::string& name) {
  return SystemPath((std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string()).value();
}

// What the main line of a record says: the start position, the ordinary
// moves in USI text, and the kind of the special entry that ends it (0 none).
struct MainLine {
  std::string sfen;
  std::vector<std::string> moves;
  int endKind = 0;
};

inline MainLine ReadMainLine(const Kifu& kifu) {
  MainLine line;
  line.sfen = devkit::ToSfen(kifu.StartKyokumen()->kyokumen);
  for (const KyokumenNode* p = kifu.StartKyokumen(); p->NextCount() > 0;) {
    const SashiteNode* move = p->SelectedNext();
    if (move->sashite.kind != kSashiteMove) {
      line.endKind = move->sashite.kind;
      break;
    }
    line.moves.push_back(devkit::FormatUsiMove(move->sashite));
    p = move->to;
  }
  return line;
}

inline std::vector<std::string> Split(const std::string& usi) {
  std::vector<std::string> moves;
  for (size_t start = 0; start < usi.size();) {
    const size_t end = std::min(usi.find(' ', start), usi.size());
    moves.push_back(usi.substr(start, end - start));
    start = end + 1;
  }
  return moves;
}

// Both records hold the same header fields and the same graph: equal
// boards, moves in the same order with equal seconds, engine info and
// comments, and positions shared by the same lines.
inline void ExpectSameRecord(const Kifu& a, const Kifu& b) {
  EXPECT_EQ(a.names[0], b.names[0]);
  EXPECT_EQ(a.names[1], b.names[1]);
  EXPECT_EQ(a.date, b.date);
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.event, b.event);
  ASSERT_EQ(a.Headers().Count(), b.Headers().Count());
  for (int i = 0; i < a.Headers().Count(); ++i) EXPECT_EQ(a.Headers().Get(i), b.Headers().Get(i)) << i;
  EXPECT_EQ(a.Root()->comment, b.Root()->comment);

  std::map<const KyokumenNode*, const KyokumenNode*> pairs{{a.StartKyokumen(), b.StartKyokumen()}};
  std::vector<std::pair<const KyokumenNode*, const KyokumenNode*>> pending{{a.StartKyokumen(), b.StartKyokumen()}};
  while (!pending.empty()) {
    const auto [p, q] = pending.back();
    pending.pop_back();
    ASSERT_TRUE(p->kyokumen.Equals(q->kyokumen));
    ASSERT_EQ(p->NextCount(), q->NextCount());
    ASSERT_EQ(p->prevs.Count(), q->prevs.Count());
    for (int i = 0; i < p->NextCount(); ++i) {
      const SashiteNode& m = *p->Next(i);
      const SashiteNode& n = *q->Next(i);
      ASSERT_EQ(m.sashite, n.sashite) << devkit::FormatUsiMove(m.sashite);
      EXPECT_EQ(m.seconds, n.seconds) << devkit::FormatUsiMove(m.sashite);
      EXPECT_EQ(m.info, n.info) << devkit::FormatUsiMove(m.sashite);
      EXPECT_EQ(m.comment, n.comment) << devkit::FormatUsiMove(m.sashite);
      const auto [known, fresh] = pairs.try_emplace(m.to, n.to);
      ASSERT_EQ(known->second, n.to) << "a position shared differently";
      if (fresh) pending.emplace_back(m.to, n.to);
    }
  }
}

}  // namespace record_file_test
