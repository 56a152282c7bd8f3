#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/app_settings.h"
#include "app/course_news.h"
#include "app/user_moves.h"

// The joseki dojo's lessons: per strategy, time mode and side, 16 panels
// whose state (0 closed, 1 and 2 levels cleared, 3 mastered) rises with a
// win at a level; covering every panel at a state earns a certificate.

// Which lesson game: strategy A, time mode M (1 timed), the user's side U,
// lesson P and level V.
struct JosekiGame {
  int strategy = 0;
  int timeMode = 0;
  int side = 0;
  int lesson = 0;
  int level = 0;
};

// The computer's level (2-4) and its name in a lesson game.
int JosekiComputerLevel(const JosekiGame& game);
const char* JosekiComputerName(const JosekiGame& game);
// The lesson book's name prefix, "j%d%x%d".
std::string JosekiBookPrefix(const JosekiGame& game);

// Counts the game (outcome 1 won, 2 lost, else neither); a win keeps the
// row's best values, opens the panel's next state and may win a certificate
// (one whose date is still 0; the caller earns it).
CourseNews ApplyJosekiDojoResult(JosekiDojoRecord& record, const JosekiGame& game, int outcome,
                                 const PlayedGame& played, const int (&certificateDates)[kCertificateCount]);

// The summary page of a lesson in the text of data\josekimemo.dat: after the
// first header line "%data S L" (both counted from 1) naming the strategy
// and lesson, the lines up to an empty one or one that begins with a control
// character, each followed by "\r\n\r\n". Nothing without such a header.
std::optional<std::string> JosekiSummary(std::string_view memo, int strategy, int lesson);
