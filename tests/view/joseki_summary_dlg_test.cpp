// The joseki lesson's explanation pages: their buttons, their place and the
// word wrap of their text.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "dialog_test_support.h"
#include "platform/sj_literal.h"
#include "view/joseki_summary_dlg.h"

namespace {

// Cuts at CR LF only, so a lone "\n" stays inside its line. The piece after the last break is
// pushed even when it is empty, so the result has one entry more than there are breaks.
std::vector<std::string> Lines(const std::string& wrapped) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = wrapped.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(wrapped.substr(start, at - start));
  }
  lines.push_back(wrapped.substr(start));
  return lines;
}

TEST(JosekiSummaryDlgTest, TheLastPageStartsTheGameAndHasNoSkip) {
  for (bool last : {false, true}) {
    CJosekiSummaryDlg page;
    page.lastPage = last;
    page.caption = "棒銀"_sj;
    page.OnInitDialog();
    EXPECT_EQ(Sj(page.windowTitle()), "棒銀"_sj);
    EXPECT_EQ(TextOf(page, IDOK), last ? "対局開始(&G)"_sj : "次へ(&N)"_sj);
    EXPECT_EQ(Find<QWidget>(page, 1114)->isHidden(), last);
    // On the last page button 1114 is hidden, so the click goes to IDOK; on the other page 1114
    // has to end the dialog with IDYES.
    Click(page, last ? IDOK : 1114);
    EXPECT_EQ(page.result(), last ? IDOK : IDYES);
  }
}

TEST(JosekiSummaryDlgTest, ARectangleOfNoWidthCentresThePageAndTheEndStoresItsRectangle) {
  // Left equals right and top equals bottom, so the point (400, 300) is taken as the centre and
  // not as a corner.
  PlacementRect place{400, 300, 400, 300};
  CJosekiSummaryDlg page;
  page.placement = &place;
  page.OnInitDialog();
  EXPECT_NEAR(page.frameGeometry().center().x(), 400, 1);  // centred, to the pixel rounding
  EXPECT_NEAR(page.frameGeometry().center().y(), 300, 1);
  page.resize(520, 260);
  Click(page, IDCANCEL);
  EXPECT_EQ(page.result(), IDCANCEL);
  const QRect frame = page.frameGeometry();
  EXPECT_EQ(place.left, frame.left());
  EXPECT_EQ(place.top, frame.top());
  // The stored right edge is exclusive, left + 520, whereas QRect::right() would be one less.
  EXPECT_EQ(place.right - place.left, 520);
  EXPECT_EQ(place.bottom - place.top, 260);

  CJosekiSummaryDlg again;
  // The second page reads the rectangle that the first one wrote on closing, so storing and
  // restoring have to agree on frame and client size.
  again.placement = &place;
  again.OnInitDialog();
  EXPECT_EQ(again.frameGeometry().topLeft(), frame.topLeft());
  EXPECT_EQ(again.size(), QSize(520, 260));
}

TEST(JosekiSummaryDlgTest, APageIsNeverSmallerThanItsButtonsAndATextLine) {
  // 20 wide and 10 high: not empty, so it counts as a stored place, but it is too small for the
  // controls.
  PlacementRect place{10, 10, 30, 20};
  CJosekiSummaryDlg page;
  page.placement = &place;
  page.OnInitDialog();
  EXPECT_GE(page.width(), Find<QWidget>(page, IDCANCEL)->geometry().right() + 1);
  EXPECT_GE(page.height(), Find<QWidget>(page, 1097)->geometry().top() + 24);
}

TEST(JosekiSummaryDlgTest, TheTextWrapsToTheWidthAndKeepsBracketsWithTheirWords) {
  CJosekiSummaryDlg page;
  page.text =
      std::string(40, 'x') + " (ab) " + std::string(30, 'y') + "\n" + "あいうえおかきくけこさしすせそたちつてと"_sj;
  page.OnInitDialog();
  page.show();  // a shown page has its resizes delivered at once
  for (int width = 160; width <= 420; width += 10) {
    page.resize(width, 300);
    // The wrapped text breaks with two characters, CR LF, where the edit's plain text has a single
    // "\n". Adding lines.size() - 1, one for each break, to the edit's length therefore gives the
    // wrapped length.
    const std::string wrapped = page.WrappedText();
    const auto lines = Lines(wrapped);
    // The text has one break of its own, which makes two lines; a third shows that wrapping took
    // place even at width 420.
    EXPECT_GT(lines.size(), 2u) << width;
    for (const std::string& line : lines) {
      // "(" stays with the "a" after it and ")" with the "b" before it.
      EXPECT_FALSE(line.ends_with("(")) << width;
      EXPECT_FALSE(line.starts_with(")")) << width;
    }
    // The text edit shows the wrapped text.
    EXPECT_EQ(Sj(Find<QPlainTextEdit>(page, 1097)->toPlainText()).size() + lines.size() - 1, wrapped.size());
  }
}

}  // namespace
