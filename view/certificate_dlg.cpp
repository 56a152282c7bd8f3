/*
 * Draws a certificate and shows it in a dialog sized to its picture. CCertificateDlg hands index
 * and dateCode to its CCertificateStatic, has it load the picture and takes the size from the
 * result. RenderImage then lays the number, title, citation and date over that picture. The caller
 * sets the dialog's public fields before running it, and a click or Enter ends it with IDOK.
 */
#include "view/certificate_dlg.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdio>
#include <vector>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/certificates.h"
#include "view/dib_text.h"

namespace {

// These describe the 235 palette entries 11 to 245, the range into which LoadImage merges a
// picture's colours.
constexpr int kFirstFreeEntry = 11;
constexpr int kFreeEntries = 235;
constexpr uint32_t kDarkRed = 0x800000;

// Turns edges into a corner and a size: 160, 24, 244, 36 becomes a rectangle 84 wide and 12 high
// at (160, 24).
DibRect FromEdges(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }

}  // namespace

CCertificateStatic::CCertificateStatic(QWidget* parent, std::string installFolder, DisplayMode display)
    : CDibStatic(parent, display), installFolder_(std::move(installFolder)) {}

bool CCertificateStatic::LoadImage() {
  // The old picture goes first, so a failed load cannot leave the previous certificate's picture
  // on show.
  picture_.reset();
  if (index_ < 0 || index_ >= kCertificateCount) return false;
  // A palette display looks only for the 8-bit picture; others prefer the 24-bit one and fall back
  // to 8.
  const std::vector<int> depths = HasPalette() ? std::vector<int>{8} : std::vector<int>{24, 8};
  for (int depth : depths) {
    char name[48];
    // Picture 5 at 24 bits gives bitmaps\bpp24\ct05.bmp. The name is joined straight to
    // installFolder_, which must therefore end in a separator.
    std::snprintf(name, sizeof name, "bitmaps\\bpp%02d\\ct%02d.bmp", depth, CertificateAt(index_).picture);
    auto picture = std::make_unique<CDib>(BitsPerPixel());
    if (!picture->Load(installFolder_ + name)) continue;
    if (HasPalette()) picture->MergePalette(MutablePaletteTable(), kFirstFreeEntry, kFreeEntries, 0);
    picture_ = std::move(picture);
    return true;
  }
  return false;
}

void CCertificateStatic::RenderImage(CDib& image) {
  if (!picture_) {
    // Without a picture the ground is filled with black, so the image has defined contents.
    image.FillRect(0, 0, image.Width(), image.Height(), image.ValueOf(0, 0, 0));
  } else {
    image.Copy(0, 0, picture_->Width(), picture_->Height(), *picture_, 0, 0);
  }
  if (index_ < 0 || index_ >= kCertificateCount) return;
  const CalendarDate earned = DateFromCode(dateCode_);
  const char* gothic = "ＭＳ Ｐゴシック"_sj;
  const char* mincho = "ＭＳ Ｐ明朝"_sj;
  DrawFittedText(image, FromEdges(160, 24, 244, 36), false, CertificateNumber(index_, earned), gothic, true,
                 kTextRight | kTextVCenter, 1, kDarkRed);
  DrawFittedText(image, FromEdges(16, 36, 244, 56), true, CertificateAt(index_).title, gothic, true,
                 kTextCenter | kTextVCenter, 1, 0);
  const std::string citation = CertificateCitation(index_);
  // The citation is measured first and its block then centred, while its lines keep a common left
  // edge. In an image 260 wide, a block measured at 200 starts at x = 30.
  const DibRect measured = MeasureFittedText(FromEdges(16, 64, 244, 136), false, citation, mincho, kTextWordBreak, 4);
  DrawFittedText(image, {(image.Width() - measured.width) / 2, 64, measured.width, 72}, false, citation, mincho, true,
                 kTextWordBreak, 4, 0);
  DrawFittedText(image, FromEdges(32, 144, 244, 158), false, CertificateDateText(earned), mincho, true, kTextVCenter, 1,
                 0);
}

void CCertificateStatic::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left button released inside the picture counts, so dragging off it cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick) onClick();
}

CCertificateDlg::CCertificateDlg(QWidget* parent, std::string installFolder, DisplayMode display)
    : CModalDialog(parent) {
  setObjectName("151");
  setWindowTitle(ToQt("賞状"_sjv));
  picture_ = new CCertificateStatic(this, std::move(installFolder), display);
  SetControlId(picture_, 1095);
  picture_->onClick = [this] { done(IDOK); };
}

void CCertificateDlg::OnInitDialog() {
  // This must come before LoadImage, which picks the file by the index set here.
  picture_->SetCertificate(index, dateCode);
  if (!picture_->LoadImage()) {
    MessageBoxRequest notice;
    notice.text = "賞状画像を読み込めません。bitmaps フォルダ以下か、設定ファイルが壊れている可能性があります。"_sj;
    notice.icon = MessageIcon::kExclamation;
    Ask(notice);
  }
  const CDib* picture = picture_->Picture();
  // After a failed load the dialog still opens, at a fixed size of 260 by 170.
  const QSize size = picture ? QSize(picture->Width(), picture->Height()) : QSize(260, 170);
  picture_->setGeometry(0, 0, size.width(), size.height());
  setFixedSize(size);
  CentreOverFrame(this);
  if (fanfare) fanfare();
}

void CCertificateDlg::keyPressEvent(QKeyEvent* event) {
  // The dialog has no button for Enter to press, so both Enter keys are handled here and other
  // keys go to the base class.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    done(IDOK);
    return;
  }
  CModalDialog::keyPressEvent(event);
}
