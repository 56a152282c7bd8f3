#pragma once

#include <memory>

#include "record/kifu_graph.h"
#include "record/kifu_observer.h"
#include "record/sj_string.h"
#include "record/sj_string_list.h"

// The game record: a graph of positions joined by moves, whose main line is
// the chain of selected moves from the root entry, with the header fields and
// the move list it keeps up to date. Plies are exact on the main line after
// every change of it.
class Kifu {
 public:
  Kifu();
  // A deep copy without observer; every selection of the copy is the first move.
  Kifu(const Kifu& other);
  Kifu& operator=(const Kifu&) = delete;
  ~Kifu();

  SashiteNode* Root() const { return graph_.Root(); }
  KyokumenNode* StartKyokumen() const { return graph_.Start(); }
  KyokumenTable& Table() const { return graph_.Table(); }
  SjStringList& Headers() const { return *headers_; }
  int DisplayLimit() const { return displayLimit_; }
  // The ply beyond which the move list shows nothing; -1 shows all.
  void SetDisplayLimit(int ply) { displayLimit_ = ply; }
  KifuObserver* Observer() const { return observer_; }
  bool ObserverOn() const { return observerOn_; }

  // Main line.
  int MainLineTesuu() const;
  // The main-line move whose target has at least the ply (the root entry for
  // 0 or less), nullptr when the main line is shorter.
  SashiteNode* SashiteAt(int ply) const;
  SashiteNode* IsMainLine(SashiteNode* node) const;

  // Walking the graph; none of these changes it.
  // The move at the ply along selected moves, forward or back from node.
  SashiteNode* FindSashite(SashiteNode* node, int ply) const;
  // An outgoing move of node's target / incoming move of its from-position
  // (the selected one for an index out of range); node itself when none.
  SashiteNode* NextSashite(SashiteNode* node, int index) const;
  SashiteNode* PrevSashite(SashiteNode* node, int index) const;
  // Depth-first successor (nullptr: start at the root entry); every move is
  // reached once, a position's moves through its first incoming move.
  SashiteNode* NextInOrder(SashiteNode* node) const;

  // Editing at a main-line position.
  // Adds the move below the position at the ply and makes it the selected
  // line; nullptr when the ply is beyond the main line.
  SashiteNode* AddSashite(int ply, const Sashite& move, int seconds, const EngineInfo* info, int index,
                          MergePolicy policy);
  bool DeleteBranch(int ply, int index);
  bool SelectBranch(int ply, int index, bool relative);
  bool SelectPrev(int ply, int index, bool relative);
  bool SetComment(int ply, const char* text);
  bool SetSeconds(SashiteNode* node, int seconds);
  bool SetAllSeconds(int seconds);

  // Moving along the record with the move list following.
  SashiteNode* GoTo(SashiteNode* node, int ply);
  SashiteNode* GoNext(SashiteNode* node, int index);
  SashiteNode* GoPrev(SashiteNode* node, int index);
  void NotifySelect(int ply);

  void SetObserver(KifuObserver* observer);
  void EnableObserver(bool on);
  // Relists the main line from the ply on.
  void RefreshObserver(int ply);

  // The whole record.
  void New(int handicap);
  bool DeleteAllSashite();
  // False once the start position has moves.
  bool SetStartKyokumen(const Kyokumen& board);
  void ClearHeader();
  void ClearMarks();
  // Orders every incoming list by first arrival in a depth-first walk, the
  // order in which the writers meet the moves.
  void SortPrevLists();
  // The first move at every position becomes the main line.
  void ResetMainLine();
  // Takes over a graph that a reader built, replacing this record, or with
  // merge adds its moves below the equal position here (-1 when there is
  // none, this record unchanged).
  int Install(KifuGraph graph, std::unique_ptr<SjStringList> headers, const SjString (&readNames)[2],
              const SjString& readDate, const SjString& readTitle, const SjString& readEvent, bool merge);

  SjString names[2];  // [0] sente (下手), [1] gote (上手)
  SjString date;
  SjString title;
  SjString event;

 private:
  KyokumenNode* MainLineKyokumen(int ply) const;
  // Along the selected moves from position: each target's incoming selection
  // becomes the move taken and its ply one more.
  static void RenumberSelectedLine(KyokumenNode* position);
  // Refreshes the list when notifications are on.
  void NotifyChanged(int ply);
  // With notifications on: relists from refreshFrom under a display limit,
  // then selects the move's row.
  SashiteNode* ShowMove(SashiteNode* move, int refreshFrom);
  // The marks of a move's row in the move list.
  static int RowMarks(const SashiteNode& move);
  static bool PickIndex(int count, int selected, int index, bool relative, int* picked);

  KifuGraph graph_;
  KifuObserver* observer_ = nullptr;
  bool observerOn_ = false;
  int displayLimit_ = -1;
  std::unique_ptr<SjStringList> headers_ = std::make_unique<SjStringList>();
};
