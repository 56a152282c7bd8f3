/*
 * Builds the question by following the selected moves from the root's position until the line ends
 * or 20 moves are written, with tabs after odd moves and newlines after even ones.
 */
#include "app/mate_line_text.h"

#include "app/phrase_format.h"
#include "platform/sj_literal.h"
#include "record/kifu.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

namespace {

constexpr int kShownMoves = 20;
constexpr int kWideMove = 8;  // bytes beyond which one tab aligns the second column

}  // namespace

std::string MateLineText(const Kifu& line) {
  const int n = line.MainLineTesuu();
  SjString head;
  AppendPhrase(head, "%d手詰めです。詰め手順は、\n"_sj, {n});
  std::string text = head.Text();
  int shown = 0;
  for (const SashiteNode* m = line.Root()->to->SelectedNext(); m != nullptr && shown < kShownMoves;
       m = m->to->SelectedNext()) {
    const SjString& move = m->TempText();
    text += move.Text();
    ++shown;
    // Exactly 8 bytes still gets two tabs; 9 gets one.
    text += shown % 2 == 0 ? "\n" : move.Length() > kWideMove ? "\t" : "\t\t";
  }
  // An odd count ended in tabs, so the line is closed here.
  if (shown % 2 == 1) text += "\n";
  if (n > kShownMoves) text += "　…以下略\n"_sj;
  text += "\n上記手順を棋譜に取り込みますか"_sj;
  return text;
}
