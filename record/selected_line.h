#pragma once

#include <vector>

class Kifu;
class SashiteNode;

// The line of play the user sees, as the single-line writers save it: from
// the start position along the selected move of every position, up to the
// end or up to and including the first entry that is not an ordinary move.
std::vector<const SashiteNode*> SelectedLine(const Kifu& kifu);
