#pragma once

#include "app/app_settings.h"
#include "app/course_news.h"

// The blindfold dojo's eight levels: a clean win (no peek, no takeback) at
// the highest level opened opens the next one and earns the level's
// certificate.

inline constexpr int kBlindLevels = 8;

constexpr int BlindCertificate(int level) { return 21 + level; }
// The view's blind mask of a level: high nibble sente, low nibble gote.
int BlindMaskOf(int level);
// The game at `level` ended with outcome (1 won); peeked: a peek or a
// takeback was used.
CourseNews ApplyBlindDojoResult(BlindLevel& levels, int level, int outcome, bool peeked,
                                const int (&certificateDates)[kCertificateCount]);
