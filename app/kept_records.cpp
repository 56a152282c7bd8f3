// The records that no command of this program starts: each is read, checked
// and written back as it was stored.
#include <algorithm>
#include <iterator>
#include <string>

#include "app/mode_records.h"
#include "app/stored_checks.h"

namespace {

// With one index the number may have several digits, as in "Score10".
std::string Numbered(const char* name, int i) { return name + std::to_string(i); }
// The indices stand side by side without a separator, so names stay distinct only while both are
// single digits: stage 2 and m 1 give "MPlayer21".
std::string Numbered(const char* name, int i, int j) { return name + std::to_string(i) + std::to_string(j); }

// Byte values written as numbers; false unless all of them are there.
template <typename Byte, std::size_t N>
bool ScanByteValues(const std::optional<std::string>& text, Byte (&bytes)[N]) {
  // The text is read into ints first, so bytes keeps its old content unless the whole array was
  // read. Values outside the range of Byte are narrowed by the cast, not refused.
  int values[N];
  if (!text || !ScanNumbers(*text, values)) return false;
  for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<Byte>(values[i]);
  return true;
}

template <std::size_t N>
bool ScanInts(const std::optional<std::string>& text, int (&values)[N]) {
  // A missing entry and an unreadable one both give false; the callers then put defaults in place
  // of whatever the array holds.
  return text && ScanNumbers(*text, values);
}

// The value must have exactly the element type, hence the uint8_t{0} and int8_t{-1} at the calls.
template <typename T, std::size_t N>
void Fill(T (&values)[N], T value) {
  std::fill(std::begin(values), std::end(values), value);
}

}  // namespace

// Damage stays local here: the dialog, each score, each t and each m fall back to their defaults
// on their own, and the other parts keep what was stored.
void LoadTaikaiRecord(const ProfileStore& store, const SectionPath& user, TaikaiRecord& record) {
  const SectionPath section = ModeSection(user, kTaikaiSection);
  static constexpr int kDialogDefaults[3] = {1, 0, 1};
  if (!ScanInts(store.ReadString(section, "Dialog"), record.dialog)) std::copy_n(kDialogDefaults, 3, record.dialog);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 4; ++j) {
      // This name has a colon between its indices, unlike those made by Numbered; SaveTaikaiRecord
      // must build it the same way.
      const std::string name = "Score" + std::to_string(i) + ":" + std::to_string(j);
      if (!ScanInts(store.ReadString(section, name), record.score[i][j])) Fill(record.score[i][j], 0);
    }
  }
  for (int t = 0; t < 3; ++t) {
    const std::optional<std::string> table = store.ReadString(section, Numbered("TWinTab", t));
    // TData and TWinTab of one t belong together: if either is missing or unreadable both are
    // reset, so values from storage never stand beside defaults.
    if (!ScanByteValues(store.ReadString(section, Numbered("TData", t)), record.tdata[t]) || !table ||
        !ReadNibblePairs(*table, record.twintab[t])) {
      Fill(record.twintab[t], uint8_t{0});
      Fill(record.tdata[t], int8_t{-1});
    }
  }
  for (int m = 0; m < 3; ++m) {
    // One m is accepted only as a whole: its MData and both tables of all four stages. The first
    // failure sets ok to false and ends the stage loop.
    bool ok = ScanInts(store.ReadString(section, Numbered("MData", m)), record.mdata[m]);
    for (int stage = 0; ok && stage < 4; ++stage) {
      const std::optional<std::string> table = store.ReadString(section, Numbered("MWinTab", stage, m));
      ok = ScanByteValues(store.ReadString(section, Numbered("MPlayer", stage, m)), record.mplayer[stage][m]) &&
           table && ReadNibblePairs(*table, record.mwintab[stage][m]);
    }
    if (ok) continue;
    // Also replaces stages that were read before the failure, so nothing of a half-read m remains.
    record.mdata[m][0] = 0;
    record.mdata[m][1] = 1;
    for (int stage = 0; stage < 4; ++stage) {
      Fill(record.mwintab[stage][m], uint8_t{0});
      Fill(record.mplayer[stage][m], int8_t{-1});
    }
  }
}

// Must write the names and number forms that LoadTaikaiRecord reads; a name changed on one side
// alone would make the next load fall back to defaults.
void SaveTaikaiRecord(ProfileWrites& writes, const SectionPath& user, const TaikaiRecord& record) {
  const SectionPath section = ModeSection(user, kTaikaiSection);
  writes.Text(section, "Dialog", JoinNumbers(record.dialog));
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 4; ++j) {
      writes.Text(section, "Score" + std::to_string(i) + ":" + std::to_string(j), JoinNumbers(record.score[i][j]));
    }
  }
  for (int t = 0; t < 3; ++t) {
    writes.Text(section, Numbered("TData", t), JoinBytes<int8_t>(record.tdata[t]));
    writes.Text(section, Numbered("TWinTab", t), NibblePairs(record.twintab[t]));
  }
  for (int m = 0; m < 3; ++m) {
    writes.Text(section, Numbered("MData", m), JoinNumbers(record.mdata[m]));
    for (int stage = 0; stage < 4; ++stage) {
      // The stage comes first in the name and m second, as in the load.
      writes.Text(section, Numbered("MPlayer", stage, m), JoinBytes<int8_t>(record.mplayer[stage][m]));
      writes.Text(section, Numbered("MWinTab", stage, m), NibblePairs(record.mwintab[stage][m]));
    }
  }
}

namespace {

// False at the first bad entry, when record may already be partly overwritten; LoadNanabanRecord
// then sets every field this function can have touched.
bool ReadNanaban(const ProfileStore& store, const SectionPath& section, NanabanRecord& record) {
  // An array of one, as ScanInts takes arrays. Only 0-6 is accepted, the same range as the seven
  // score rows.
  int opp[1];
  if (!ScanInts(store.ReadString(section, "Opp"), opp) || opp[0] < 0 || opp[0] > 6) return false;
  record.opp = opp[0];
  for (int i = 0; i < 7; ++i) {
    if (!ScanByteValues(store.ReadString(section, Numbered("Score", i)), record.score[i]) ||
        !ScanByteValues(store.ReadString(section, Numbered("TScore", i)), record.tscore[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

// All or nothing: one unreadable row discards the whole stored record, opp included.
void LoadNanabanRecord(const ProfileStore& store, const SectionPath& user, NanabanRecord& record) {
  if (ReadNanaban(store, ModeSection(user, kNanabanSection), record)) return;
  record.opp = 0;
  for (int i = 0; i < 7; ++i) {
    Fill(record.score[i], int8_t{0});
    // Each default score row is zero except for its entry 7, which starts at 1.
    record.score[i][7] = 1;
    Fill(record.tscore[i], int8_t{0});
  }
}

// Writes opp as it stands, but the next load refuses the whole record if it is outside 0-6.
void SaveNanabanRecord(ProfileWrites& writes, const SectionPath& user, const NanabanRecord& record) {
  const SectionPath section = ModeSection(user, kNanabanSection);
  writes.Text(section, "Opp", std::to_string(record.opp));
  for (int i = 0; i < 7; ++i) {
    writes.Text(section, Numbered("Score", i), JoinBytes<int8_t>(record.score[i]));
    writes.Text(section, Numbered("TScore", i), JoinBytes<int8_t>(record.tscore[i]));
  }
}

// Scores are read only while everything before them was readable. A single failure resets the
// whole record, including the data and scores already read.
void LoadNinteiRecord(const ProfileStore& store, const SectionPath& user, NinteiRecord& record) {
  const SectionPath section = ModeSection(user, kNinteiSection);
  bool ok = ScanInts(store.ReadString(section, "Data"), record.data);
  for (int i = 0; ok && i < 11; ++i) ok = ScanInts(store.ReadString(section, Numbered("Score", i)), record.score[i]);
  if (!ok) record = NinteiRecord{};
}

void SaveNinteiRecord(ProfileWrites& writes, const SectionPath& user, const NinteiRecord& record) {
  const SectionPath section = ModeSection(user, kNinteiSection);
  writes.Text(section, "Data", JoinNumbers(record.data));
  for (int i = 0; i < 11; ++i) writes.Text(section, Numbered("Score", i), JoinNumbers(record.score[i]));
}

// The two entries are independent: an unreadable Result is cleared to zeros while the level is
// kept, and a missing Level gives 0.
void LoadTsumeDojoRecord(const ProfileStore& store, const SectionPath& user, TsumeDojoRecord& record) {
  const SectionPath section = ModeSection(user, kTsumeDojoSection);
  record.level = ReadInt(store, section, "Level", 0);
  const std::optional<std::string> result = store.ReadString(section, "Result");
  if (!result || !ReadDigitChars(*result, record.result)) Fill(record.result, uint8_t{0});
}

// Result is written as one text of digit characters, the form that ReadDigitChars takes back.
void SaveTsumeDojoRecord(ProfileWrites& writes, const SectionPath& user, const TsumeDojoRecord& record) {
  const SectionPath section = ModeSection(user, kTsumeDojoSection);
  writes.Int(section, "Level", record.level);
  writes.Text(section, "Result", DigitChars(record.result));
}

namespace {

// Data holds three numbers, the third being DaidougiCheck of the first two; a mismatch rejects the
// record before any of its fields is written.
bool ReadDaidougi(const ProfileStore& store, const SectionPath& section, DaidougiRecord& record) {
  int data[3];
  if (!ScanInts(store.ReadString(section, "Data"), data) || data[2] != DaidougiCheck(data[0], data[1])) return false;
  record.data[0] = data[0];
  record.data[1] = data[1];
  const std::optional<std::string> result = store.ReadString(section, "Result");
  // By now data has been copied into the record, so a bad Result leaves it half filled until the
  // caller sets the defaults.
  return result && ReadDigitChars(*result, record.result);
}

}  // namespace

void LoadDaidougiRecord(const ProfileStore& store, const SectionPath& user, DaidougiRecord& record) {
  if (ReadDaidougi(store, ModeSection(user, kDaidougiSection), record)) return;
  // The defaults replace data and result together, whichever of them failed.
  record.data[0] = 0;
  record.data[1] = 10000;
  Fill(record.result, uint8_t{0});
}

void SaveDaidougiRecord(ProfileWrites& writes, const SectionPath& user, const DaidougiRecord& record) {
  const SectionPath section = ModeSection(user, kDaidougiSection);
  // The check number is not kept in the record but worked out anew from the two current values, so
  // a changed value is stored with a check that fits it.
  const int data[3] = {record.data[0], record.data[1], DaidougiCheck(record.data[0], record.data[1])};
  writes.Text(section, "Data", JoinNumbers(data));
  writes.Text(section, "Result", DigitChars(record.result));
}
