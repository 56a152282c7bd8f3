// The 45 certificates, their pictures with the texts drawn on them, and the
// list that opens the earned ones.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <fstream>
#include <iterator>

#include "app/sound_player.h"
#include "dialog_test_support.h"
#include "platform/native_path.h"
#include "platform/sj_literal.h"
#include "tests/app/recording_sink.h"
#include "view/certificate_dlg.h"
#include "view/certificate_list_dlg.h"
#include "view/certificates.h"
#include "view/dib_text.h"
#include "view/program_dialogs.h"
#include "view_test_support.h"

namespace {

// The rows sit on both sides of the places where the course changes, such as 20 against 21 and 28
// against 29, so a table shifted by one entry shows up as a wrong course.
TEST(CertificatesTest, TheTableOfTitlesCoursesAndPictures) {
  struct Case {
    int index;
    const char* title;
    const char* course;
    int picture;
  };
  const Case cases[] = {
      {0, "二段"_sj, "甘口道場"_sj, 2},
      {6, "制覇"_sj, "甘口道場"_sj, 0},
      {12, "七段"_sj, "辛口道場"_sj, 2},
      {20, "制覇"_sj, "激辛道場"_sj, 0},
      {21, "１級"_sj, "目隠し道場"_sj, 1},
      {22, "初段"_sj, "目隠し道場"_sj, 2},
      {28, "名人"_sj, "目隠し道場"_sj, 0},
      {29, "初級制覇"_sj, "定跡道場・相居飛車・時間無制限・先手"_sj, 0},
      {32, "中級制覇"_sj, "定跡道場・相居飛車・時間無制限・後手"_sj, 0},
      {33, "完全制覇"_sj, "定跡道場・相居飛車・時間無制限・先手"_sj, 0},
      {36, "完全制覇"_sj, "定跡道場・相居飛車・時間制限付・後手"_sj, 0},
      {38, "初級制覇"_sj, "定跡道場・振飛車・時間無制限・後手"_sj, 0},
      {43, "完全制覇"_sj, "定跡道場・振飛車・時間制限付・先手"_sj, 0},
      {44, "完全制覇"_sj, "定跡道場・振飛車・時間制限付・後手"_sj, 0},
  };
  // Each failure prints the index of its row, and the EXPECT checks let the remaining rows run.
  for (const Case& c : cases) {
    const Certificate& certificate = CertificateAt(c.index);
    EXPECT_STREQ(certificate.title, c.title) << c.index;
    EXPECT_STREQ(certificate.course, c.course) << c.index;
    EXPECT_EQ(certificate.picture, c.picture) << c.index;
  }
}

// The last four digits come from the date and the four before them are the index. For 5 March 2002
// the sum is 5 + 416 x 2002 + 32 x 3 = 832933, of which 2933 is kept. The year is therefore not
// readable from the number, while the date text shows month, day and two digits of the year.
TEST(CertificatesTest, TheNumberHasTheIndexsLettersAndEndsInTheEarnedDate) {
  const CalendarDate earned{2002, 3, 5};
  EXPECT_EQ(CertificateNumber(0, earned), "TDH00002933");
  EXPECT_EQ(CertificateNumber(44, earned), "DFT00442933");
  EXPECT_EQ(CertificateNumber(7, {2026, 12, 19}), "HYQ00073219");  // 19 + 416 x 2026 + 32 x 12
  EXPECT_EQ(CertificateDateText(earned), "03/05/02");
}

class CertificateDlgTest : public testing::Test {
 protected:
  // The picture as the certificate draws it, with only the given texts.
  static CDib Expected(const CDib& picture, const std::string& date) {
    // The caller compares raw pixel values, so this copy must hold its colours in the same form as
    // the image the dialog draws. Drawing on a copy leaves the loaded picture unchanged.
    CDib image(32);
    image.Create(picture.Width(), picture.Height());
    image.Copy(0, 0, picture.Width(), picture.Height(), picture, 0, 0);
    // The rectangle, face and alignment must equal those the dialog uses for the date, because the
    // comparison allows no differing pixel.
    DrawFittedText(image, {32, 144, 212, 14}, false, date, "ＭＳ Ｐ明朝"_sjv, true, kTextVCenter, 1, 0);
    return image;
  }
};

TEST_F(CertificateDlgTest, DrawsTheEarnedDateOnThePictureOfItsSize) {
  CCertificateDlg dialog(nullptr, ArtworkFolder());
  dialog.index = 23;  // 二段 of the blindfold dojo: ct02
  dialog.dateCode = DateCode({2002, 3, 5});
  // The index and the date code are set first, since opening the dialog is what prepares the
  // certificate from them.
  dialog.OnInitDialog();
  const CDib* picture = dialog.Picture().Picture();
  ASSERT_NE(picture, nullptr);
  // The date rectangle ends at 32 + 212 = 244 across and 144 + 14 = 158 down, so these two limits
  // keep the pixel loop below inside the picture.
  EXPECT_GE(picture->Width(), 244);
  EXPECT_GE(picture->Height(), 158);
  EXPECT_EQ(dialog.size(), QSize(picture->Width(), picture->Height()));
  // Grabbing makes the control paint itself without a visible window, so the image read next
  // already holds the texts.
  dialog.Picture().grab();
  const CDib& drawn = *dialog.Picture().Image();
  const CDib expected = Expected(*picture, "03/05/02");
  const DibRect dateRect{32, 144, 212, 14};
  // ASSERT ends the test at the first wrong pixel; otherwise a shifted text could report up to 212
  // x 14 = 2968 failures.
  for (int y = dateRect.y; y < dateRect.Bottom(); ++y) {
    for (int x = dateRect.x; x < dateRect.Right(); ++x) {
      ASSERT_EQ(drawn.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
    }
  }
  // Number, title and citation are written into their rectangles.
  for (const DibRect& r : {DibRect{160, 24, 84, 12}, DibRect{16, 36, 228, 20}, DibRect{16, 64, 228, 72}}) {
    // The picture's pixel at the rectangle's corner is taken as the background, and more than 20
    // pixels of other colours count as writing. The wording itself is not compared here.
    EXPECT_GT(PixelsOtherThan(drawn, r, picture->Pixel(r.x, r.y)), 20);
  }
}

TEST_F(CertificateDlgTest, AClickOrEnterClosesItAndOpeningItSoundsTheFanfare) {
  CCertificateDlg dialog(nullptr, ArtworkFolder());
  int fanfares = 0;
  // A counter takes the place of the sound, so the test needs no player.
  dialog.fanfare = [&] { ++fanfares; };
  dialog.index = 0;
  dialog.dateCode = DateCode({2024, 1, 2});
  dialog.OnInitDialog();
  // The fanfare belongs to opening: it has sounded once before the click arrives.
  EXPECT_EQ(fanfares, 1);
  dialog.Picture().onClick();
  EXPECT_EQ(dialog.result(), IDOK);
}

// The installed fanfare's samples.
std::vector<uint8_t> FanfareSamples() {
  std::ifstream in(NativePath(ArtworkFolder() + "wave\\tada.wav"), std::ios::binary);
  // Reading the header leaves the stream at the samples, so the rest of the file is what should be
  // played. A header that cannot be read gives an empty vector, which the calling test refuses
  // before it compares.
  if (ReadWaveHeader(in, nullptr) == 0) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(CertificateDlgTest, TheProgramsFanfareIsTheInstalledTadaThroughItsPlayer) {
  RecordingSink sink;
  auto player = std::make_unique<SoundPlayer>(ArtworkFolder(), sink);
  ASSERT_EQ(player->status(), SoundPlayer::kReady);
  CCertificateDlg dialog(nullptr, ArtworkFolder());
  // The fanfare refers to the unique_ptr itself and not to the player inside it, as the reset
  // below shows. The pointer variable must therefore live as long as the fanfare may be called.
  dialog.fanfare = CertificateFanfare(player);
  dialog.OnInitDialog();
  const std::vector<uint8_t> fanfare = FanfareSamples();
  ASSERT_FALSE(fanfare.empty());
  // Exactly one block is expected, so a fanfare sounded twice on opening would fail as well as one
  // with wrong samples.
  EXPECT_EQ(sink.Played(1), std::vector<std::vector<uint8_t>>{fanfare});
  player.reset();  // a program without a player plays nothing
  dialog.fanfare();
  // The count stays at the one block from opening, since the second call found the pointer empty.
  EXPECT_EQ(sink.Played(1).size(), 1u);
}

TEST_F(CertificateDlgTest, WithoutItsPictureItTellsSoAndDrawsOnBlack) {
  CCertificateDlg dialog(nullptr, "/nowhere/");
  // This helper runs OnInitDialog itself, so the test must not call it again; a second opening
  // would tell the message twice.
  const std::vector<std::string> told = MessagesOnOpening(dialog);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "賞状画像を読み込めません。bitmaps フォルダ以下か、設定ファイルが壊れている可能性があります。"_sj);
  dialog.Picture().grab();
  // The value 0 is black, and the top left 10 x 10 pixels stand for the whole background.
  EXPECT_EQ(PixelsOtherThan(*dialog.Picture().Image(), {0, 0, 10, 10}, 0), 0);
}

// Opens the list with two earned certificates, 0 and 29, taken from different courses. Tests send
// mouse positions straight to the handlers and read back the caption, the icon state and the
// certificates that would have opened.
class CertificateListDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    settings_.certificateDates[0] = DateCode({2002, 3, 5});
    settings_.certificateDates[29] = DateCode({2003, 4, 6});
    dialog_.settings = &settings_;
    // The runner replaces the modal loop: it notes what the inner dialog was given and answers at
    // once, so no window waits for a user. The cast to a reference throws if another kind of
    // dialog is run.
    dialog_.SetRunner([this](CModalDialog& inner) {
      auto& shown = dynamic_cast<CCertificateDlg&>(inner);
      opened_.push_back({shown.index, shown.dateCode});
      return IDOK;
    });
    // The settings and the runner have to be in place before this call, because the icons are
    // chosen from the dates while the dialog opens.
    dialog_.OnInitDialog();
  }
  QPoint Centre(int certificate) const { return dialog_.Icon(certificate)->geometry().center(); }
  // Press and release may name different icons, which lets a test drag from one to another.
  void PressRelease(int pressed, int released) {
    dialog_.OnLButtonDown(Centre(pressed));
    dialog_.OnLButtonUp(Centre(released));
  }

  // The dialog keeps a pointer to these settings. Members are destroyed in reverse order, so
  // standing before the dialog lets them outlive it.
  AppSettings settings_;
  CCertificateListDlg dialog_{nullptr, ArtworkFolder()};
  std::vector<std::pair<int, int>> opened_;
};

// The ids do not simply follow the index. 1027 + 29 = 1056 fits certificate 29, but the same sum
// for 31 gives 1058, which belongs to 35, while 31 has 1080.
TEST_F(CertificateListDlgTest, EarnedCertificatesHaveTheEarnedIconAndTheirIds) {
  EXPECT_EQ(Find<QLabel>(dialog_, 1027), dialog_.Icon(0));
  EXPECT_EQ(Find<QLabel>(dialog_, 1056), dialog_.Icon(29));
  EXPECT_EQ(Find<QLabel>(dialog_, 1080), dialog_.Icon(31));
  EXPECT_EQ(Find<QLabel>(dialog_, 1058), dialog_.Icon(35));
  EXPECT_EQ(Find<QLabel>(dialog_, 1063), dialog_.Icon(44));
  const QImage earned = dialog_.Icon(0)->pixmap().toImage();
  const QImage grey = dialog_.Icon(1)->pixmap().toImage();
  EXPECT_FALSE(earned.isNull());
  EXPECT_NE(earned, grey);
  // Certificates 29 and 44 are compared with 0 and 1, so one earned and one grey picture serve
  // different courses.
  EXPECT_EQ(dialog_.Icon(29)->pixmap().toImage(), earned);
  EXPECT_EQ(dialog_.Icon(44)->pixmap().toImage(), grey);
  EXPECT_EQ(TextOf(dialog_, 1094), "");
}

// The caption is the course, a full-width space and the title. Moving from 29 to 30 without
// leaving the dialog shows that an unearned icon clears the caption and sets the index back to -1.
TEST_F(CertificateListDlgTest, HoverNamesOnlyEarnedCertificates) {
  dialog_.OnMouseMove(Centre(29));
  EXPECT_EQ(TextOf(dialog_, 1094), "定跡道場・相居飛車・時間無制限・先手　初級制覇"_sj);
  EXPECT_EQ(dialog_.hoveredIcon, 29);
  dialog_.OnMouseMove(Centre(30));  // not earned
  EXPECT_EQ(TextOf(dialog_, 1094), "");
  EXPECT_EQ(dialog_.hoveredIcon, -1);
  dialog_.OnMouseMove(Centre(0));
  EXPECT_EQ(TextOf(dialog_, 1094), "甘口道場　二段"_sj);
}

TEST_F(CertificateListDlgTest, OnlyAPressAndReleaseOnOneEarnedIconOpensIt) {
  PressRelease(1, 1);   // grey
  PressRelease(0, 29);  // released over another earned one
  PressRelease(0, 1);
  EXPECT_TRUE(opened_.empty());
  // A release ends the press even when nothing opens, so an old press cannot pair with a later
  // release.
  EXPECT_EQ(dialog_.pressedIcon, -1);
  PressRelease(29, 29);
  ASSERT_EQ(opened_.size(), 1u);
  // The inner dialog receives the stored date code along with the index.
  EXPECT_EQ(opened_[0], std::make_pair(29, DateCode({2003, 4, 6})));
}

}  // namespace
