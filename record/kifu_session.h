#pragma once

#include "record/clock_setting.h"
#include "record/kifu.h"
#include "record/kifu_file.h"
#include "record/kyokumen.h"
#include "record/sj_string.h"

// The game a document holds: the record, the current move and a copy of the
// board after it, whether the record changed since it was last loaded or
// saved, and the path of that file.
class KifuSession {
 public:
  // A new 平手 record at its start.
  KifuSession();
  KifuSession(const KifuSession&) = delete;
  KifuSession& operator=(const KifuSession&) = delete;

  void NewGame(int handicap);
  // Reads the file (format 0: by its extension) into the record, replacing
  // it or, with merge, merging into it. Once read (in part, too), the
  // session stands at the start, unmodified, bound to the path, with the
  // move list refreshed; otherwise the record and the path stay as they were.
  KifuFileResult Load(const char* path, bool merge = false, int format = 0);
  // Writes the whole record; on success unmodified and bound to the path.
  KifuFileResult Save(const char* path, int format = 0);
  // Writes the header fields and the current board only; the modified flag
  // and the path stay.
  KifuFileResult SaveKyokumen(const char* path, int format = 0);
  void ClearComments();

  // Repetition at the current move: 0 none, else the move kind 9 (千日手),
  // 10 (gote gave check at every move since the first of the four equal
  // positions) or 11 (sente did).
  int CheckSennichite() const;
  // Both clocks as they stood after the current move: reset, then the
  // seconds of every move from the start along the line to it.
  void ReplayClocks(ClockSetting& sente, ClockSetting& gote) const;
  // Copies the selected line below another record's move to below the
  // current position, as long as the positions of both lines are equal;
  // false at the first that differs, the moves copied so far kept. With
  // select each copied move becomes its position's selected branch.
  bool Graft(const SashiteNode& other, bool select);

  Kifu kifu;
  Kyokumen kyokumen;               // the board after current
  SashiteNode* current = nullptr;  // the move that led to the current position
  bool modified = false;
  SjString path;
  bool limitDisplay = false;

 private:
  void GoToStart();
};
