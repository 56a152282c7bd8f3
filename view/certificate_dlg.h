#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/date_code.h"
#include "view/dib_static.h"
#include "view/modal_dialog.h"

// One certificate: its picture with the number, title, citation and the
// date it was earned drawn on it.
class CCertificateStatic : public CDibStatic {
 public:
  CCertificateStatic(QWidget* parent, std::string installFolder, DisplayMode display = {});

  void SetCertificate(int index, int dateCode) {
    index_ = index;
    dateCode_ = dateCode;
  }
  // Loads the certificate's picture; false, and no picture, when neither
  // depth folder holds it.
  bool LoadImage();
  const CDib* Picture() const { return picture_.get(); }

  std::function<void()> onClick;

 protected:
  void RenderImage(CDib& image) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::string installFolder_;
  int index_ = 0;
  int dateCode_ = 0;
  std::unique_ptr<CDib> picture_;
};

// Shows a certificate; a click on it or Enter closes it (IDOK). Opening it
// sounds the fanfare, when the caller gave one.
class CCertificateDlg : public CModalDialog {
 public:
  CCertificateDlg(QWidget* parent, std::string installFolder, DisplayMode display = {});

  void OnInitDialog() override;

  int index = 0;
  int dateCode = 0;  // the day it was earned
  std::function<void()> fanfare;

  CCertificateStatic& Picture() { return *picture_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CCertificateStatic* picture_;
};
