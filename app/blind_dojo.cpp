/*
 * Decides what a blindfold game opens or earns; the caller stores the certificate's date.
 */
#include "app/blind_dojo.h"

#include "platform/sj_literal.h"

int BlindMaskOf(int level) {
  static constexpr int kMasks[] = {0x10, 0x11, 0x22, 0x31};
  return level >= 0 && level < 4 ? kMasks[level] : 0x33;
}

CourseNews ApplyBlindDojoResult(BlindLevel& levels, int level, int outcome, bool peeked,
                                const int (&certificateDates)[kCertificateCount]) {
  CourseNews news;
  if (outcome != 1 || peeked || levels.opened != level + 1) return news;
  const int c = BlindCertificate(level);
  const bool earned = certificateDates[c] != 0;
  if (!earned) news.certificate = c;
  // Winning level 2 with 3 opened sets chosen to 3, the zero-based number of the level just
  // opened, and opened to 4.
  if (levels.opened < kBlindLevels) {
    if (earned) news.message = "おめでとうございます。１つ上のレベルへの挑戦権を獲得しました。"_sj;
    levels.chosen = levels.opened;
    ++levels.opened;
  }
  return news;
}
