// Runs the document over recording ports from a script, one command a line:
//   open FILE | cmd ID|TEXT | answer KIND VALUES | state | enabled
//   play USI[:SECONDS]... | outcome win|loss|draw
//   mode HEX | comment TEXT | lock 0|1 | install DIR | seed N | stop 0|1
//   mate USI...                              (set-up for tests)
// `outcome` ends the running game as the view's game end does: back to
// viewing, then the mode's result handler. `install` names the install
// folder (its data\akg.dat is read), `stop` what the engine's stop answers,
// `mate` the next mate search's line. Every port call is printed as it
// happens; text is UTF-8.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include <memory>

#include "app/app_settings.h"
#include "app/command_id.h"
#include "app/menu_commands.h"
#include "app/mode_word.h"
#include "app/process_random.h"
#include "app/user_store.h"
#include "app/vls_doc.h"
#include "platform/native_path.h"
#include "platform/profile_store.h"
#include "platform/text_encoding.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/document/recording_ports.h"

namespace {

// The commands a script can name by menu text, and the ones `enabled` prints, in this order. If
// two entries had the same plain text, CommandByName would return the earlier. A command outside
// the list can still be run by its number.
constexpr int kAllCommands[] = {
    kCmdStartMenu,
    kCmdFileOpen,
    kCmdFileSave,
    kCmdFileSaveAs,
    kCmdSavePosition,
    kCmdOpenMeisakuTsume,
    kCmdOptions,
    kCmdAppExit,
    kCmdNormalGame,
    kCmdAmakuchiDojo,
    kCmdKarakuchiDojo,
    kCmdGekikaraDojo,
    kCmdJosekiDojo,
    kCmdMekakushiDojo,
    kCmdKansho,
    kCmdAnalyze,
    kCmdSuspend,
    kCmdResume,
    kCmdResign,
    kCmdMatta,
    kCmdHint,
    kCmdCheat,
    kCmdTsumiQuerySente,
    kCmdTsumiQueryGote,
    kCmdTsumiQueryDefender,
    kCmdJishogiQuery,
    kCmdBanmenEdit,
    kCmdKifuEdit,
    kCmdEditEnd,
    kCmdKifuFirst,
    kCmdKifuRewind,
    kCmdKifuPrev,
    kCmdKifuStop,
    kCmdKifuNext,
    kCmdKifuForward,
    kCmdKifuLast,
    kCmdBranchPrev,
    kCmdBranchNext,
    kCmdBranchSelect,
    kCmdMergePrev,
    kCmdMergeNext,
    kCmdMergeSelect,
    kCmdSetupHirate,
    kCmdSetupKyouochi,
    kCmdSetupKakuochi,
    kCmdSetupHishaochi,
    kCmdSetupHikyouochi,
    kCmdSetup2mai,
    kCmdSetup4mai,
    kCmdSetup6mai,
    kCmdSetup8mai,
    kCmdSetupTsume,
    kCmdBoardToSenteHand,
    kCmdBoardToGoteHand,
    kCmdSenteHandToGote,
    kCmdGoteHandToSente,
    kCmdChangeTeban,
    kCmdFlipSides,
    kCmdInsertSpecialMove,
    kCmdChangeTimeUsed,
    kCmdKifuDeleteAfter,
    kCmdKifuClear,
    kCmdKifuInfo,
    kCmdCertificateList,
};

// A menu text as a script names it: without its "(&X)", accelerator and dots.
std::string PlainText(const char* menuText) {
  std::string text = Cp932ToUtf8(menuText);
  text = text.substr(0, text.find('\t'));
  const size_t amp = text.find("(&");
  // Example: "Open(&O)...\tCtrl+O" has lost its tab part above, loses "(&O)" here and its dots
  // below, which leaves "Open".
  if (amp != std::string::npos) text.erase(amp, text.find(')', amp) - amp + 1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
  return text;
}

// A leading digit means a command id, which is taken without looking it up in kAllCommands.
// Otherwise the plain menu texts are compared, and 0 tells RunLine that nothing matched.
int CommandByName(const std::string& name) {
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) return std::stoi(name);
  for (int id : kAllCommands) {
    if (const char* text = MenuText(id); text != nullptr && PlainText(text) == name) return id;
  }
  return 0;
}

// Prints a summary line and then the position as SFEN. SFEN numbers the move about to be played,
// hence the ply plus one: ply 0 is written as 1. An empty path is shown as "-" so that the fields
// stay countable.
void PrintState(const CVLSDoc& doc, std::ostream& out) {
  const KifuSession& s = doc.Session();
  char mode[16];
  std::snprintf(mode, sizeof mode, "0x%08x", doc.ModeWord());
  out << "mode " << mode << " ply " << s.current->to->tesuu << "/" << s.kifu.MainLineTesuu() << " modified "
      << (doc.Modified() ? 1 : 0) << " path " << (s.path.IsEmpty() ? "-" : Cp932ToUtf8(s.path.Text())) << " title "
      << Cp932ToUtf8(doc.Title()) << "\n"
      << devkit::ToSfen(s.kyokumen, s.current->to->tesuu + 1) << "\n";
}

void PrintCourses(const AppSettings& settings, std::ostream& out) {
  const AkgDojoRecord& a = settings.akgDojo;
  for (int d = 0; d < kAkgDojoCount; ++d) {
    char recent[8];
    std::snprintf(recent, sizeof recent, "0x%03x", a.recent[d]);
    out << "akg " << d << " rank " << a.rank[d] << " games " << a.games[d] << " recent " << recent << "\n";
  }
  out << "blind opened " << settings.blindLevel.opened << " last " << settings.blindLevel.chosen << "\n";
  const JosekiDojoRecord& j = settings.josekiDojo;
  for (int strategy = 0; strategy < kJosekiStrategies; ++strategy) {
    for (int time = 0; time < kJosekiTimeModes; ++time) {
      for (int side = 0; side < kJosekiSides; ++side) {
        out << "joseki " << strategy << " " << time << " " << side << " states ";
        // The array has the panel before the side, but a printed line belongs to one side and runs
        // over its panels, so the loops are nested in a different order from the indexes.
        for (int panel = 0; panel < kJosekiPanels; ++panel) out << j.panelState[strategy][time][panel][side];
        out << "\n";
      }
    }
  }
}

void PrintEnabled(const CVLSDoc& doc, std::ostream& out) {
  for (int id : kAllCommands) {
    // A command for which the document gives no update counts as enabled, the same reading as
    // RunLine uses for `cmd`.
    std::optional<CommandUpdate> update = doc.OnUpdateCommand(id);
    out << id << " " << (!update || update->enabled ? 1 : 0) << (update && update->checked ? " checked" : "") << "\n";
  }
}

// Falls back to the path as given when it cannot be converted.
std::string SystemPathOf(const std::string& native) { return SystemPath(native).value_or(native); }

// The store, sound and engine of the game modes, remade for each install folder.
struct Services {
  // Members are built in the order they are declared, not in the order written here. `user` needs
  // `profile`, `store` needs `user`, and `folder` must stay after `user` because it moves from the
  // string that `user` copies.
  Services(AppSettings& settings, std::string installFolder)
      : user(settings, profile, {installFolder, 1024, [] { return 1; }}), store(std::cout, user), sound(std::cout),
        engine(std::cout), folder(std::move(installFolder)) {}
  // The pointers lead into this object, so they are good only while it lives and stays in place.
  GameServices Attached() { return {&engine, &store, &sound, folder}; }

  MemoryProfileStore profile;
  UserStore user;
  RecordingCourseStore store;
  RecordingSound sound;
  RecordingEngine engine;
  std::string folder;
};

void Install(CVLSDoc& doc, std::unique_ptr<Services>& services, const std::string& native) {
  std::string folder = SystemPathOf(std::filesystem::absolute(native).string());
  // The folder ends in one backslash whether or not the script wrote it, so "C:\game" and
  // "C:\game\" give the same result.
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  // The assignment destroys the previous Services, whose members the document was given. Nothing
  // that makes the document use its services may come between here and AttachGameServices. Values
  // set by `stop` and `mate` go with the old engine, so a script has to give them after `install`.
  services = std::make_unique<Services>(doc.Settings(), folder);
  services->user.LoadUser();  // every course at its start, and akg.dat
  std::cout << "install " << Cp932ToUtf8(folder) << "\n";
  doc.AttachGameServices(services->Attached());
}

// Moves as "7g7f" or "7g7f:12" (seconds, 1 without).
bool Play(CVLSDoc& doc, const std::string& moves) {
  std::istringstream in(moves);
  std::string word;
  while (in >> word) {
    const size_t colon = word.find(':');
    // In "7g7f:12" the colon is at 4, so the text from 5 on gives 12 seconds.
    const int seconds = colon == std::string::npos ? 1 : std::stoi(word.substr(colon + 1));
    Sashite s;
    // A move is read against the current position, so it can be parsed only after the moves before
    // it have been added. On failure those earlier moves stay in the record.
    if (!devkit::ParseUsiMove(doc.Session().kyokumen, word.substr(0, colon), s)) return false;
    doc.AddMove(s, seconds, nullptr);
  }
  return true;
}

bool EndGame(CVLSDoc& doc, const std::string& word) {
  using namespace mode_word;
  const int outcome = word == "win" ? 1 : word == "loss" ? 2 : word == "draw" ? 3 : 0;
  // Taken before ResetMode, because the switch below needs the kind of the game that has just
  // ended.
  const uint32_t w = doc.ModeWord();
  if (outcome == 0 || Mode(w) != MODE_TAIKYOKU) return false;
  doc.ResetMode();
  switch (Kind(w)) {
    case KIND_TSUUJOU: doc.NormalGameResult(outcome); break;
    case KIND_AMAKUCHI:
    case KIND_KARAKUCHI:
    // The shift takes the three kinds to be 0x10 apart: an offset of 0x00 is course 0, 0x10 is
    // course 1 and 0x20 is course 2.
    case KIND_GEKIKARA: doc.AkgDojoResult(static_cast<int>((Kind(w) - KIND_AMAKUCHI) >> 4), outcome); break;
    case KIND_JOSEKI: doc.JosekiDojoResult(outcome); break;
    case KIND_MEKAKUSHI: doc.MekakushiDojoResult(outcome); break;
    default: return false;
  }
  return true;
}

// Runs one script line. False means that the line cannot be run and ends the script in main; what
// the document refuses or fails to do is printed as a result instead, and the script goes on.
bool RunLine(CVLSDoc& doc, RecordingView& view, ScriptedAnswers& answers, std::unique_ptr<Services>& services,
             const std::string& line) {
  std::istringstream in(line);
  std::string verb, rest;
  in >> verb;
  // The remainder is kept whole, inner blanks included, so file names and comments may contain
  // them.
  std::getline(in >> std::ws, rest);
  if (verb.empty() || verb[0] == '#') return true;
  if (verb == "open") {
    std::cout << "open -> " << (doc.OnOpenDocument(SystemPathOf(rest)) ? 1 : 0) << "\n";
  } else if (verb == "cmd") {
    const int id = CommandByName(rest);
    if (id == 0) return false;
    // Asks for the state first, as a menu does, so a disabled command is reported and not sent to
    // the document.
    std::optional<CommandUpdate> update = doc.OnUpdateCommand(id);
    if (update && !update->enabled) std::cout << "disabled " << id << "\n";
    else if (!doc.OnCommand(id)) std::cout << "unhandled " << id << "\n";
  } else if (verb == "answer") {
    // The answer waits in a queue until a dialog takes it, so this line has to come before the
    // command that opens the dialog.
    return answers.Add(rest);
  } else if (verb == "state") {
    PrintState(doc, std::cout);
    PrintCourses(doc.Settings(), std::cout);
  } else if (verb == "play") {
    return Play(doc, rest);
  } else if (verb == "outcome") {
    return EndGame(doc, rest);
  } else if (verb == "install") {
    Install(doc, services, rest);
  } else if (verb == "seed") {
    SeedProcessRand(static_cast<uint32_t>(std::stoul(rest)));
  } else if (verb == "stop") {
    // There are services to set here even without an `install` line, since main installs the
    // current folder before the first line.
    services->engine.stopped = std::stoi(rest);
  } else if (verb == "mate") {
    std::istringstream moves(rest);
    // Replaces a line still waiting. KTsume empties it, so it serves a single search.
    services->engine.mateLine.assign(std::istream_iterator<std::string>(moves), {});
  } else if (verb == "enabled") {
    PrintEnabled(doc, std::cout);
  } else if (verb == "mode") {
    // Base 16 accepts the digits with or without "0x", so a mode printed by `state` can be copied
    // into a script.
    doc.Settings().modeWord = static_cast<uint32_t>(std::stoul(rest, nullptr, 16));
  } else if (verb == "comment") {
    view.comment = Utf8ToCp932(rest);
  } else if (verb == "lock") {
    // Anything but "1" unlocks.
    doc.SetNavigationLock(rest == "1");
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: doc_cli SCRIPT\n";
    return 2;
  }
  std::ifstream script(argv[1]);
  if (!script) {
    std::cerr << "doc_cli: cannot read " << argv[1] << "\n";
    return 2;
  }
  // The settings, answers, view and dialogs are declared before the document that works with them
  // and so outlive it. `answers` is shared: RunLine fills it and the dialogs empty it.
  AppSettings settings;
  ScriptedAnswers answers;
  RecordingView view(std::cout);
  RecordingDialogs dialogs(std::cout, answers);
  int lastRecordFormat = 1;
  CVLSDoc doc(settings, view, dialogs, lastRecordFormat);
  std::unique_ptr<Services> services;
  Install(doc, services, ".");
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      // A false result and an exception, such as std::stoi meeting a word that is not a number,
      // both end up at the message below. The first such line stops the run with exit code 2.
      if (RunLine(doc, view, answers, services, line)) continue;
    } catch (const std::exception&) {
    }
    std::cerr << "doc_cli: line " << number << ": cannot run \"" << line << "\"\n";
    return 2;
  }
  return 0;
}
