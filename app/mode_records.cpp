/*
 * Loads and saves the records of the modes as named values, each record in its own section below
 * the user's. Loaders read from a ProfileStore and replace missing or unparsable values with
 * defaults, or reset the data that depends on them; savers queue values in ProfileWrites and leave
 * the record untouched. Each pair must agree on names, on the order of the numbers and on the list
 * format, since the stored text carries no field names of its own.
 */
#include "app/mode_records.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/stored_checks.h"
#include "platform/sj_literal.h"

// These strings are keys in the stored profile. Changing one makes records saved under the old
// name invisible, and they then load as defaults.
const char* const kKanshoSection = "棋譜鑑賞"_sj;
const char* const kNormalGameSection = "通常対局"_sj;
const char* const kTaikaiSection = "将棋大会"_sj;
const char* const kNanabanSection = "７番勝負"_sj;
const char* const kAkgDojoSection = "甘辛激辛道場"_sj;
const char* const kJosekiDojoSection = "定跡道場"_sj;
const char* const kNinteiSection = "認定所"_sj;
const char* const kTsumeDojoSection = "詰将棋道場"_sj;
const char* const kDaidougiSection = "大道棋道場"_sj;
const char* const kAnalysisSection = "棋譜解析"_sj;

// Works on a copy, so the caller can reuse the user's path for the next record.
SectionPath ModeSection(const SectionPath& user, const char* sectionName) {
  SectionPath path = user;
  path.emplace_back(sectionName);
  return path;
}

namespace {

// Stores flags as exactly 0 or 1: a value of 7 is written as 1.
int AsFlag(int value) { return value != 0 ? 1 : 0; }

// A record of numbers in one string value, or its default when the value
// does not hold them all.
template <std::size_t N>
void LoadNumbers(const ProfileStore& store, const SectionPath& section, const char* name, int (&values)[N],
                 const int (&defaults)[N]) {
  // N is deduced from both arrays, so a default list of another length does not compile.
  const std::optional<std::string> text = store.ReadString(section, name);
  // Copies the whole default list on failure, so no partly scanned values can remain mixed with
  // defaults.
  if (!text || !ScanNumbers(*text, values)) std::copy(std::begin(defaults), std::end(defaults), values);
}

}  // namespace

void LoadKanshoRecord(const ProfileStore& store, const SectionPath& user, KanshoRecord& record) {
  const SectionPath section = ModeSection(user, kKanshoSection);
  // The flags default to on, while a missing filename becomes an empty string. Each value falls
  // back by itself, so one missing entry leaves the other three as stored.
  record.autoplay = ReadFlag(store, section, "autoplay", 1);
  record.filename = store.ReadString(section, "filename").value_or("");
  record.clearkifuTsume = ReadFlag(store, section, "clearkifu_tsume", 1);
  record.filenameTsume = store.ReadString(section, "filename_tsume").value_or("");
}

void SaveKanshoRecord(ProfileWrites& writes, const SectionPath& user, const KanshoRecord& record) {
  const SectionPath section = ModeSection(user, kKanshoSection);
  writes.Int(section, "autoplay", AsFlag(record.autoplay));
  writes.Text(section, "filename", record.filename);
  writes.Int(section, "clearkifu_tsume", AsFlag(record.clearkifuTsume));
  writes.Text(section, "filename_tsume", record.filenameTsume);
}

void LoadNormalGameRecord(const ProfileStore& store, const SectionPath& user, NormalGameRecord& record) {
  static constexpr int kDefaults[kNormalGameValues] = {0, 1, 0, 5, 3, 0, 0, 5, 3, 0, 1, 0, 0, 0, 5, 0};
  LoadNumbers(store, ModeSection(user, kNormalGameSection), "data", record.data, kDefaults);
}

void SaveNormalGameRecord(ProfileWrites& writes, const SectionPath& user, const NormalGameRecord& record) {
  int values[kNormalGameValues];
  // The record is const, so the flags are normalised in a copy. Only entries 10 and 11 are treated
  // as flags; the rest are written as they stand.
  std::copy(std::begin(record.data), std::end(record.data), values);
  values[10] = AsFlag(values[10]);
  values[11] = AsFlag(values[11]);
  writes.Text(ModeSection(user, kNormalGameSection), "data", JoinNumbers(values));
}

namespace {

std::string AkgDataName(int dojo) { return "data" + std::to_string(dojo); }
// Dojo 1 has its head in "data1" and its rank 2 row in "data1r2".
std::string AkgRowName(int dojo, int rank) { return AkgDataName(dojo) + "r" + std::to_string(rank); }

// Writes straight into the record while reading, so false can leave it half filled. The caller
// must then reset it, as LoadAkgDojoRecord does.
bool ReadAkgDojos(const ProfileStore& store, const SectionPath& section, AkgDojoRecord& record) {
  for (int d = 0; d < kAkgDojoCount; ++d) {
    int head[3];
    const std::optional<std::string> text = store.ReadString(section, AkgDataName(d));
    if (!text || !ScanNumbers(*text, head)) return false;
    record.rank[d] = head[0];
    record.games[d] = head[1];
    record.recent[d] = head[2];
    for (int r = 0; r < kAkgRankCount; ++r) {
      const std::optional<std::string> row = store.ReadString(section, AkgRowName(d, r));
      if (!row || !ScanNumbers(*row, record.rows[d][r])) return false;
    }
  }
  return true;
}

}  // namespace

void LoadAkgDojoRecord(const ProfileStore& store, const SectionPath& user, AkgDojoRecord& record) {
  // One bad or missing value resets the dojos altogether, including those read before it. The
  // reset rank is -1, not 0, while the counts and rows go to 0.
  if (ReadAkgDojos(store, ModeSection(user, kAkgDojoSection), record)) return;
  for (int d = 0; d < kAkgDojoCount; ++d) {
    record.rank[d] = -1;
    record.games[d] = 0;
    record.recent[d] = 0;
    // Clears the rows as one run of numbers; the 5 must match the length of a row.
    std::fill(&record.rows[d][0][0], &record.rows[d][0][0] + kAkgRankCount * 5, 0);
  }
}

void SaveAkgDojoRecord(ProfileWrites& writes, const SectionPath& user, const AkgDojoRecord& record) {
  const SectionPath section = ModeSection(user, kAkgDojoSection);
  for (int d = 0; d < kAkgDojoCount; ++d) {
    // Same order as ReadAkgDojos takes apart: rank, games, recent.
    const int head[3] = {record.rank[d], record.games[d], record.recent[d]};
    writes.Text(section, AkgDataName(d), JoinNumbers(head));
    for (int r = 0; r < kAkgRankCount; ++r) writes.Text(section, AkgRowName(d, r), JoinNumbers(record.rows[d][r]));
  }
}

namespace {

constexpr const char* kStrategyNames[kJosekiStrategies] = {"AIIBISHA", "FURIBISHA"};
constexpr int kJosekiResultsPerStrategy =
    kJosekiTimeModes * kJosekiPanels * kJosekiSides * kJosekiLevelSlots * kJosekiResultValues;

// Presents the nested result arrays of one strategy as one flat run, so a single value can hold
// them. The stored order is therefore that of the array dimensions, and changing their order or
// sizes changes the meaning or length of saved scores.
std::span<int> StrategyResults(JosekiDojoRecord& record, int strategy) {
  return {&record.results[strategy][0][0][0][0][0], kJosekiResultsPerStrategy};
}
std::span<const int> StrategyResults(const JosekiDojoRecord& record, int strategy) {
  return {&record.results[strategy][0][0][0][0][0], kJosekiResultsPerStrategy};
}

void LoadJosekiSelection(const ProfileStore& store, const SectionPath& section, JosekiDojoRecord& record) {
  static constexpr int kDefaults[8] = {0, 0, 1, 0, 0, 0, 0, 0};
  int values[8];
  const std::optional<std::string> text = store.ReadString(section, "Selection");
  if (!text || !ScanColonTerminated(*text, values)) std::copy(std::begin(kDefaults), std::end(kDefaults), values);
  record.strategy = values[0];
  record.timeMode = values[1];
  record.replayAtStart = values[2];
  record.levelChoice = values[3];
  // The last four numbers fill the 2 by 2 array row by row: value 5 goes to [0][1] and value 6 to
  // [1][0], as the saver lists them.
  std::copy(values + 4, values + 8, &record.lastSide[0][0]);
}

// Each strategy needs two values, its panel states and its scores, for example "AIIBISHA" and
// "SCOREAIIBISHA". Stops at the first that fails, possibly with earlier ones already stored in the
// record.
bool ReadJosekiProgress(const ProfileStore& store, const SectionPath& section, JosekiDojoRecord& record) {
  for (int s = 0; s < kJosekiStrategies; ++s) {
    const std::optional<std::string> states = store.ReadString(section, kStrategyNames[s]);
    if (!states || !UnpackJosekiStates(*states, record.panelState[s])) return false;
    const std::optional<std::string> score = store.ReadString(section, std::string("SCORE") + kStrategyNames[s]);
    if (!score || !ScanColonTerminated(*score, StrategyResults(record, s))) return false;
  }
  return true;
}

}  // namespace

void LoadJosekiDojoRecord(const ProfileStore& store, const SectionPath& user, JosekiDojoRecord& record) {
  const SectionPath section = ModeSection(user, kJosekiDojoSection);
  // Loaded apart from the progress: damaged scores clear states and results but keep the
  // selection, and a damaged selection does not cost the progress.
  LoadJosekiSelection(store, section, record);
  if (ReadJosekiProgress(store, section, record)) return;
  // The length comes from sizeof, so the clearing follows the array when its dimensions change.
  std::fill(&record.panelState[0][0][0][0], &record.panelState[0][0][0][0] + sizeof record.panelState / sizeof(int), 0);
  std::fill(&record.results[0][0][0][0][0][0], &record.results[0][0][0][0][0][0] + sizeof record.results / sizeof(int),
            0);
}

void SaveJosekiDojoRecord(ProfileWrites& writes, const SectionPath& user, const JosekiDojoRecord& record) {
  const SectionPath section = ModeSection(user, kJosekiDojoSection);
  const int selection[8] = {
      record.strategy,       record.timeMode,       AsFlag(record.replayAtStart), AsFlag(record.levelChoice),
      record.lastSide[0][0], record.lastSide[0][1], record.lastSide[1][0],        record.lastSide[1][1]};
  // The loader reads this with ScanColonTerminated, hence the extra true that the plain lists
  // omit. The scores below are paired in the same way.
  writes.Text(section, "Selection", JoinNumbers(selection, true));
  for (int s = 0; s < kJosekiStrategies; ++s)
    writes.Text(section, kStrategyNames[s], PackJosekiStates(record.panelState[s]));
  for (int s = 0; s < kJosekiStrategies; ++s) {
    writes.Text(section, std::string("SCORE") + kStrategyNames[s], JoinNumbers(StrategyResults(record, s), true));
  }
}

void LoadAnalysisSetting(const ProfileStore& store, const SectionPath& user, AnalysisSetting& record) {
  static constexpr int kDefaults[kAnalysisValues] = {0, 0, 999, 5, 1, 1};
  LoadNumbers(store, ModeSection(user, kAnalysisSection), "Setting", record.data, kDefaults);
}

void SaveAnalysisSetting(ProfileWrites& writes, const SectionPath& user, const AnalysisSetting& record) {
  // Again a copy, with entries 4 and 5 reduced to 0 or 1 before writing.
  int values[kAnalysisValues];
  std::copy(std::begin(record.data), std::end(record.data), values);
  values[4] = AsFlag(values[4]);
  values[5] = AsFlag(values[5]);
  writes.Text(ModeSection(user, kAnalysisSection), "Setting", JoinNumbers(values));
}
