/*
 * Judges the board-design file: it takes the single name configp2.dat, parses the bytes from
 * memory with BoardDesign, and returns either the place where parsing stopped or a summary of what
 * was read.
 */
#include "tools/data_check/design_kind.h"

#include <sstream>

#include "app/board_design.h"

const DataFileKind kDesignFileKind = {
    [](std::string_view name) { return name == "configp2.dat"; },
    [](const std::string&, const std::string& bytes) {
      std::istringstream in(bytes);
      BoardDesign design;
      if (!design.Parse(in))
        return DataCheckResult{false, {}, StoppedReason(design.failure.line, design.failure.expected)};
      // Layouts belong to single backgrounds, so their total is summed here: two backgrounds with
      // 2 and 3 layouts give "layouts 5".
      std::size_t layouts = 0;
      for (const DesignBackground& background : design.backgrounds.backgrounds) layouts += background.layouts.size();
      return DataCheckResult{true,
                             "backgrounds " + std::to_string(design.backgrounds.Count()) + " layouts " +
                                 std::to_string(layouts) + " pieces " + std::to_string(design.komaList.Count()) +
                                 " menu " + std::to_string(design.menu.Count()) + " " +
                                 std::to_string(design.menu.width) + "x" + std::to_string(design.menu.height),
                             {}};
    },
};
