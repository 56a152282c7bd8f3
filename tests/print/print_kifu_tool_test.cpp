// print_kifu from the shell: its account of the layout, and pdfinfo reading
// the page count of the PDF it wrote.
#include <gtest/gtest.h>

#include <string>

#include "tests/record/temp_folder.h"
#include "tests/tools/tool_run.h"

namespace {

int PdfInfoPages(const std::string& pdf, const TempFolder& folder) {
  const ToolRun info = RunTool(PDFINFO, {pdf}, folder);
  const std::size_t at = info.out.find("Pages:");
  // The 6 skips "Pages:", and stoi passes over the padding before the number. Without such a line
  // the result is -1, which matches no real page count.
  return at == std::string::npos ? -1 : std::stoi(info.out.substr(at + 6));
}

TEST(PrintKifu, PrintsTheLayoutAndAPdfOfAsManyPages) {
  TempFolder folder("print_kifu_tool");
  const ToolRun run = RunTool(PRINT_KIFU, {"--data", FIXTURES, "branches.kif", folder.Native("b.pdf")}, folder);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.out.starts_with("pages 2\ndiagram 1 page 1 column 1 ply 0\n")) << run.out;
  EXPECT_NE(run.out.find("\ndiagram 8 page 2 column 1 ply 8\n"), std::string::npos) << run.out;
  // "pages " is six characters long, so the count starts at index 6; the assertion on the opening
  // text has already made sure of that.
  EXPECT_EQ(PdfInfoPages(folder.Native("b.pdf"), folder), std::stoi(run.out.substr(6)));
}

TEST(PrintKifu, RefusesWhatItCannotPrint) {
  TempFolder folder("print_kifu_refusals");
  folder.Write("bad.kif", "not a record\n");
  // Status 1 goes with files that cannot be opened or created, here a missing record and a PDF in
  // a folder that does not exist. Status 2 goes with the text that is no record and with --data
  // lacking its value.
  EXPECT_EQ(RunTool(PRINT_KIFU, {folder.Native("none.kif"), folder.Native("x.pdf")}, folder).status, 1);
  EXPECT_EQ(RunTool(PRINT_KIFU, {std::string(FIXTURES) + "/game.kif", folder.Native("no/such/x.pdf")}, folder).status,
            1);
  EXPECT_EQ(RunTool(PRINT_KIFU, {folder.Native("bad.kif")}, folder).status, 2);
  EXPECT_EQ(RunTool(PRINT_KIFU, {"--data"}, folder).status, 2);
}

}  // namespace
