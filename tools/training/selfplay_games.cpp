/*
 * Adds commentary to self-play records and lists them in the viewing index. MakeSelfplayGames
 * parses the whole list, then loads each record from the selfplay folder beside the source, has
 * MakeKansou comment it and saves the result in the install tree. The index entry comes last and
 * is appended, so kansho.dir must already have been written anew in the same build; otherwise a
 * repeated run would list the folder twice.
 */
#include "tools/training/selfplay_games.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "app/kansou.h"
#include "app/process_random.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "record/kifu_session.h"
#include "record/sj_string.h"
#include "tools/kifu_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTopLevel = 5;

struct SelfplayGame {
  std::string file;
  int side = 0;  // whose moves the commentary reviews
  uint32_t seed = 0;
  std::string title;
};

bool ParseGames(const fs::path& source, std::vector<SelfplayGame>& games, std::string& error) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    error = "cannot read " + source.string();
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    SelfplayGame game;
    // The title is a single word, and side must be 0 or 1.
    if (!(words >> game.file >> game.side >> game.seed >> game.title) || (game.side != 0 && game.side != 1)) {
      error = "selfplay.txt:" + std::to_string(number) + ": expected FILE SIDE SEED TITLE";
      return false;
    }
    games.push_back(std::move(game));
  }
  return true;
}

bool CommentGame(const SelfplayGame& game, const fs::path& records, const fs::path& install, std::string& error) {
  KifuSession session;
  if (!LoadKifuFile((records / game.file).string(), session, error)) {
    error = game.file + ": " + error;
    return false;
  }
  // Seeding before each game keeps its commentary the same in every build and independent of the
  // games handled before it.
  SeedProcessRand(game.seed);
  SjString commentary;
  MakeKansou(session, game.side, kTopLevel, commentary);
  // An empty commentary counts as a failure, so no uncommented game is saved.
  if (commentary.Text()[0] == '\0') {
    error = game.file + ": the game gets no commentary";
    return false;
  }
  const fs::path out = install / "kifu" / "kansho" / "selfplay" / game.file;
  fs::create_directories(out.parent_path());
  return SaveKifuFile(out.string(), session, error);
}

// The games' folder after the folders already in kifu/kansho.dir.
bool AppendViewingFolder(const std::vector<SelfplayGame>& games, const fs::path& install, std::string& error) {
  // Only the literal is CP932; it becomes UTF-8 to match the titles, and the whole text is
  // converted once on writing.
  std::string text = Cp932ToUtf8("%node 自己対局（最強）\t"_sj) + std::to_string(games.size()) + "\n";
  for (const SelfplayGame& game : games) text += "%leaf " + game.title + "\tkansho\\selfplay\\" + game.file + "\n";
  std::ofstream out(install / "kifu" / "kansho.dir", std::ios::binary | std::ios::app);
  out << Utf8ToCp932(text);
  if (!out.flush()) {
    error = "cannot write kifu/kansho.dir";
    return false;
  }
  return true;
}

}  // namespace

bool MakeSelfplayGames(const fs::path& source, const fs::path& install, std::string& error) {
  std::vector<SelfplayGame> games;
  if (!ParseGames(source, games, error)) return false;
  const fs::path records = source.parent_path() / "selfplay";
  for (const SelfplayGame& game : games) {
    if (!CommentGame(game, records, install, error)) return false;
  }
  return AppendViewingFolder(games, install, error);
}
