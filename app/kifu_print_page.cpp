/*
 * Turns a page's layout items into placed entries. PlayPrintPage walks the items once, keeping a
 * path of positions whose last element is the current one, and a cursor of column and line. Moves
 * lengthen the path, back items shorten it.
 */
#include "app/kifu_print_page.h"

#include "platform/sj_literal.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

std::string DiagramLabel(int number) { return "【図"_sj + std::to_string(number) + "】"_sj; }

std::string PlyLabel(int ply) { return std::to_string(ply) + "手："_sj; }

std::vector<PrintPageEntry> PlayPrintPage(const PrintPage& page) {
  using Kind = PrintPageEntry::Kind;
  std::vector<PrintPageEntry> entries;
  // Must hold at least one position: the loop reads its back before looking at the item.
  std::vector<KyokumenNode*> path = page.startPath;
  int column = 0;
  int line = 0;
  const std::vector<PrintItem>& items = page.items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PrintItem item = items[i];
    KyokumenNode* current = path.back();
    switch (item.kind) {
      case PrintItemKind::kDiagram:
        entries.push_back({Kind::kDiagram, column, line, false, item.value, current, {}});
        line += kDiagramLines;
        break;
      case PrintItemKind::kHeading:
        entries.push_back(
            {Kind::kHeading, column, line, false, item.value, current, DiagramLabel(item.value) + "より…"_sj});
        // A second-player move to come takes the right half of the next line.
        line += current->tesuu % 2 != 0 ? 2 : 1;
        break;
      case PrintItemKind::kMove: {
        SashiteNode* move = current->Next(item.value);
        path.push_back(move->to);
        const int ply = move->to->tesuu;
        const bool second = ply % 2 == 0;
        std::string text = move->Text().Text();
        if (i + 1 < items.size() && items[i + 1].kind == PrintItemKind::kReference) {
          text += DiagramLabel(items[i + 1].value);
        }
        entries.push_back({Kind::kMove, column, second ? line - 1 : line, second, ply, move->to, std::move(text)});
        if (!second) ++line;
        break;
      }
      case PrintItemKind::kRightColumn:
        column = 1;
        line = 0;
        break;
      // Places nothing: the move before it has taken the label by looking one item ahead.
      case PrintItemKind::kReference: break;
      case PrintItemKind::kBack: path.resize(path.size() - static_cast<std::size_t>(item.value)); break;
    }
  }
  return entries;
}
