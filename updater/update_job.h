#pragma once

#include <optional>
#include <span>
#include <string>

#include "updater/edition_row.h"
#include "updater/file_system.h"

// The update job: unpacks the update pack, finds each edition it covers,
// asks before it changes anything, and updates each confirmed edition as a
// whole or not at all. The operating system and the window are behind the
// two interfaces below. Texts are CP932, paths native; a folder ends with '/'.

enum class StepMark { kNone, kRunning, kDone };

// "", "⇒" or "●" in CP932.
const char* StepMarkText(StepMark mark);

// Prompt modes: OK only, or OK and Cancel, both waiting for a button; any
// other mode shows its text without waiting.
constexpr int kPromptOk = 0;
constexpr int kPromptOkCancel = 4;
constexpr int kPromptNoWait = 1;
// Button results.
constexpr int kButtonOk = 1;
constexpr int kButtonCancel = 2;

class UpdateFront {
 public:
  virtual ~UpdateFront() = default;
  // Steps 1-4: unpacking, finding the edition, updating it, cleaning up.
  virtual void SetStepMark(int step, StepMark mark) = 0;
  virtual void SetEditionName(const std::string& name) = 0;
  // The text in the message area; the button pressed (0 without waiting).
  virtual int ShowPrompt(const std::string& text, int mode) = 0;
  // Asks for an edition's executable among the files that match the pattern;
  // the chosen file's path, or nothing on Cancel.
  virtual std::optional<std::string> AskExecutable(const std::string& filterLabel, const std::string& pattern) = 0;
};

class UpdateSystem {
 public:
  virtual ~UpdateSystem() = default;
  virtual FileSystem& Files() = 0;
  // The updater's own folder: 0, 2 when it cannot be told, 3 no memory.
  virtual int ProgramFolder(std::string& folder) = 0;
  // A new folder that only this user can enter; false on failure.
  virtual bool MakeWorkFolder(std::string& folder) = 0;
  // Whether the operating system can be identified.
  virtual bool SystemKnown() = 0;
  // The install folder registered for the executable: 0, or 4 with the
  // reason as detail.
  virtual int RegisteredFolder(const std::string& executable, std::string& folder, std::string& detail) = 0;
};

constexpr const char* kPackName = "updpack.dat";

// Runs the whole job and shows its final message; the final code.
int RunUpdate(UpdateSystem& system, UpdateFront& front, std::span<const EditionRow> table);

// The message of the code, then "\r\nError:" and the detail when there is one;
// waits for OK.
void ShowResult(UpdateFront& front, int code, const std::string* detail = nullptr);

// 0 with the edition's folder; 4 not registered, 5 unknown system. With
// onlyOne, a missing registration is reported and the user asked for the
// executable until one is picked (0) or the dialog cancelled (1).
int FindEdition(UpdateSystem& system, UpdateFront& front, std::string& folder, const EditionRow& row, bool onlyOne);
// 0 with the picked file's folder, 1 cancelled, 4 a file of another name.
int AskEditionFolder(UpdateFront& front, std::string& folder, const EditionRow& row);
// 0 confirmed, 1 not.
int ConfirmEdition(UpdateFront& front, const std::string& folder, const EditionRow& row);
