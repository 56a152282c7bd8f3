#pragma once

#include <string>

#include "app/app_settings.h"
#include "app/course_news.h"

// The graded dojos' rules over their record: three courses (甘口, 辛口,
// 激辛) with a rank from ７級 (0) to 七段 (13) each; three wins in a row
// promote, three losses in a row demote, each dan rank earns a certificate.
// Texts are CP932.

inline constexpr int kAkgFirstDan = 7;
inline constexpr int kAkgTopRank = 13;

// "７級" ... "七段" for 0-13, "八段" for 14.
const char* AkgRankName(int rank);
// "甘口道場", "辛口道場", "激辛道場".
std::string AkgDojoName(int dojo);
// The certificate of a dan rank of a dojo.
constexpr int AkgCertificate(int dojo, int rank) { return 7 * dojo + rank - kAkgFirstDan; }
// The block of the conditions table for the machine's speed.
int AkgTableBlock(const AkgTable& table, int machineSpeed);
// The empty course, as before the first visit.
void ResetAkgDojo(AkgDojoRecord& record, int dojo);

// A time control as the challenge dialog reads it: "無制限", "一手30秒、考慮時間3回",
// "持時間10分、秒読み30秒" ...
std::string AkgClockText(int mainSeconds, int byoyomi, int extensions);

// The challenge dialog's texts for a rank, its recent results and its table
// entry, with the voice phrase of the comment (0 for none).
struct AkgDojoTexts {
  std::string rank;
  std::string recent;
  std::string conditions;
  std::string comment;
  int phrase = 0;
};
AkgDojoTexts ComposeAkgDojoTexts(int rank, int recent, const int (&entry)[kAkgEntryValues]);

// Counts the game (outcome 1 won, 2 lost, else neither) with its moves and
// the user's seconds, then moves the recent results and the rank on. A
// certificate is won when its date is still 0; the caller earns it.
CourseNews ApplyAkgDojoResult(AkgDojoRecord& record, int dojo, int outcome, int plies, int userSeconds,
                              const int (&certificateDates)[kCertificateCount]);
