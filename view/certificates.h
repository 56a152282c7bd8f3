#pragma once

#include <string>

#include "app/app_settings.h"
#include "app/date_code.h"

// The 45 certificates of the training courses: 0-6 甘口道場, 7-13 辛口道場,
// 14-20 激辛道場 (二段 to 七段, then 制覇), 21-28 目隠し道場 (１級 to 六段,
// then 名人), 29-44 the joseki dojo's courses. Texts are CP932.
struct Certificate {
  const char* title;
  const char* course;
  int picture;  // ct00.bmp mastery, ct01.bmp １級, ct02.bmp the dan ranks
};

const Certificate& CertificateAt(int index);

// The number drawn on a certificate: three letters of the index, the index
// in four digits, then four digits of the earned date.
std::string CertificateNumber(int index, const CalendarDate& earned);
// The earned date as the short local date form of the C library's "%x".
std::string CertificateDateText(const CalendarDate& earned);
// 貴殿は...において頭書の通り優秀な成績を収めましたので茲に之を賞します。
std::string CertificateCitation(int index);
