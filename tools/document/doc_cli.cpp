// Runs the document over recording ports from a script, one command a line:
//   open FILE | cmd ID|TEXT | answer KIND VALUES | state | enabled
//   mode HEX | comment TEXT | lock 0|1      (set-up for tests)
// Every port call is printed as it happens; text is UTF-8.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/app_settings.h"
#include "app/command_id.h"
#include "app/menu_commands.h"
#include "app/vls_doc.h"
#include "platform/native_path.h"
#include "platform/text_encoding.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/sfen.h"
#include "tools/document/recording_ports.h"

namespace {

constexpr int kAllCommands[] = {
    kCmdStartMenu,      kCmdFileOpen,        kCmdFileSave,         kCmdFileSaveAs,       kCmdSavePosition,
    kCmdOpenMeisakuTsume, kCmdOptions,       kCmdAppExit,          kCmdNormalGame,       kCmdAmakuchiDojo,
    kCmdKarakuchiDojo,  kCmdGekikaraDojo,    kCmdJosekiDojo,       kCmdMekakushiDojo,    kCmdKansho,
    kCmdAnalyze,        kCmdSuspend,         kCmdResume,           kCmdResign,           kCmdMatta,
    kCmdHint,           kCmdCheat,           kCmdTsumiQuerySente,  kCmdTsumiQueryGote,   kCmdTsumiQueryDefender,
    kCmdJishogiQuery,   kCmdBanmenEdit,      kCmdKifuEdit,         kCmdEditEnd,          kCmdKifuFirst,
    kCmdKifuRewind,     kCmdKifuPrev,        kCmdKifuStop,         kCmdKifuNext,         kCmdKifuForward,
    kCmdKifuLast,       kCmdBranchPrev,      kCmdBranchNext,       kCmdBranchSelect,     kCmdMergePrev,
    kCmdMergeNext,      kCmdMergeSelect,     kCmdSetupHirate,      kCmdSetupKyouochi,    kCmdSetupKakuochi,
    kCmdSetupHishaochi, kCmdSetupHikyouochi, kCmdSetup2mai,        kCmdSetup4mai,        kCmdSetup6mai,
    kCmdSetup8mai,      kCmdSetupTsume,      kCmdBoardToSenteHand, kCmdBoardToGoteHand,  kCmdSenteHandToGote,
    kCmdGoteHandToSente, kCmdChangeTeban,    kCmdFlipSides,        kCmdInsertSpecialMove, kCmdChangeTimeUsed,
    kCmdKifuDeleteAfter, kCmdKifuClear,      kCmdKifuInfo,         kCmdCertificateList,
};

// A menu text as a script names it: without its "(&X)", accelerator and dots.
std::string PlainText(const char* menuText) {
  std::string text = Cp932ToUtf8(menuText);
  text = text.substr(0, text.find('\t'));
  const size_t amp = text.find("(&");
  if (amp != std::string::npos) text.erase(amp, text.find(')', amp) - amp + 1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
  return text;
}

int CommandByName(const std::string& name) {
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) return std::stoi(name);
  for (int id : kAllCommands) {
    if (const char* text = MenuText(id); text != nullptr && PlainText(text) == name) return id;
  }
  return 0;
}

void PrintState(const CVLSDoc& doc, std::ostream& out) {
  const KifuSession& s = doc.Session();
  char mode[16];
  std::snprintf(mode, sizeof mode, "0x%08x", doc.ModeWord());
  out << "mode " << mode << " ply " << s.current->to->tesuu << "/" << s.kifu.MainLineTesuu() << " modified "
      << (doc.Modified() ? 1 : 0) << " path " << (s.path.IsEmpty() ? "-" : Cp932ToUtf8(s.path.Text()))
      << " title " << Cp932ToUtf8(doc.Title()) << "\n"
      << devkit::ToSfen(s.kyokumen, s.current->to->tesuu + 1) << "\n";
}

void PrintEnabled(const CVLSDoc& doc, std::ostream& out) {
  for (int id : kAllCommands) {
    std::optional<CommandUpdate> update = doc.OnUpdateCommand(id);
    out << id << " " << (!update || update->enabled ? 1 : 0) << (update && update->checked ? " checked" : "")
        << "\n";
  }
}

std::string SystemPathOf(const std::string& native) { return SystemPath(native).value_or(native); }

bool RunLine(CVLSDoc& doc, RecordingView& view, ScriptedAnswers& answers, const std::string& line) {
  std::istringstream in(line);
  std::string verb, rest;
  in >> verb;
  std::getline(in >> std::ws, rest);
  if (verb.empty() || verb[0] == '#') return true;
  if (verb == "open") {
    std::cout << "open -> " << (doc.OnOpenDocument(SystemPathOf(rest)) ? 1 : 0) << "\n";
  } else if (verb == "cmd") {
    const int id = CommandByName(rest);
    if (id == 0) return false;
    std::optional<CommandUpdate> update = doc.OnUpdateCommand(id);
    if (update && !update->enabled) std::cout << "disabled " << id << "\n";
    else if (!doc.OnCommand(id)) std::cout << "unhandled " << id << "\n";
  } else if (verb == "answer") {
    return answers.Add(rest);
  } else if (verb == "state") {
    PrintState(doc, std::cout);
  } else if (verb == "enabled") {
    PrintEnabled(doc, std::cout);
  } else if (verb == "mode") {
    doc.Settings().modeWord = static_cast<uint32_t>(std::stoul(rest, nullptr, 16));
  } else if (verb == "comment") {
    view.comment = Utf8ToCp932(rest);
  } else if (verb == "lock") {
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
  AppSettings settings;
  ScriptedAnswers answers;
  RecordingView view(std::cout);
  RecordingDialogs dialogs(std::cout, answers);
  int lastRecordFormat = 1;
  CVLSDoc doc(settings, view, dialogs, lastRecordFormat);
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      if (RunLine(doc, view, answers, line)) continue;
    } catch (const std::exception&) {
    }
    std::cerr << "doc_cli: line " << number << ": cannot run \"" << line << "\"\n";
    return 2;
  }
  return 0;
}
