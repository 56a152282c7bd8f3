/*
 * Builds the table of all training-course certificates at compile time and makes the texts drawn
 * for one of them: its number, its date and its citation. The table order is the certificate's
 * identity: callers pass an index into it, and the number is computed from that same index. The
 * strings are CP932 literals and are passed on as bytes, without conversion.
 */
#include "view/certificates.h"

#include <array>
#include <cstdio>

#include "platform/sj_literal.h"

namespace {

// The order is relied on by MakeCertificates: four courses of one strategy, then four of the
// other, and within each four untimed before timed and 先手 before 後手.
constexpr const char* kJosekiCourses[8] = {
    "定跡道場・相居飛車・時間無制限・先手"_sj, "定跡道場・相居飛車・時間無制限・後手"_sj,
    "定跡道場・相居飛車・時間制限付・先手"_sj, "定跡道場・相居飛車・時間制限付・後手"_sj,
    "定跡道場・振飛車・時間無制限・先手"_sj,   "定跡道場・振飛車・時間無制限・後手"_sj,
    "定跡道場・振飛車・時間制限付・先手"_sj,   "定跡道場・振飛車・時間制限付・後手"_sj,
};

constexpr const char* kDanTitles[6] = {"二段"_sj, "三段"_sj, "四段"_sj, "五段"_sj, "六段"_sj, "七段"_sj};
constexpr const char* kBlindTitles[8] = {"１級"_sj, "初段"_sj, "二段"_sj, "三段"_sj,
                                         "四段"_sj, "五段"_sj, "六段"_sj, "名人"_sj};
constexpr const char* kAkgCourses[3] = {"甘口道場"_sj, "辛口道場"_sj, "激辛道場"_sj};

// Each joseki strategy: 初級制覇 and 中級制覇 of the untimed course for
// each side, then 完全制覇 of both time modes for each side.
struct JosekiAward {
  const char* title;
  int course;  // into kJosekiCourses, from the strategy's first
};
constexpr JosekiAward kJosekiAwards[8] = {{"初級制覇"_sj, 0}, {"初級制覇"_sj, 1}, {"中級制覇"_sj, 0},
                                          {"中級制覇"_sj, 1}, {"完全制覇"_sj, 0}, {"完全制覇"_sj, 1},
                                          {"完全制覇"_sj, 2}, {"完全制覇"_sj, 3}};

// The order of the loops fixes each index: 3 x 7 entries, then 8, then 2 x 8, which makes 45. A
// write past the end would stop the compilation, since the table is a constant expression.
constexpr std::array<Certificate, kCertificateCount> MakeCertificates() {
  std::array<Certificate, kCertificateCount> table{};
  int n = 0;
  for (const char* course : kAkgCourses) {
    for (const char* title : kDanTitles) table[n++] = {title, course, 2};
    table[n++] = {"制覇"_sj, course, 0};
  }
  for (int i = 0; i < 8; ++i) table[n++] = {kBlindTitles[i], "目隠し道場"_sj, i == 0 ? 1 : i == 7 ? 0 : 2};
  for (int strategy = 0; strategy < 2; ++strategy) {
    for (const JosekiAward& award : kJosekiAwards) {
      // Strategy 1 with the award of course 2 reads entry 1 * 4 + 2 = 6, the timed 振飛車 course for
      // 先手.
      table[n++] = {award.title, kJosekiCourses[strategy * 4 + award.course], 0};
    }
  }
  return table;
}

constexpr std::array<Certificate, kCertificateCount> kCertificates = MakeCertificates();

}  // namespace

// The index is not checked and must be 0 to 44. The reference stays valid for the whole run.
const Certificate& CertificateAt(int index) { return kCertificates[index]; }

std::string CertificateNumber(int index, const CalendarDate& earned) {
  char text[32];
  // Index 10 earned on 6 May 2004 gives N, H and F (39, 33 and 57 modulo 26 are 13, 7 and 5), then
  // 0010, then 833830 % 10000 = 3830.
  std::snprintf(text, sizeof text, "%c%c%c%04d%04d", 'A' + (2 * index + 19) % 26, 'A' + (3 * index + 3) % 26,
                'A' + (5 * index + 7) % 26, index, (earned.day + 416 * earned.year + 32 * earned.month) % 10000);
  return text;
}

std::string CertificateDateText(const CalendarDate& earned) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", earned.month, earned.day, earned.year % 100);
  return text;
}

std::string CertificateCitation(int index) {
  return std::string("貴殿は"_sj) + CertificateAt(index).course +
         "において頭書の通り優秀な成績を収めましたので茲に之を賞します。"_sj;
}
