/*
 * Shows an icon for each certificate, marks the earned ones and opens one when it is clicked. The
 * constructor places the icons group by group, and OnInitDialog sets their pictures from settings.
 * Boxes and icons let mouse events through, so the dialog itself receives them and finds the icon
 * with IconAt. hoveredIcon and pressedIcon hold an icon's number or -1, and only earned
 * certificates ever enter them.
 */
#include "view/certificate_list_dlg.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "view/certificate_dlg.h"
#include "view/certificates.h"
#include "view/dib.h"

namespace {

// The ids do not run on in the last group: certificate 30 has 1057, 31 has 1080 and 35 has 1058.
// They must be looked up here, not calculated.
constexpr int kIconIds[kCertificateCount] = {1027, 1028, 1029, 1030, 1031, 1032, 1033,        // 甘口道場
                                             1034, 1035, 1036, 1037, 1038, 1039, 1040,        // 辛口道場
                                             1041, 1042, 1043, 1044, 1045, 1046, 1047,        // 激辛道場
                                             1048, 1049, 1050, 1051, 1052, 1053, 1054, 1055,  // 目隠し道場
                                             1056, 1057, 1080, 1081, 1082, 1083, 1058, 1059,
                                             1060, 1061, 1084, 1085, 1086, 1087,  // 定跡道場
                                             1062, 1063};

// The groups: their title, first certificate and number of icons; the
// joseki dojo's 16 stand in two rows, one per strategy.
struct IconGroup {
  const char* title;
  int first, count, rows;
};
// Each group starts where the one before ends (29 = 21 + 8). Together they must cover every
// certificate, since OnInitDialog and IconAt use all entries of icons_ without a null check.
constexpr IconGroup kGroups[5] = {{"甘口道場"_sj, 0, 7, 1},
                                  {"辛口道場"_sj, 7, 7, 1},
                                  {"激辛道場"_sj, 14, 7, 1},
                                  {"目隠し道場"_sj, 21, 8, 1},
                                  {"定跡道場"_sj, 29, 16, 2}};
constexpr int kIconStep = 38;
constexpr int kIconsPerRow = 8;
constexpr int kMargin = 10;
constexpr int kGroupWidth = kIconsPerRow * kIconStep + 20;

QPixmap IconPicture(const std::string& installFolder, const char* name) {
  CDib dib(24);
  // A file that cannot be loaded gives an empty pixmap, and its icons stay blank.
  if (!dib.Load(installFolder + name)) return {};
  return QPixmap::fromImage(dib.ToQImage());
}

}  // namespace

CCertificateListDlg::CCertificateListDlg(QWidget* parent, std::string installFolder, DisplayMode display)
    : CModalDialog(parent), installFolder_(std::move(installFolder)), display_(display) {
  setObjectName("148");
  setWindowTitle(ToQt("獲得賞状一覧"_sjv));
  earnedIcon_ = IconPicture(installFolder_, "bitmaps\\icon150.bmp");
  notEarnedIcon_ = IconPicture(installFolder_, "bitmaps\\icon149.bmp");
  int y = kMargin;
  for (const IconGroup& group : kGroups) {
    // One row makes a box 64 high and two rows 102, so with gaps of 6 the boxes start at y = 10,
    // 80, 150, 220 and 290.
    const int height = group.rows * kIconStep + 26;
    auto* box = new QGroupBox(ToQt(group.title), this);
    box->setGeometry(kMargin, y, kGroupWidth, height);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int i = 0; i < group.count; ++i) {
      const int n = group.first + i;
      // The icon's parent is the dialog, not the box, so its geometry is in the same coordinates
      // as the mouse points given to IconAt.
      auto* icon = new QLabel(this);
      SetControlId(icon, kIconIds[n]);
      // Icons fill rows of eight. In the last group, i = 9 is certificate 38 in column 1 of row 1,
      // at x = 10 + 10 + 38 = 58 and 58 below the top of the box.
      icon->setGeometry(kMargin + 10 + i % kIconsPerRow * kIconStep, y + 20 + i / kIconsPerRow * kIconStep, 32, 32);
      icon->setAttribute(Qt::WA_TransparentForMouseEvents);
      icons_[n] = icon;
    }
    y += height + 6;
  }
  name_ = new QLabel(ToQt("どの賞状？"_sjv), this);
  SetControlId(name_, 1094);
  name_->setGeometry(kMargin, y, kGroupWidth, 22);
  name_->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPushButton* ok = AddButton(this, IDOK, "OK");
  ok->setDefault(true);
  ok->setGeometry(kMargin + kGroupWidth - 80, y + 28, 80, 26);
  connect(ok, &QPushButton::clicked, this, [this] { done(IDOK); });
  setFixedSize(kGroupWidth + 2 * kMargin, y + 28 + 26 + kMargin);
  // The name must follow the pointer with no button held, which needs mouse tracking.
  setMouseTracking(true);
}

bool CCertificateListDlg::Earned(int certificate) const {
  // Without settings nothing counts as earned; otherwise a date code above 0 does.
  return settings && settings->certificateDates[certificate] > 0;
}

void CCertificateListDlg::OnInitDialog() {
  for (int n = 0; n < kCertificateCount; ++n) icons_[n]->setPixmap(Earned(n) ? earnedIcon_ : notEarnedIcon_);
  name_->clear();
  pressedIcon = -1;
  hoveredIcon = -1;
}

int CCertificateListDlg::IconAt(QPoint point) const {
  for (int n = 0; n < kCertificateCount; ++n) {
    if (icons_[n]->geometry().contains(point)) return n;
  }
  return -1;
}

void CCertificateListDlg::OnMouseMove(QPoint point) {
  const int n = IconAt(point);
  if (n >= 0 && Earned(n)) {
    // The name is already shown, so moving within one icon does not set it again.
    if (n == hoveredIcon) return;
    const Certificate& c = CertificateAt(n);
    name_->setText(ToQt(std::string(c.course) + "　"_sj + c.title));
    hoveredIcon = n;
    return;
  }
  // An icon not yet earned is treated like empty space: the name of the last one goes away.
  if (hoveredIcon >= 0) name_->clear();
  hoveredIcon = -1;
}

void CCertificateListDlg::OnLButtonDown(QPoint point) {
  const int n = IconAt(point);
  if (n >= 0 && Earned(n)) pressedIcon = n;
}

void CCertificateListDlg::OnLButtonUp(QPoint point) {
  const int pressed = pressedIcon;
  // The press is forgotten before anything else, so a release that opens nothing also ends it, and
  // no old press is left while the certificate's dialog runs.
  pressedIcon = -1;
  // The release must fall on the icon that was pressed; sliding to another opens neither.
  if (pressed < 0 || !icons_[pressed]->geometry().contains(point)) return;
  CCertificateDlg certificate(this, installFolder_, display_);
  certificate.index = pressed;
  // settings cannot be null here through a press, because OnLButtonDown records an icon only when
  // Earned has found a date in it.
  certificate.dateCode = settings->certificateDates[pressed];
  certificate.fanfare = fanfare;
  Run(certificate);
}

void CCertificateListDlg::mouseMoveEvent(QMouseEvent* event) { OnMouseMove(event->position().toPoint()); }

void CCertificateListDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonDown(event->position().toPoint());
}

void CCertificateListDlg::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonUp(event->position().toPoint());
}
