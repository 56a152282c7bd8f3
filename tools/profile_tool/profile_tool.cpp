// profile_tool [--store DIR] COMMAND: the program's user store from the
// shell. DIR stands for $XDG_CONFIG_HOME (default: the user's).
//
//   dump                    every value, one a line: SECTION, NAME, dword|string, VALUE (tab separated)
//   users                   "current NAME" (or "current -") and "user I NAME" per user
//   add-user NAME           the user operations, with the options page's
//   rename-user I NAME      rules; "ok", or the program's message and status 1
//   delete-user I
//   select-user I
//
// Each operation runs as the program would: start-up, the operation, the
// save at exit. Bad arguments: a message and status 2.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_settings.h"
#include "app/user_list.h"
#include "app/user_store.h"
#include "platform/native_path.h"
#include "platform/physical_memory.h"
#include "platform/profile_file_store.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"

namespace {

constexpr const char* kUsage =
    "usage: profile_tool [--store DIR] dump | users | add-user NAME | rename-user I NAME | delete-user I | "
    "select-user I\n";

// Text of the system for the terminal, control bytes as \xHH so that a value
// stays on its line.
std::string Printable(std::string_view cp932) {
  std::string utf8 = Cp932ToUtf8(cp932);
  std::string out;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

void DumpSection(const ProfileSection& section, const std::string& path) {
  for (const ProfileValue& value : section.values) {
    const bool dword = value.type == ProfileValueType::kDword;
    std::printf("%s\t%s\t%s\t%s\n", path.c_str(), Printable(value.name).c_str(), dword ? "dword" : "string",
                dword ? std::to_string(value.dword).c_str() : Printable(value.text).c_str());
  }
  for (const auto& child : section.children) {
    DumpSection(*child, path.empty() ? Printable(child->name) : path + "\\" + Printable(child->name));
  }
}

int Fail(const char* cp932Message) {
  std::fprintf(stderr, "%s\n", Cp932ToUtf8(cp932Message).c_str());
  return 1;
}

std::optional<int> ParseIndex(const std::string& text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::atoi(text.c_str());
}

// A name from the terminal in the system's text, when CP932 holds it.
std::optional<std::string> SystemName(const std::string& utf8) {
  std::string cp932 = Utf8ToCp932(utf8);
  if (Cp932ToUtf8(cp932) != utf8) return std::nullopt;
  return cp932;
}

struct Command {
  std::string name;
  std::vector<std::string> args;
};

class Session {
 public:
  Session(AppSettings& settings, UserStore& users) : settings_(settings), users_(users) {}

  int Run(const Command& command) {
    if (command.name == "users") return ListUsers();
    if (command.name == "add-user") return AddUser(command.args[0]);
    const std::optional<int> index = ParseIndex(command.args[0]);
    if (!index || *index >= static_cast<int>(settings_.users.size())) return Fail("ユーザ名を選択してください"_sj);
    if (command.name == "select-user") return Finish(users_.SelectUser(*index));
    if (command.name == "delete-user") return DeleteUser(*index);
    return RenameUser(*index, command.args[1]);
  }

 private:
  int ListUsers() {
    std::printf("current %s\n", settings_.currentUser.empty() ? "-" : Printable(settings_.currentUser).c_str());
    for (std::size_t i = 0; i < settings_.users.size(); ++i)
      std::printf("user %zu %s\n", i, Printable(settings_.users[i]).c_str());
    return 0;
  }
  // The name rules of the new-user dialog; the message, or nothing.
  std::optional<std::string> Refusal(const std::optional<std::string>& name) {
    if (!name) return std::string("ユーザ名に使えない文字があります"_sj);
    return UserNameProblem(*name, settings_.users);
  }
  int AddUser(const std::string& utf8) {
    const std::optional<std::string> name = SystemName(utf8);
    if (const auto problem = Refusal(name)) return Fail(problem->c_str());
    return Finish(users_.AddUser(*name));
  }
  // The page switches to a chosen user at once, then acts on it.
  bool Choose(int index) { return settings_.currentUser == settings_.users[index] || users_.SelectUser(index); }
  int DeleteUser(int index) {
    if (settings_.users.size() == 1) return Fail("ユーザ名を空にすることはできません"_sj);
    return Finish(Choose(index) && users_.DeleteUser(index));
  }
  int RenameUser(int index, const std::string& utf8) {
    const std::optional<std::string> name = SystemName(utf8);
    if (const auto problem = Refusal(name)) return Fail(problem->c_str());
    return Finish(Choose(index) && users_.RenameUser(index, *name));
  }
  // The operation's result, then the save at exit.
  int Finish(bool done) {
    if (!done || !users_.SaveAll()) {
      return Fail(
          "レジストリにゲームデータを保存できません。ディスク容量が足りないかアクセス権限がない可能性があります。"_sj);
    }
    std::printf("ok\n");
    return 0;
  }

  AppSettings& settings_;
  UserStore& users_;
};

std::optional<Command> ParseCommand(const std::vector<std::string>& words) {
  if (words.empty()) return std::nullopt;
  static const std::pair<std::string_view, std::size_t> kArity[] = {
      {"dump", 0}, {"users", 0}, {"add-user", 1}, {"rename-user", 2}, {"delete-user", 1}, {"select-user", 1}};
  for (const auto& [name, arity] : kArity) {
    if (words[0] == name && words.size() == arity + 1) return Command{words[0], {words.begin() + 1, words.end()}};
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  std::string configHome = UserConfigHome();
  if (words.size() >= 2 && words[0] == "--store") {
    configHome = words[1];
    words.erase(words.begin(), words.begin() + 2);
  }
  const std::optional<Command> command = ParseCommand(words);
  if (!command || configHome.empty()) {
    std::fputs(configHome.empty() ? "profile_tool: no configuration folder; give --store DIR\n" : kUsage, stderr);
    return 2;
  }

  FileProfileStore store(ProfileFolder(configHome));
  const ProfileOpenStatus opened = store.Open();
  if (opened == ProfileOpenStatus::kSetAside || opened == ProfileOpenStatus::kUnreadable) {
    if (opened == ProfileOpenStatus::kSetAside) {
      std::fprintf(stderr, "%s: line %d: expected %s; set aside as %s\n", store.FilePath().c_str(),
                   store.ParseError().line, store.ParseError().expected.c_str(), store.SetAsidePath().c_str());
    }
    return Fail(
        "翠嶺将棋の情報をレジストリから読み込むのに失敗しました。レジストリデータが壊されている可能性があります。"_sj);
  }
  if (command->name == "dump") {
    DumpSection(store.Root(), "");
    return 0;
  }
  AppSettings settings;
  UserStore users(settings, store, {InstallFolder().value_or("\\"), PhysicalMemoryMb()});
  users.LoadUserList();
  return Session(settings, users).Run(*command);
}
